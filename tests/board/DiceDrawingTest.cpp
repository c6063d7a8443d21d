/*
 * Checks dice drawing by painting onto small offscreen images and reading single pixels back. The
 * fixture gives board, window and each die face a flat colour of its own, so one pixel tells which
 * face was drawn, whether the bare board was copied there, or whether nothing was drawn at all.
 * The tests set the global roll, tray and option records, call the drawing functions, then compare
 * pixels and the list of calls the service hooks recorded. Since all of this state is global,
 * SetUp resets it, and tests that loop over cases call SetUp again themselves where a case must
 * start clean.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardGeometry.h"
#include "board/BoardImageSet.h"
#include "board/DiceDrawing.h"
#include "model/Dice.h"
#include "model/DiceOnBoard.h"
#include "model/DiceTable.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/MoveLegality.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/Random.h"
#include "tests/support/Reset.h"

using platform::offscreenPixel;

namespace {

// The bare board and the untouched window differ so that a test can tell an erased place, which
// shows kBoard, from one never drawn on, which keeps kWindow. No value of face() equals either.
constexpr std::uint32_t kBoard = 0xFF208040u;
constexpr std::uint32_t kWindow = 0xFFFF00FFu;
// The level must stay within 0 to 255, or its bits spill into the neighbouring channel.
constexpr std::uint32_t grey(int level) { return 0xFF000000u | (level << 16) | (level << 8) | level; }
// Shifting by 8 brings the platform's key levels down to the 8-bit level that grey() takes.
constexpr int kKey = platform::copyGrey::transparentKey >> 8;
constexpr int kDarkKey = platform::copyGrey::transparentDarkKey >> 8;

// A colour of its own for every face: red tells the colour, green the face, blue normal or greyed.
constexpr std::uint32_t face(int colour, int value, bool used = false)
{
    // For example face(1, 5, true) is 0xFF9096E0: red 0x90 for colour 1, green 5 * 30 = 150 =
    // 0x96, blue 0xE0 for greyed. The highest face gives 6 * 30 = 180, so green never overflows
    // into red.
    return 0xFF000000u | ((colour == 0 ? 0x10u : 0x90u) << 16) | (static_cast<std::uint32_t>(value) * 30u << 8) |
           (used ? 0xE0u : 0x20u);
}

OffscreenPtr filled(int w, int h, std::uint32_t argb)
{
    OffscreenPtr image = platform::newOffscreen(platform::makeRect(0, 0, w, h));
    platform::fillOffscreenRect(image.get(), platform::makeRect(0, 0, w, h), argb);
    return image;
}

// The size must match gDieRect, which SetUp makes 4 x 4 as well.
BoardRect at(int x, int y) { return boardRect(x, y, x + 4, y + 4); }

// A board of 100 x 60 pixels with dice of 4 x 4 whose mask leaves the top-left pixel out.
struct DiceDrawing : ::testing::Test {
    // Tests may assign a new image here in mid-test: the port source installed in SetUp looks the
    // pointer up at each call, so drawing follows the replacement.
    OffscreenPtr window;
    // What the hooks were asked to do, in order. Tests compare the whole list, so an extra flush
    // or a swapped pair fails too.
    std::vector<std::string> calls;

    // Also called by tests between their cases, so it has to rebuild everything it relies on. A
    // test must therefore set its flags and its roll after this call, as the reset would wipe them
    // out.
    void SetUp() override
    {
        bgtest::resetAllRecords();
        calls.clear();
        gBoardImageRect = boardRect(0, 0, 100, 60);
        gBoardGWorld = filled(100, 60, kBoard);
        gDieRect = boardRect(0, 0, 4, 4);
        gDieBuffer = filled(4, 4, 0);
        gDieMask = filled(4, 4, 0xFF000000u);
        // Black mask pixels let the die through and white ones keep it out, so pixel (0, 0) of a
        // masked die shows what lies beneath it.
        platform::fillOffscreenRect(gDieMask.get(), platform::makeRect(0, 0, 1, 1), 0xFFFFFFFFu);
        platform::prepareOffscreenMask(gDieMask.get());
        for (int colour = 0; colour <= 1; ++colour)
            for (int value = 1; value <= 6; ++value) {
                gDiceImages[colour][value] = filled(4, 4, face(colour, value));
                gUsedDiceImages[colour][value] = filled(4, 4, face(colour, value, true));
            }
        // Four places in a row for each half, 8 pixels apart and 4 wide, so neighbours never
        // overlap: half 0 starts at x 60, 68, 76 and 84, half 1 at x 10, 18, 26 and 34.
        for (int half = 0; half <= 1; ++half)
            for (int i = 0; i <= 3; ++i) gDicePlaces[half][i] = at((half == 0 ? 60 : 10) + 8 * i, 20);
        // The first index picks the edge of the board, x 92 or x 2, the second the upper or lower
        // row, y 2 or y 32, and the third the die within the pair.
        for (int dir = 0; dir <= 1; ++dir)
            for (int row = 0; row <= 1; ++row)
                for (int j = 0; j <= 1; ++j) gDieRects[dir][row][j] = at(dir == 0 ? 92 : 2, 2 + 30 * row + 6 * j);
        gBoardHasUsedDice = kTrue;
        gBoardHasDicePlaces = kTrue;
        gPlayers[0].direction = 0;
        gPlayers[1].direction = 1;
        window = filled(100, 60, kWindow);
        setDiceWindowPortSource([this] { return window.get(); });
        auto& h = services::hooks();
        h.flushWindowBuffer = [this] { calls.push_back("flush"); };
        // The pause is recorded and not waited for. to_string writes six decimals, and the first
        // four characters keep two of them, so 0.125 would be listed as 0.12.
        h.pauseSeconds = [this](double s) { calls.push_back("pause " + std::to_string(s).substr(0, 4)); };
        h.stopListening = [this] { calls.push_back("stop listening"); };
        h.startListening = [this] { calls.push_back("start listening"); };
        h.playSoundAfterPrevious = [this](int s) { calls.push_back("sound " + std::to_string(s)); };
        h.playSoundAndWait = [this](int s) { calls.push_back("sound and wait " + std::to_string(s)); };
    }

    // The pixel of the window inside a rectangle (dx, dy from its top-left).
    std::uint32_t pixel(const BoardRect& r, int dx = 1, int dy = 1) const
    {
        // The default offset of (1, 1) avoids the corner that the mask leaves out; tests pass (0,
        // 0) when that corner is the point.
        return offscreenPixel(window.get(), r.left + dx, r.top + dy);
    }
    // A roll of side `side` placed for it, showing.
    static void rolled(int side, std::initializer_list<int> values)
    {
        // Mover and double flag must be set before placeDice, which chooses the rectangles from
        // them. Four values mean a double. With two values the third and fourth die keep what they
        // had, and used flags are left alone, so a test greys a die after this call.
        gGame.sideToMove = static_cast<std::int16_t>(side);
        int k = 0;
        for (int v : values) {
            gDice[k].value = static_cast<std::int16_t>(v);
            gDice[k].side = static_cast<std::int16_t>(side);
            ++k;
        }
        gDoublesRolled = toFlag(values.size() == 4);
        placeDice();
        gGame.diceShowing = kTrue;
    }
    // Parameters read as side and place: s1p0 is the first tray die of side 1. Out-of-range values
    // are stored as given, which the tray test uses.
    static void trayDice(int s0p0, int s0p1, int s1p0, int s1p1)
    {
        gDiceSlots[0][0].value = static_cast<std::int16_t>(s0p0);
        gDiceSlots[0][1].value = static_cast<std::int16_t>(s0p1);
        gDiceSlots[1][0].value = static_cast<std::int16_t>(s1p0);
        gDiceSlots[1][1].value = static_cast<std::int16_t>(s1p1);
    }
    bool windowUntouched() const
    {
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
                if (offscreenPixel(window.get(), x, y) != kWindow) return false;
        return true;
    }
};

TEST_F(DiceDrawing, DicePlacesFollowTheMoversDirectionTheDoubleAndTheOpeningRoll)
{
    struct Case {
        const char* name;
        int side;
        bool doubles, opening;
        std::vector<BoardRect> rects;
    };
    const Case cases[] = {
        {"side 0 plays in direction 0", 0, false, false, {gDicePlaces[0][1], gDicePlaces[0][2]}},
        {"side 1 plays in direction 1", 1, false, false, {gDicePlaces[1][1], gDicePlaces[1][2]}},
        {"a double takes all four", 1, true, false,
         {gDicePlaces[1][0], gDicePlaces[1][1], gDicePlaces[1][2], gDicePlaces[1][3]}},
        {"the opening roll has one die in each half", 1, false, true, {gDicePlaces[0][1], gDicePlaces[1][2]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the rectangles of the previous case, so that a die placeDice fails to place
        // cannot pass on a stale one.
        for (auto& die : gDice) die.rect = BoardRect{};
        gGame.sideToMove = static_cast<std::int16_t>(c.side);
        gDoublesRolled = toFlag(c.doubles);
        // The opening case also has side 1 to move, yet expects its first die in half 0: a pending
        // opening roll overrides the mover's direction.
        gGame.openingRollPending = toFlag(c.opening);
        placeDice();
        for (std::size_t k = 0; k < c.rects.size(); ++k) EXPECT_EQ(gDice[k].rect, c.rects[k]) << k;
    }
}

TEST_F(DiceDrawing, RedrawShowsTheRollUsedDiceGreyedAndTheTrayPlaces)
{
    rolled(1, {5, 3});
    gDice[0].used = kTrue;
    trayDice(2, 6, 5, 3);
    showDiceSlots(true);  // side 1 to move: its tray places hidden
    redrawDice(window.get());

    EXPECT_EQ(pixel(gDice[0].rect), face(1, 5, true));
    EXPECT_EQ(pixel(gDice[1].rect), face(1, 3));
    // The corner shows the board colour and not the window colour, so the die is put together with
    // the board image first and the result is copied to the window.
    EXPECT_EQ(pixel(gDice[1].rect, 0, 0), kBoard) << "the die is composed over the bare board";
    EXPECT_EQ(pixel(gDicePlaces[1][0]), kWindow) << "no third die";
    // Side 0's tray dice in the row of its direction, side 1's places bare in the row of its direction.
    EXPECT_EQ(pixel(gDieRects[0][0][0]), face(0, 2));
    EXPECT_EQ(pixel(gDieRects[0][0][1]), face(0, 6));
    EXPECT_EQ(pixel(gDieRects[0][1][0]), kBoard);
    EXPECT_EQ(pixel(gDieRects[0][1][1]), kBoard);

    // A board without greyed faces draws a used die with its normal face.
    gBoardHasUsedDice = kFalse;
    redrawDice(window.get());
    EXPECT_EQ(pixel(gDice[0].rect), face(1, 5));
}

TEST_F(DiceDrawing, TrayPlacesAreDrawnForTheBoardDirectionAndTheSidesDirections)
{
    trayDice(1, 2, 3, 4);
    showDiceSlots(false);
    struct Case {
        const char* name;
        int boardDirection, direction0, direction1;
    };
    const Case cases[] = {{"as after a new game", 0, 0, 1}, {"board turned the other way", 1, 0, 1},
                          {"sides exchanged for the second human", 0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window for each case, because the check on the opposite edge below needs pixels
        // that no earlier case has drawn.
        window = filled(100, 60, kWindow);
        gMoving.playDirection = static_cast<std::int16_t>(c.boardDirection);
        gPlayers[0].direction = static_cast<std::int16_t>(c.direction0);
        gPlayers[1].direction = static_cast<std::int16_t>(c.direction1);
        drawDicePlaces(window.get());
        EXPECT_EQ(pixel(gDieRects[c.boardDirection][c.direction0][0]), face(0, 1));
        EXPECT_EQ(pixel(gDieRects[c.boardDirection][c.direction0][1]), face(0, 2));
        EXPECT_EQ(pixel(gDieRects[c.boardDirection][c.direction1][0]), face(1, 3));
        EXPECT_EQ(pixel(gDieRects[c.boardDirection][c.direction1][1]), face(1, 4));
        // Only the edge of the current board direction is drawn; the other keeps the window
        // colour.
        EXPECT_EQ(pixel(gDieRects[1 - c.boardDirection][0][0]), kWindow);
    }
    // A tray place without a roll shows the bare board; faces outside 1..6 are never looked up.
    trayDice(0, 9, -2, 4);
    gMoving.playDirection = 0;
    gPlayers[0].direction = 0;
    gPlayers[1].direction = 1;
    ASSERT_NO_THROW(drawDicePlaces(window.get()));
    EXPECT_EQ(pixel(gDieRects[0][0][0]), kBoard);
    EXPECT_EQ(pixel(gDieRects[0][0][1]), kBoard);
    EXPECT_EQ(pixel(gDieRects[0][1][0]), kBoard);
}

TEST_F(DiceDrawing, NothingIsDrawnWhereTheGameSaysSo)
{
    struct Case {
        const char* name;
        bool hiddenRollout, setUp, takingBack, noTrayPlaces;
        bool rollDrawn, trayDrawn;
    };
    const Case cases[] = {
        {"a rollout that does not show its games", true, false, false, false, false, false},
        {"board set-up mode", false, true, false, false, false, false},
        {"a turn being taken back", false, false, true, false, false, true},
        {"a board without tray places", false, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the flags and pixels of one case would carry over into the next.
        SetUp();
        rolled(0, {4, 1});
        trayDice(1, 2, 3, 4);
        showDiceSlots(true);
        gRolloutRunning = toFlag(c.hiddenRollout);
        gBoardSetupMode = toFlag(c.setUp);
        gGame.diceDrawingSuppressed = toFlag(c.takingBack);
        gBoardHasDicePlaces = toFlag(!c.noTrayPlaces);
        redrawDice(window.get());
        // Comparing the match with the expected flag checks both directions: a roll that must
        // appear and one that must not.
        EXPECT_EQ(pixel(gDice[0].rect) == face(0, 4), c.rollDrawn);
        // Side 0 is to move and its own tray places are hidden, so side 1's first place, holding
        // the 3, is the one that can tell whether the tray was drawn.
        EXPECT_EQ(pixel(gDieRects[0][1][0]) == face(1, 3), c.trayDrawn);
        if (!c.rollDrawn && !c.trayDrawn) {
            EXPECT_TRUE(windowUntouched());
        }
    }
}

TEST_F(DiceDrawing, OneImageBoardKeysItsFacesByColourInsteadOfTheMask)
{
    gBoardKind = places::_boardKindOneImage;
    for (int colour = 0; colour <= 1; ++colour) {
        // Paints the lower right quarter of the 6 in the key grey, so pixel (3, 3) must come out
        // as board. The greyed face gets the darker key, since it is keyed by a different level.
        platform::fillOffscreenRect(gDiceImages[colour][6].get(), platform::makeRect(2, 2, 4, 4), grey(kKey));
        platform::fillOffscreenRect(gUsedDiceImages[colour][6].get(), platform::makeRect(2, 2, 4, 4), grey(kDarkKey));
    }
    rolled(0, {6, 6, 6, 6});
    gDice[3].used = kTrue;
    redrawDice(window.get());
    EXPECT_EQ(pixel(gDice[0].rect, 0, 0), face(0, 6)) << "the mask is not used";
    EXPECT_EQ(pixel(gDice[0].rect, 3, 3), kBoard);
    EXPECT_EQ(pixel(gDice[3].rect, 0, 0), face(0, 6, true));
    EXPECT_EQ(pixel(gDice[3].rect, 3, 3), kBoard) << "a greyed face leaves out the darker grey";
}

TEST_F(DiceDrawing, ErasingTakesTheRollOffKeepsItsValuesAndShowsEveryTrayPlace)
{
    rolled(0, {6, 2});
    showDiceSlots(true);
    redrawDice(window.get());
    eraseDice();
    EXPECT_EQ(pixel(gDice[0].rect), kBoard);
    EXPECT_EQ(pixel(gDice[1].rect), kBoard);
    EXPECT_EQ(gDice[0].value, 6);
    EXPECT_EQ(gDice[1].value, 2);
    EXPECT_EQ(gGame.diceShowing, kFalse);
    for (auto& side : gDiceSlots)
        for (auto& place : side) EXPECT_EQ(place.used, kFalse);
    // One flush in all: redrawDice leaves flushing to its caller, while eraseDice does it once
    // itself.
    EXPECT_EQ(calls, std::vector<std::string>{"flush"});

    // During a hidden rollout nothing is drawn, but the dice still stop showing.
    window = filled(100, 60, kWindow);
    showDiceSlots(true);
    gRolloutRunning = kTrue;
    eraseDice();
    EXPECT_TRUE(windowUntouched());
    EXPECT_EQ(gGame.diceShowing, kFalse);

    // The set-up mode clears all four tray places whatever they show.
    gRolloutRunning = kFalse;
    trayDice(1, 2, 3, 4);
    drawDicePlaces(window.get());
    eraseDicePlaces(window.get());
    for (int row = 0; row <= 1; ++row)
        for (int j = 0; j <= 1; ++j) EXPECT_EQ(pixel(gDieRects[0][row][j]), kBoard);
}

TEST_F(DiceDrawing, ShakePlaysTheDiceSoundOrShowsTwoFramesOfRandomFaces)
{
    struct Case {
        const char* name;
        bool sound, diceSound, manual;
        int length;
        std::vector<std::string> calls;
    };
    // Without sound the shake is visible instead: two frames, each flushed and then held for a
    // moment.
    const std::vector<std::string> frames = {"flush", "pause 0.12", "flush", "pause 0.12"};
    // The sound is 4 for length 4 or for manual dice whatever the length, otherwise 3, even for a
    // length of 0. Listening is stopped around the sound and resumed after it. Both the general
    // switch and the dice switch must be on, or the frames are shown.
    const Case cases[] = {
        {"short dice sound", true, true, false, 3, {"stop listening", "sound 3", "sound and wait 3", "start listening"}},
        {"long dice sound", true, true, false, 4, {"stop listening", "sound 4", "sound and wait 4", "start listening"}},
        {"manual dice take the long sound", true, true, true, 3,
         {"stop listening", "sound 4", "sound and wait 4", "start listening"}},
        {"a length that is no dice sound", true, true, false, 0,
         {"stop listening", "sound 3", "sound and wait 3", "start listening"}},
        {"dice sound off", true, false, false, 3, frames},
        {"all sound off", false, true, false, 3, frames},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        gSoundSpeech.sound = toFlag(c.sound);
        gSoundSpeech.diceSound = toFlag(c.diceSound);
        gSoundSpeech.diceSoundLength = static_cast<std::int16_t>(c.length);
        gOptions.manualDice = toFlag(c.manual);
        rolled(1, {3, 3, 3, 3});
        // A double's first die stands at place 0 of its half, a plain roll's at place 1. As the
        // frames are drawn at the places of two dice, an unrestored roll would show up as a
        // different rectangle here.
        const BoardRect doubleRect = gDice[0].rect;
        shakeDice();
        EXPECT_EQ(calls, c.calls);
        // The roll is as it was: its values, its double and its places.
        EXPECT_EQ(gDice[0].value, 3);
        EXPECT_EQ(gDice[1].value, 3);
        EXPECT_EQ(gDoublesRolled, kTrue);
        EXPECT_EQ(gDice[0].rect, doubleRect);
    }
    // Frames are drawn at the places of two dice, in the mover's colour.
    SetUp();
    // Seeding makes the run repeatable, but the check accepts any of the six faces, so it does not
    // depend on the generator's sequence.
    platform::seedRandom(5);
    rolled(0, {2, 5});
    shakeDice();
    const std::uint32_t shown = pixel(gDicePlaces[0][1]);
    bool aFace = false;
    for (int value = 1; value <= 6; ++value) aFace = aFace || shown == face(0, value);
    EXPECT_TRUE(aFace);

    SetUp();
    gRolloutRunning = kTrue;
    rolled(0, {2, 5});
    shakeDice();
    EXPECT_TRUE(calls.empty()) << "a hidden rollout neither shakes nor pauses";
    EXPECT_TRUE(windowUntouched());
}

TEST_F(DiceDrawing, InstalledServicesDrawTheAutomaticDoubleAndTheUsedDice)
{
    installDiceDrawingServices();
    installDiceServices();
    platform::seedRandom(9);
    fillDicePool();
    gRules.cubeUsed = kTrue;
    gRules.autoDoublesMax = 3;
    gCube.value = 1;
    gGame.turnIndex = 1;
    gGame.openingRollPending = kTrue;
    gOptions.diceFromFile = kTrue;
    // With dice taken from the table and turnIndex at 1, this entry supplies the opening roll.
    // Equal dice trigger the automatic double, which takes the cube from 1 to 2.
    gDiceTable[1] = {4, 4};
    gMessages[96] = "The cube is doubled.";
    std::uint32_t shownWhileMessage[2] = {0, 0};
    // The dice are gone again by the time rollDiceForTurn returns, so the pixels are sampled from
    // inside the message hook, while they are still on the window.
    services::hooks().showStatusMessage = [&](std::string_view, bool) {
        shownWhileMessage[0] = pixel(gDicePlaces[0][1]);
        shownWhileMessage[1] = pixel(gDicePlaces[1][2]);
    };
    rollDiceForTurn();
    EXPECT_EQ(gCube.value, 2);
    EXPECT_EQ(shownWhileMessage[0], face(0, 4)) << "side 0's opening die in its colour";
    EXPECT_EQ(shownWhileMessage[1], face(1, 4));
    EXPECT_EQ(pixel(gDicePlaces[0][1]), kBoard) << "erased after the pause";

    // A man moved with one die of a plain roll greys that die on the board.
    gGame.openingRollPending = kFalse;
    rolled(0, {6, 1});
    // Draws both dice with normal faces first. The test makes no redraw after markDiceUsed, so the
    // grey face seen below must come from that call.
    services::redrawDice();
    gDiceUsedByMove = 1;
    gSingleDieUsed = 1;
    markDiceUsed();
    EXPECT_EQ(pixel(gDice[1].rect), face(0, 1, true));
    EXPECT_EQ(pixel(gDice[0].rect), face(0, 6));
}

} // namespace
