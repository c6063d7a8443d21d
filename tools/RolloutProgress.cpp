/*
 * Shows a running rollout in its own window and handles the start, pause and end of play from
 * there. openRolloutProgressWindow builds the window, fills in the settings, starts the clock and
 * hands over to continueRolloutPlay; tallyRolloutGame adds a finished game to gRollout and
 * refreshes the figures. Field texts go through setField, which skips those already shown, so its
 * memory has to be emptied for a new rollout. gAutoPlay tells running from paused:
 * toggleRolloutRunning flips it, finishRollout clears it, and the Return button reads it to choose
 * how to end. After a pause the clock's start is moved, so that the time estimate leaves the pause
 * out.
 */
#include "tools/RolloutProgress.h"

#include <array>
#include <optional>
#include <string>

#include "model/Dice.h"
#include "model/MessageTable.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/Clock.h"
#include "platform/core/NumberText.h"
#include "platform/core/PrivateEvents.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/EventPump.h"
#include "platform/gui/Pause.h"
#include "platform/gui/Windows.h"
#include "tools/RolloutRecords.h"
#include "tools/RolloutRun.h"
#include "tools/RolloutReport.h"
#include "tools/ToolHooks.h"

namespace {

constexpr int kWindow = rollout::_rolloutProgressWindow;
// Highest field id in the window, and so the size of gFieldTexts; setField ignores a higher id
// until this is raised.
constexpr int kLastField = 95;
// One frame of a 60 Hz screen: the window's figures repaint at most that often, and Stop waits no longer.
constexpr std::int64_t kHiddenGamesSliceMicros = 16667;
// Null means the platform's clock is read.
std::uint64_t (*gClock)() = nullptr;
// What each field of the window shows, once set by this rollout: after every game most of them read as
// before, and setting a text again costs more than comparing it.
std::array<std::optional<std::string>, kLastField + 1> gFieldTexts;

void setField(int id, std::string_view text)
{
    // The existence test comes before the memory is touched: a text that could not be shown must
    // not be remembered as shown, or the next call with the same text would be skipped.
    if (id < 0 || id > kLastField || !platform::controlExists(kWindow, id)) return;
    std::optional<std::string>& shown = gFieldTexts[static_cast<std::size_t>(id)];
    if (shown && *shown == text) return;
    shown = std::string(text);
    platform::setControlText(kWindow, id, text);
}

// Makes the board the output window again after work on the progress window, so that later drawing
// does not land there.
void selectBoardOutput()
{
    if (platform::windowExists(platform::windownum::board))
        platform::setCurrentOutputWindow(platform::windownum::board);
}

std::string share(double value) { return platform::formatPicture(value, "###.#"); }

// The window is built here; its labels are ours to design around the fixed control ids.
void buildProgressWindow()
{
    using platform::createStaticText;
    platform::createWindow(kWindow, platform::WindowClass::movableModal, "Rollout Results", platform::Extent(520, 420));
    const platform::TextStyle bold{0, 12, true, platform::Justification::left};
    const platform::TextStyle plain{0, 12, false, platform::Justification::right};
    createStaticText(kWindow, 60, platform::Box(200, 10, 100, 18), "Opponent", bold);
    createStaticText(kWindow, 61, platform::Box(310, 10, 100, 18), "You", bold);
    const char* labels[] = {"Games won", "Points", "Gammons", "Backgammons", "Share of points %", "Highest share",
                            "Lowest share"};
    for (int row = 0; row < 7; ++row) {
        // Row 0 sits at y 32 with label 62 and fields 3 and 4; row 6 at y 164 with label 68 and
        // fields 15 and 16. Odd ids are the opponent's column and even ids yours, which the field
        // numbers in tallyRolloutGame rely on.
        const int y = 32 + 22 * row;
        createStaticText(kWindow, 62 + row, platform::Box(10, y, 180, 18), labels[row]);
        createStaticText(kWindow, 3 + 2 * row, platform::Box(200, y, 90, 18), "", plain);
        createStaticText(kWindow, 4 + 2 * row, platform::Box(310, y, 90, 18), "", plain);
    }
    createStaticText(kWindow, 69, platform::Box(10, 190, 180, 18), "Your points per game");
    createStaticText(kWindow, 17, platform::Box(195, 190, 5, 18), "");
    createStaticText(kWindow, 18, platform::Box(200, 190, 90, 18), "", plain);
    createStaticText(kWindow, 20, platform::Box(300, 190, 90, 18), "");
    createStaticText(kWindow, 70, platform::Box(10, 212, 180, 18), "Lowest / highest");
    createStaticText(kWindow, 21, platform::Box(200, 212, 70, 18), "", plain);
    createStaticText(kWindow, 23, platform::Box(275, 212, 60, 18), "");
    createStaticText(kWindow, 22, platform::Box(340, 212, 70, 18), "", plain);
    createStaticText(kWindow, 24, platform::Box(415, 212, 60, 18), "");
    createStaticText(kWindow, 25, platform::Box(10, 236, 500, 18), "");
    createStaticText(kWindow, 72, platform::Box(10, 258, 240, 18), "");
    // Four lines for the rules in force, as many as showRolloutSettings can fill.
    for (int i = 0; i < 4; ++i) createStaticText(kWindow, 73 + i, platform::Box(10, 280 + 18 * i, 240, 18), "");
    createStaticText(kWindow, 71, platform::Box(260, 258, 120, 18), "Games:");
    createStaticText(kWindow, 83, platform::Box(380, 258, 100, 18), "");
    createStaticText(kWindow, 94, platform::Box(260, 280, 120, 18), "Minimum games:");
    createStaticText(kWindow, 93, platform::Box(380, 280, 100, 18), "");
    createStaticText(kWindow, 95, platform::Box(260, 302, 120, 18), "Time left:");
    createStaticText(kWindow, 92, platform::Box(380, 302, 100, 18), "");
    platform::createPushButton(kWindow, rollout::_printButton, platform::Box(20, 380, 90, 20), "Print");
    platform::createPushButton(kWindow, rollout::_returnButton, platform::Box(300, 380, 90, 20), "Cancel");
    platform::createPushButton(kWindow, rollout::_stopStartButton, platform::Box(410, 380, 90, 20), "Stop");
    platform::setDefaultButton(kWindow, rollout::_stopStartButton);
}

// Counted games far beyond the 16 bits of old stay exact: the divisor is the whole count.
double averageNetPoints(std::int32_t counted)
{
    // With no game counted the division would have no meaning, so the average is 0. Otherwise it
    // is your points less the opponent's: 30 against 10 over 20 games gives 1.0 a game.
    if (counted <= 0) return 0.0;
    return static_cast<double>(gRollout.points[0] - gRollout.points[1]) / counted;
}

} // namespace

