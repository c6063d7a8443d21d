// A board window made offscreen from a built-in board, with the shell's own handlers on it, a game on it
// with a roll, and a hand that presses, drags and releases the mouse on the window.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "board/BoardDrawing.h"
#include "board/BoardGeometry.h"
#include "board/BoardHooks.h"
#include "board/BoardLoading.h"
#include "board/BoardMouse.h"
#include "board/BoardWindow.h"
#include "board/BoardWindowServices.h"
#include "board/DiceDrawing.h"
#include "model/Dice.h"
#include "model/EndOfGame.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/Places.h"
#include "model/PossibleMoves.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Windows.h"
#include "shell/ApplicationEvents.h"
#include "shell/BoardWindowEvents.h"
#include "tests/support/BoardInput.h"
#include "tests/support/Reset.h"


namespace boardtest {

namespace fs = std::filesystem;

inline fs::path screenshotFolder()
{
    fs::path folder = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "board-previews";
    fs::create_directories(folder);
    return folder;
}

inline void saveScreenshot(int window, const std::string& name)
{
    QImage image = platform::captureWindow(window);
    ASSERT_FALSE(image.isNull()) << name;
    ASSERT_TRUE(platform::saveImagePng(image, (screenshotFolder() / name).string())) << name;
}

// Loads the board graphics as start-up does and shows the board window with the shell's handlers on it.
inline void showFirstBoard()
{
    gStartingUp = kTrue;
    ASSERT_TRUE(loadBoardGraphics());
    gStartingUp = kFalse;
    platform::showWindow(1);
    platform::selectWindow(1);
    installBoardWindowHandlers();
    gAppActive = -1;
}

using boardinput::centreOf;

// Where to press so that the hit test (which looks 12 pixels right of the mouse) finds the place's top man.
inline platform::Point16 pressPointFor(int place) { return boardinput::manAt(place); }

// Where to release so that the held man lands on the place (its next slot).
inline platform::Point16 dropPointFor(int place) { return boardinput::landingOn(place); }

struct BoardWindowTest : ::testing::Test {
    std::vector<std::string> information;
    std::vector<std::string> status;
    int endOfMoveChecks = 0;

    void SetUp() override
    {
        bgtest::resetAllRecords();
        initConstantTables();
        ASSERT_TRUE(loadBundleGameMessages());
        installBoardWindowServices();
        installDiceDrawingServices();
        services::hooks().showInformationMessage = [this](std::string_view t) { information.emplace_back(t); };
        services::hooks().showStatusMessage = [this](std::string_view t, bool) { status.emplace_back(t); };
        boardhooks::hooks().checkEndOfMove = [this](int) {
            ++endOfMoveChecks;
            return 0;
        };
        boardhooks::hooks().cubePictureIndex = [] { return 8; };
        boardhooks::hooks().confirmMovePending = [] { return false; };
        boardhooks::hooks().setStatusTextSize = nullptr;
        boardhooks::hooks().toggleInfoDrawer = nullptr;
        boardhooks::hooks().largeMessageNotice = nullptr;   // its window waits for a click
        boardhooks::hooks().appActive = [] { return true; };
        setPipCountTextMeasure([](int size, std::string_view text) { return static_cast<int>(size * text.size() / 2); });
        gPlayers[0].direction = 0;
        gPlayers[1].direction = 1;
        gPlayers[1].boardSide = 1;
        gPlayers[0].name = "Ada";
        gPlayers[1].name = "Computer";
        gMoving.pieceSpeed = 11;
        gMoving.showPossibleMoves = kTrue;
        gRules.cubeUsed = kTrue;
    }

    void TearDown() override { bgtest::resetAllRecords(); }

    // The first board of the run, as start-up loads it.
    void startWith(int preferred)
    {
        gPreferredDefaultBoard = static_cast<std::int16_t>(preferred);
        gBoardKind = preferred == 1 ? 0 : 1;
        gPieceShadows = preferred == 1 ? 1 : 0;
        showFirstBoard();
    }

    // A new game with the human to roll `first`-`second` (side 0, method `method`).
    void rollForHuman(int first, int second, int method)
    {
        setupStartPosition();
        openNewGameRecord();
        for (int k = 1; k <= record::_lastTurnStep; ++k) gTurnSteps[k].piece = 99;
        gMenInHand = 0;
        gGame.sideToMove = 0;
        gPlayers[0].moveMethod = static_cast<std::int16_t>(method);
        const bool doubles = first == second;
        for (int k = 0; k <= 3; ++k) {
            gDice[k].value = static_cast<std::int16_t>(k == 0 ? first : k == 1 ? second : doubles ? first : 0);
            gDice[k].used = kFalse;
            gDice[k].side = 0;
            gTurns[gGame.turnIndex].dice[k] = gDice[k].value;   // as a roll records them
        }
        gDoublesRolled = toFlag(doubles);
        gTurns[gGame.turnIndex].diceMovesAllowed = static_cast<std::int16_t>(doubles ? 4 : 2);
        gMustUsePips = static_cast<std::int16_t>(doubles ? 4 * first : first + second);
        gPipsMovedThisTurn = 0;
        gGame.diceShowing = kTrue;
        placeDice();
        computePossibleMoves();
        redrawBoardEverywhere();
    }

    // Only these men stand on the board, {side, place, count} each; the rest of each side is in its tray.
    void placeOnly(std::initializer_list<std::array<int, 3>> men)
    {
        clearBoard();
        for (const auto& [side, place, count] : men) addPiecesToPoint(side, place, count);
        fillTraysWithMissingPieces();
        computePossibleMoves();
        redrawBoardEverywhere();
    }

    boardinput::Hand mouse;

    // Presses at `from`, drags through `path` and releases at the last point.
    void drag(platform::Point16 from, const std::vector<platform::Point16>& path)
    {
        ASSERT_NE(platform::windowContent(1), nullptr);
        mouse.press(from);
        for (std::size_t k = 0; k + 1 < path.size(); ++k) mouse.moveTo(path[k]);
        mouse.release(path.back());
    }

    // The colour of the window surface at a point, 0xAARRGGBB.
    static std::uint32_t windowPixel(platform::Point16 p) { return platform::offscreenPixel(gBoardWindowPort, p.x, p.y); }
};

} // namespace boardtest
