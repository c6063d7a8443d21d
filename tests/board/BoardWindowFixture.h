// A board window made offscreen from a built-in board, a game on it with a roll, and a hand that presses,
// drags and releases the mouse on the window with Qt's own mouse events.
#pragma once

#include <gtest/gtest.h>

#include "model/Places.h"


#include <filesystem>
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
#include "tests/support/Reset.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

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

inline platform::Point16 centreOf(const BoardRect& r)
{
    return {static_cast<std::int16_t>((r.left + r.right) / 2), static_cast<std::int16_t>((r.top + r.bottom) / 2)};
}

// Where to press so that the hit test (which looks 12 pixels right of the mouse) finds the place's top man.
inline platform::Point16 pressPointFor(int place)
{
    const int n = std::max<int>(1, gPoints[place].count);
    platform::Point16 c = centreOf(pieceSlotRect(place, n));
    c.x = static_cast<std::int16_t>(c.x - hit::_gripShift);
    return c;
}

// Where to release so that the held man lands on the place (its next slot).
inline platform::Point16 dropPointFor(int place)
{
    const BoardRect slot = pieceSlotRect(place, gPoints[place].count + 1);
    platform::Point16 c = centreOf(slot);
    c.x = static_cast<std::int16_t>(c.x - hit::_gripShift);
    return c;
}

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
        gStartingUp = kTrue;
        ASSERT_TRUE(loadBoardGraphics());
        gStartingUp = kFalse;
        platform::showWindow(1);
        platform::selectWindow(1);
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

    static QMouseEvent* mouseEvent(QEvent::Type type, QWidget* widget, platform::Point16 at, Qt::MouseButtons buttons)
    {
        const QPoint local(at.x, at.y);
        return new QMouseEvent(type, local, widget->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
    }

    // Presses at `from`, drags through `path` and releases at the last point, all as Qt mouse events that
    // the handler's own drag loop takes in.
    void drag(platform::Point16 from, const std::vector<platform::Point16>& path)
    {
        QWidget* content = platform::windowContent(1);
        ASSERT_NE(content, nullptr);
        platform::windowHandlers(1).mouseDown = [&, content](const platform::MouseInfo&) {
            for (std::size_t k = 0; k + 1 < path.size(); ++k)
                QCoreApplication::postEvent(content, mouseEvent(QEvent::MouseMove, content, path[k], Qt::LeftButton));
            QCoreApplication::postEvent(content,
                                        mouseEvent(QEvent::MouseButtonRelease, content, path.back(), Qt::NoButton));
            handleBoardMouseDown(1);
            gBoardBusy = kFalse;
        };
        QTest::mousePress(content, Qt::LeftButton, Qt::NoModifier, QPoint(from.x, from.y));
        platform::windowHandlers(1).mouseDown = nullptr;
    }

    // A hand for the click methods: each step is where the mouse is and whether the button is down.
    struct Hand {
        std::vector<std::pair<platform::Point16, bool>> steps;
        std::size_t next = 0;
    };

    void clickWith(platform::Point16 at, Hand& hand)
    {
        setBoardMouseReader([&hand](platform::Point16& where) {
            if (hand.next >= hand.steps.size()) {
                where = hand.steps.empty() ? platform::Point16{} : hand.steps.back().first;
                return false;
            }
            where = hand.steps[hand.next].first;
            return hand.steps[hand.next++].second;
        });
        QWidget* content = platform::windowContent(1);
        platform::windowHandlers(1).mouseDown = [](const platform::MouseInfo&) {
            handleBoardMouseDown(1);
            gBoardBusy = kFalse;
        };
        QTest::mousePress(content, Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
        QTest::mouseRelease(content, Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
        platform::windowHandlers(1).mouseDown = nullptr;
        setBoardMouseReader(nullptr);
    }

    // The colour of the window surface at a point, 0xAARRGGBB.
    static std::uint32_t windowPixel(platform::Point16 p) { return platform::offscreenPixel(gBoardWindowPort, p.x, p.y); }
};

} // namespace boardtest