std::uint64_t rolloutMicroseconds()
{
    if (gClock) return gClock();
    return static_cast<std::uint64_t>(platform::elapsedMicroseconds());
}

void setRolloutClockForTesting(std::uint64_t (*clock)()) { gClock = clock; }

std::string timeLeftText(std::uint32_t seconds)
{
    // 7384 seconds split into 2 hours, 3 minutes and 4 seconds, shown as " 2:03:04".
    const std::uint32_t hours = seconds / 3600;
    const std::uint32_t minutes = (seconds % 3600) / 60;
    const std::uint32_t secs = seconds % 60;
    // The picture pads a single digit with a blank, which becomes a zero here: 5 turns from " 5"
    // into "05".
    auto twoDigits = [](std::uint32_t n) {
        std::string t = platform::formatPicture(n, "##");
        if (!t.empty() && t[0] == ' ') t[0] = '0';
        return t;
    };
    // Zero hours skip the picture and take a single "0", without the leading blank that one-digit
    // hours get.
    std::string text = hours == 0 ? std::string("0") : platform::formatPicture(hours, "##");
    return text + ":" + twoDigits(minutes) + ":" + twoDigits(secs);
}

void showRolloutSettings()
{
    setField(83, platform::numToString(gRolloutSetup.games));
    setField(93, platform::numToString(gRolloutSetup.minGames));
    setField(25, gRollout.comment.view());
    setField(72, "Skill Level: " + services::skillLevelMenuText(gRules.skillLevel));
    // The cube line always takes field 73; the options that apply follow without gaps, up to field
    // 76 at most.
    int field = 73;
    setField(field++, isSet(gRules.cubeUsed) ? "Cube Used" : "Cube is not used (Cubeless)");
    if (isSet(gRules.offerConcessions)) setField(field++, "Offer Concessions");
    if (isSet(gRules.jacobyRule)) setField(field++, "Jacoby Rule");
    // The flag is stored the other way round, so the line appears when it is not set.
    if (!isSet(gRules.noBackgammons)) setField(field++, "Backgammons Allowed");
}

