/*
 * Checks the text written by the cube position export: a comment line, then 26 numbers for the
 * board, each line ended by a carriage return. Service hooks stand in for the comment and save
 * dialogs, and the file is read back from disk to compare it exactly. The other tests cover a
 * missing folder, cancelled dialogs and a failed write.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "files/CubeTestingExport.h"
#include "files/FileLocations.h"
#include "model/GameState.h"
#include "model/Places.h"
#include "tests/files/FilesFixture.h"

namespace {

using filestest::FilesTest;
using CubeTestingExport = FilesTest;

TEST_F(CubeTestingExport, StartPositionAndAPositionWithBarMen)
{
    std::filesystem::create_directories(infoPath(""));
    setupStartPosition();
    services::hooks().enterCommentDialog = [](std::string_view text, int mode) {
        EXPECT_TRUE(text.empty());
        EXPECT_EQ(mode, 0);
        return std::string("Take or pass?");
    };
    exportCubeTestingPosition(kFalse, kTrue);
    EXPECT_EQ(read(infoPath("Unamed CubeTestingFile")),
              "Take or pass?\r0 2 0 0 0 0 -5 0 -3 0 0 0 5 -5 0 0 0 3 0 5 0 0 0 0 -2 0\r");

    clearBoard();
    addPiecesToPoint(1, 0, 2);
    addPiecesToPoint(0, 25, 1);
    addPiecesToPoint(0, 3, 14);
    addPiecesToPoint(1, 20, 13);
    exportCubeTestingPosition(kFalse, kFalse);
    std::string text = read(infoPath("Unamed CubeTestingFile"));
    // Points are mirrored while the bars keep their index: the 13 men of player 1 on point 20
    // appear as -13 at index 5, and the 14 of player 0 on point 3 at index 22.
    EXPECT_EQ(text, "\r-2 0 0 0 0 -13 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 14 0 0 1\r");
    std::string line = text.substr(1, text.size() - 2);
    EXPECT_EQ(std::count(line.begin(), line.end(), ' '), 25);
}

TEST_F(CubeTestingExport, NothingIsWrittenWithoutItsFolderOrOnCancel)
{
    setupStartPosition();
    // The folder has not been made here; the export raises the error flag without creating it or
    // showing a message.
    exportCubeTestingPosition(kFalse, kFalse);
    EXPECT_EQ(gFileError, kTrue);
    EXPECT_FALSE(std::filesystem::exists(infoPath("")));
    EXPECT_TRUE(information.empty());

    std::optional<std::string> answer;
    services::hooks().chooseSaveFile = [&](const std::string& folder, const std::string& name) {
        EXPECT_EQ(folder, infoPath("").substr(0, infoPath("").size() - 1));
        EXPECT_EQ(name, "Unamed CubeTestingFile");
        return answer;
    };
    bool asked = false;
    services::hooks().enterCommentDialog = [&](std::string_view, int) {
        asked = true;
        return std::string();
    };
    exportCubeTestingPosition(kTrue, kTrue);
    // The save dialog comes first, so cancelling it, an empty answer here, must end the export
    // before a comment is asked for.
    EXPECT_FALSE(asked);
    // Cancel in the comment dialog: written with an empty first line.
    answer = platform::homeFolder() + "/Documents/cube one";
    exportCubeTestingPosition(kTrue, kTrue);
    EXPECT_TRUE(asked);
    EXPECT_EQ(read(*answer).substr(0, 5), "\r0 2 ");
}

TEST_F(CubeTestingExport, FailedWriteKeepsTheOldExportAndSaysSo)
{
    std::filesystem::create_directories(infoPath(""));
    setupStartPosition();
    exportCubeTestingPosition(kFalse, kFalse);
    const std::string before = read(infoPath("Unamed CubeTestingFile"));
    // The position has to change before the failing write, or an overwritten file would look the
    // same as a kept one.
    clearBoard();
    addPiecesToPoint(0, 3, 15);
    platform::injectWriteFailureAfter(10);
    exportCubeTestingPosition(kFalse, kFalse);
    EXPECT_EQ(read(infoPath("Unamed CubeTestingFile")), before);
    EXPECT_EQ(gFileError, kTrue);
    ASSERT_EQ(information.size(), 1u);
    EXPECT_NE(information[0].find("Unamed CubeTestingFile"), std::string::npos);
}

} // namespace
