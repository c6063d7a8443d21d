// The cube-testing export: the comment and the 26 signed counts of the position, for testing cube decisions.
#pragma once

#include <string>
#include <string_view>

#include "model/Flags.h"

namespace cubeexport {
inline constexpr const char* _proposedName = "Unamed CubeTestingFile";
}

// The two lines: the comment, then bar 0, points 24 down to 1 and bar 25, side 0 positive.
std::string cubeTestingText(std::string_view comment);
// askUser: the save panel in the info folder; otherwise the proposed name there (the folder is not made).
// askComment 255: the comment is asked before anything is written.
void exportCubeTestingPosition(Flag askUser, Flag askComment);