void openRolloutProgressWindow()
{
    // Without the board in front no window could show or stop the rollout: it ends at once, which also
    // brings back the real game and the settings it forced.
    if (platform::frontWindow() != platform::windownum::board) {
        endRollout();
        return;
    }
    if (!platform::windowExists(kWindow)) buildProgressWindow();
    // The texts remembered from an earlier rollout say nothing about a newly built window, whose
    // fields are blank. Without this, setField would skip a text equal to the old one and leave
    // the field empty. It has to come before showRolloutSettings, the first to write.
    gFieldTexts.fill(std::nullopt);
    showRolloutSettings();
    // Print is offered only while play stands still: toggleRolloutRunning and finishRollout enable
    // it again.
    platform::disableControl(kWindow, rollout::_printButton);
    gAutoPlay = kTrue;
    gRollout.clockStart = rolloutMicroseconds();
    // Drawn before the first game: games shown on the board keep the loop busy from their first move.
    platform::showWindowDrawn(kWindow);
    selectBoardOutput();
    services::disableMenus();
    if (auto& h = tools::toolHooks().setPreviousDialog) h(1);
    services::setActiveDialog(kWindow);
    platform::setProgramCursor(QCursor(Qt::ArrowCursor));
    // 0 marks that no estimate has been made yet, so the first tally sets the starting value.
    gRollout.shortestSecondsLeft = 0;
    // Games not drawn show nothing between their steps: the loop takes them a slice at a time, with
    // Stop, the window's redraws and the timers in between.
    if (!isSet(gRolloutSetup.showGames)) platform::setPrivateEventSlice(kHiddenGamesSliceMicros);
    // Comes last, since play may begin at once and needs the window, the flag and the clock in
    // place.
    continueRolloutPlay();
}

