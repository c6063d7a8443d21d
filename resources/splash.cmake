# The splash pictures (the start-up splash and the board-loading windows of the two built-in boards) are
# painted at build time into <build>/resources/splash.
add_executable(bg_splash_generator "${CMAKE_CURRENT_SOURCE_DIR}/generators/splash/SplashImageGenerator.cpp")
target_link_libraries(bg_splash_generator PRIVATE Qt6::Gui)
set(_splash_out "${BG_RESOURCES_BUILD_DIR}/splash")
set(_splash_files "${_splash_out}/MainSplash.png" "${_splash_out}/SplashLM.png" "${_splash_out}/SplashLS.png")
add_custom_command(OUTPUT ${_splash_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${_splash_out}"
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:bg_splash_generator> "${_splash_out}"
  DEPENDS bg_splash_generator
  COMMENT "Painting the splash pictures"
  VERBATIM)
add_custom_target(bg_splash_images DEPENDS ${_splash_files})
add_dependencies(bg_resources bg_splash_images)
