# The built-in boards' pictures and coordinate files are painted at build time into the build folder's
# resources (they are not kept in git): one generator, one set of dimensions per board size.
add_executable(bg_board_generator "${CMAKE_CURRENT_SOURCE_DIR}/generators/boards/BoardImageGenerator.cpp")
target_link_libraries(bg_board_generator PRIVATE Qt6::Gui)

set(_board_out "${BG_RESOURCES_BUILD_DIR}/boards")
set(_board_files
  SmileyHappy.png SmileySad.png SmileyMask.png
  openHandCursor.png grabHandCursor.png DPointCursor.png LPointCursor.png RPointCursor.png
  mediumBoardCoordinates.txt smallBoardCoordinates.txt)
foreach(_size M S)
  foreach(_base board
      topRowNumberPictureCW bottomRowNumberPictureCW rowNumberPictureCW
      topRowNumberPictureCCW bottomRowNumberPictureCCW rowNumberPictureCCW
      LightPiece DarkPiece LightPieceRightShadow LightPieceTopShadow LightPieceTopRightShadow
      DarkPieceRightShadow DarkPieceTopShadow DarkPieceTopRightShadow PieceMask
      DarkTrayPiece LightTrayPiece TrayPieceMask LightDice DarkDice DieMask
      DoublingCubes DoublingCubeMask MoveLight MoveLightMask)
    list(APPEND _board_files "${_base}${_size}.png")
  endforeach()
endforeach()
list(TRANSFORM _board_files PREPEND "${_board_out}/")

add_custom_command(OUTPUT ${_board_files}
  COMMAND bg_board_generator "${_board_out}"
  DEPENDS bg_board_generator
  COMMENT "Painting the built-in boards"
  VERBATIM)
add_custom_target(bg_board_images DEPENDS ${_board_files})
add_dependencies(bg_resources bg_board_images)