void tallyRolloutGame()
{
    const int winner = gGame.winner;
    if (winner != 0 && winner != 1) return;   // no winner recorded: nothing to count
    // Turns the side as played into the tally's index, 0 for "You" and 1 for "Opponent". With two
    // humans and side 1 asking, a win by side 1 is counted under index 0.
    const int w = winner == rolloutYourSide() ? 0 : 1;
    // A result kind of 2 with a counted cube of 4 adds 8 points; a counted cube of 0 adds none,
    // though the game still counts as won.
    gRollout.points[w] += gGame.resultKind * gGame.cubeValueCounted;
    // rolloutGamesCounted is the sum of these two, so this must happen before the count is read
    // below.
    gRollout.gamesWon[w] += 1;
    if (gGame.resultKind == game::_resultGammon) gRollout.gammons[w] += 1;
    if (gGame.resultKind == game::_resultBackgammon) gRollout.backgammons[w] += 1;

    if (platform::windowExists(kWindow)) platform::setCurrentOutputWindow(kWindow);
    // Index 1, the opponent, goes to the odd field on the left and index 0 to the even one on the
    // right.
    setField(3, platform::numToString(gRollout.gamesWon[1]));
    setField(4, platform::numToString(gRollout.gamesWon[0]));
    setField(5, platform::numToString(gRollout.points[1]));
    setField(6, platform::numToString(gRollout.points[0]));
    setField(7, platform::numToString(gRollout.gammons[1]));
    setField(8, platform::numToString(gRollout.gammons[0]));
    setField(9, platform::numToString(gRollout.backgammons[1]));
    setField(10, platform::numToString(gRollout.backgammons[0]));

    const std::int32_t counted = rolloutGamesCounted();
    // The minimum has to be exceeded, not just reached: with 200 set, game 201 is the first to
    // touch the extremes. Early averages swing too widely to be worth keeping.
    const bool beyondMinimum = counted > gRolloutSetup.minGames;
    const std::int32_t allPoints = gRollout.points[0] + gRollout.points[1];
    // A game worth no points (no cube counted) leaves the shares undefined: they wait for a point.
    if (allPoints > 0) {
        for (int side : {1, 0}) {
            // With 30 points for you and 10 for the opponent the shares are 75 and 25 percent.
            const double s = static_cast<double>(gRollout.points[side]) / allPoints * 100.0;
            if (beyondMinimum) {
                if (s > gRollout.bestShare[side]) gRollout.bestShare[side] = s;
                if (gRollout.worstShare[side] > s) gRollout.worstShare[side] = s;
                setField(side == 1 ? 13 : 14, share(gRollout.bestShare[side]));
                setField(side == 1 ? 15 : 16, share(gRollout.worstShare[side]));
            }
            setField(side == 1 ? 11 : 12, share(s));
        }
    }

    const double average = averageNetPoints(counted);
    // The picture carries a sign, so that a losing average stands apart from a winning one.
    const std::string averageText = platform::formatPicture(average, "+##.###");
    setField(17, " ");
    setField(18, averageText);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"  // GCC 12 at -O3 reports a false overlap in std::string's "literal" + string
    // Each extreme is kept as a number to compare with, as the text shown, and with the count of
    // games at which it was reached. Fields 22 and 24 hold the highest, 21 and 23 the lowest; an
    // equal average leaves the earlier mark in place.
    if (beyondMinimum) {
        if (average > gRollout.bestPointsPerGame) {
            gRollout.bestPointsPerGame = average;
            gRollout.bestPointsPerGameText = averageText;
            gRollout.bestPointsPerGameAt = counted;
            setField(24, "@" + platform::numToString(counted));
            setField(22, averageText);
        }
        if (gRollout.worstPointsPerGame > average) {
            gRollout.worstPointsPerGame = average;
            gRollout.worstPointsPerGameText = averageText;
            gRollout.worstPointsPerGameAt = counted;
            setField(23, "@" + platform::numToString(counted));
            setField(21, averageText);
        }
    }
    setField(20, "@" + platform::numToString(counted));
#pragma GCC diagnostic pop

    if (counted > 0) {
        const std::uint64_t now = rolloutMicroseconds();
        // The times are unsigned, so a clock standing at or before the start gives 0 instead of a
        // huge difference.
        const std::uint64_t spent = now > gRollout.clockStart ? now - gRollout.clockStart : 0;
        gRollout.averageMicrosPerGame = static_cast<float>(static_cast<double>(spent) / counted);
        // For example, 40 games in 20 seconds make 500000 microseconds a game; with 1000 asked
        // for, 960 remain and the estimate is 480 seconds, "0:08:00".
        const std::int32_t remaining = gRolloutSetup.games > counted ? gRolloutSetup.games - counted : 0;
        const double seconds = static_cast<double>(gRollout.averageMicrosPerGame) * remaining / 1000000.0;
        // An estimate past the field's range shows the largest one rather than a wrapped one.
        const auto secondsLeft = seconds >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(seconds);
        if (gRollout.shortestSecondsLeft == 0) gRollout.shortestSecondsLeft = secondsLeft;
        // The time shown only goes down: it changes when the estimate is at least one second below
        // the shortest so far. The first estimate sets the mark without being shown, unless it is
        // 0: then the unsigned subtraction wraps to the largest value, the test holds and
        // "0:00:00" appears.
        if (secondsLeft <= gRollout.shortestSecondsLeft - 1u) {
            gRollout.shortestSecondsLeft = secondsLeft;
            setField(92, timeLeftText(secondsLeft));
        }
    }
    selectBoardOutput();
}

