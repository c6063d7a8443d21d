# The game's sounds are synthesised at build time by a small tool of our own into <build>/resources/sounds.
add_executable(bg_sound_generator "${CMAKE_CURRENT_SOURCE_DIR}/generators/sounds/GenerateSounds.cpp")
set(_sound_names Piece Barpiece Tray Dice Dice2 Cube simpleBeep2 Alert silent)
set(_sound_outputs)
foreach(_name IN LISTS _sound_names)
  list(APPEND _sound_outputs "${BG_RESOURCES_BUILD_DIR}/sounds/${_name}.wav")
endforeach()
add_custom_command(OUTPUT ${_sound_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${BG_RESOURCES_BUILD_DIR}/sounds"
  COMMAND bg_sound_generator "${BG_RESOURCES_BUILD_DIR}/sounds"
  DEPENDS bg_sound_generator VERBATIM)
add_custom_target(bg_sounds DEPENDS ${_sound_outputs})
add_dependencies(bg_resources bg_sounds)