// Moves the start to where it would be had play run without a break. With 40 games at 500000
// microseconds, 20 seconds were played; if the clock now reads 100 seconds, the start becomes 80
// and the pause drops out of the average.
void resumeRolloutClock()
{
    const double spent = static_cast<double>(gRollout.averageMicrosPerGame) * rolloutGamesCounted();
    const std::uint64_t now = rolloutMicroseconds();
    const auto played = static_cast<std::uint64_t>(spent);
    // A clock that reads less than the time played would wrap below zero, so the start stays at 0.
    gRollout.clockStart = played < now ? now - played : 0;
}

void toggleRolloutRunning()
{
    // Flipped first; the rest of the method acts on the new state.
    gAutoPlay = isSet(gAutoPlay) ? kFalse : kTrue;
    if (platform::windowExists(kWindow)) platform::setCurrentOutputWindow(kWindow);
    if (!isSet(gAutoPlay)) {
        if (platform::windowExists(kWindow)) {
            platform::setControlTitle(kWindow, rollout::_stopStartButton, "Start");
            platform::enableControl(kWindow, rollout::_printButton);
        }
        // The clock is left alone on a stop, because the restart works out its start anew from the
        // average.
        return;
    }
    if (platform::windowExists(kWindow)) {
        platform::setControlTitle(kWindow, rollout::_stopStartButton, "Stop");
        platform::disableControl(kWindow, rollout::_printButton);
    }
    selectBoardOutput();
    // Stopped and started again before the turn's next step ran: that step goes on, and only it.
    if (!platform::privateEvents().holdsStepOfThisGame()) continueRolloutPlay();
    resumeRolloutClock();
}

void finishRollout()
{
    gAutoPlay = kFalse;
    // Ends the slicing that openRolloutProgressWindow sets up for games not drawn.
    platform::setPrivateEventSlice(0);
    if (platform::windowExists(kWindow)) {
        platform::disableControl(kWindow, rollout::_stopStartButton);
        platform::setControlTitle(kWindow, rollout::_returnButton, "Return");
        platform::enableControl(kWindow, rollout::_printButton);
    }
    selectBoardOutput();
    // Only the speech setting is put back here, ahead of the notice, so that the notice is spoken
    // or not as the user chose.
    gSoundSpeech.speech = gPreRolloutSettings.soundSpeech.speech;
    const bool speak = isSet(gSoundSpeech.speech);
    // The notice is shown although the rollout still counts as running.
    const Flag running = gRolloutRunning;
    gRolloutRunning = kFalse;
    showStatusMessage(messageText(rollout::_finishedMessage), speak);
    gRolloutRunning = running;
    // The beeps stand in for the spoken notice, and a user who turned the sound off hears neither.
    if (!speak && isSet(gPreRolloutSettings.soundSpeech.sound)) {
        auto& h = tools::toolHooks();
        // Three beeps with half a second between them and no pause after the last; either hook may
        // be unset.
        for (int i = 0; i < 3; ++i) {
            if (h.beep) h.beep();
            if (i < 2 && h.pause) h.pause(0.5);
        }
    }
}

bool handleRolloutProgressCommand(int item)
{
    switch (item) {
    case rollout::_stopStartButton:
        // Once all games are played the button does nothing, yet the click still counts as
        // handled.
        if (gRollout.gamesPlayed < gRolloutSetup.games) toggleRolloutRunning();
        return true;
    case rollout::_returnButton:
        if (platform::windowExists(kWindow)) {
            // All three buttons go dead at once, so that no second click arrives while the rollout
            // is ending.
            platform::disableControl(kWindow, rollout::_printButton);
            platform::disableControl(kWindow, rollout::_stopStartButton);
            platform::disableControl(kWindow, rollout::_returnButton);
        }
        gRollout.stopRequested = kTrue;
        // While play runs, only the request is left for it to find. When it is paused or finished
        // there is no running play to notice the request, so the rollout is ended directly.
        if (!isSet(gAutoPlay)) endRollout();
        return true;
    case rollout::_printButton:
        printRolloutResults();
        return true;
    default:
        return false;
    }
}
