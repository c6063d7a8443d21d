/*
 * Builds the statistics windows and the dice-roll window and answers their buttons. Each
 * statistics dialog passes a Member record and a title to buildStatsWindow, which picks rows from
 * kRows and reads the counters once, while the window is being made. Commands come back through
 * handleStatsCommand: Reset in the totals window zeroes the shown values and marks gRunningStats,
 * and the mark then waits for OK or Cancel. The dice window works from gDiceRollCounts instead,
 * summed by rollSums for the grid and again for each summary line.
 */
#include "tools/StatsWindows.h"

#include <algorithm>
#include <vector>

#include "model/DiceTable.h"
#include "model/MatchState.h"
#include "model/MessageTable.h"
#include "model/Players.h"
#include "model/Services.h"
#include "model/Stats.h"
#include "platform/core/NumberText.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Windows.h"
#include "speech/SpeechRecognition.h"
#include "tools/ToolHooks.h"
#include "tools/ToolWindows.h"

namespace {

// Ties a counter to the message that names it and to the id of its label text; the ids of its
// values come from statValueId.
struct Row {
    int counter;
    int label;
    int labelId;
};

// Display order: the accepted row stands above the declined row and carries the ids 24, 45, 46.
const Row kRows[] = {{0, 35, 16},  {1, 36, 17},  {2, 255, 18}, {3, 90, 19},  {4, 91, 20}, {5, 224, 21},
                     {6, 324, 22}, {7, 226, 24}, {8, 225, 23}, {9, 37, 25}, {10, 38, 26}, {11, 39, 28}};

// What sets one statistics window apart. The dialogs below fill it by position, so a new or moved
// field has to be matched in all four of them.
struct Member {
    int window;
    const StatsRec* set;
    bool matchesRow;
    bool diceRowsOnly;
    int height;
    int labelX;
    int firstY;
    int spacing;
    int columnWidth;
};

void setPrevious(int window)
{
    // Calling an empty std::function throws, so the hook is tested first.
    if (auto& h = tools::toolHooks().setPreviousDialog) h(window);
}

// The labels are measured before anything is created, because the widest one decides the window's
// width and, through it, where columns and buttons stand. The window becomes the active dialog
// only once its controls exist.
void buildStatsWindow(const Member& m, const std::string& title)
{
    using namespace platform;
    std::vector<const Row*> rows;
    for (const Row& r : kRows) {
        if (m.diceRowsOnly && r.counter != 9 && r.counter != 10) continue;
        if (!m.matchesRow && r.counter == 2) continue;
        rows.push_back(&r);
    }
    int widest = 0;
    for (const Row* r : rows) widest = std::max(widest, textWidth(messageText(r->label), 0, 12));
    const int labelWidth = widest + 3;
    const bool total = m.window == statswin::_totalStatsWindow;
    // With a widest label of 100, labelWidth is 103: the totals window is 103 + 258 = 361 wide,
    // the others 103 + 15 + 218 + 20 = 356.
    const int width = labelWidth + (total ? 258 : 15 + 2 * m.columnWidth + 20);
    // Read now, because setActiveDialog below puts this window in its place.
    const int previous = services::activeDialog();
    // A window of this number that is still open is closed and built again, so it shows the
    // present counters.
    if (windowExists(m.window)) closeWindow(m.window);
    createWindow(m.window, WindowClass::movableModal, title, platform::Extent(width, m.height));
    const std::string ok(messageText(33));
    if (total) {
        const std::string cancel(messageText(54));
        // Both buttons take the width of the longer word, so they stay equal whatever the
        // language.
        const int bw = std::max(textWidth(ok, 0, 12), textWidth(cancel, 0, 12)) + 28;
        createPushButton(m.window, 1, platform::Box(width - 20 - bw, m.height - 30, bw, 20), ok);
        createPushButton(m.window, 2, platform::Box(width - 40 - 2 * bw, m.height - 30, bw, 20), cancel);
        const std::string reset(messageText(102));
        createPushButton(m.window, statswin::_resetButton, platform::Box(20, m.height - 30, textWidth(reset, 0, 12) + 28, 20),
                         reset);
    } else {
        const int bw = textWidth(ok, 0, 12) + 28;
        createPushButton(m.window, 1, platform::Box((width - bw) / 2, m.height - 30, bw, 20), ok);
    }
    setDefaultButton(m.window, 1);
    const int firstColumn = m.labelX + labelWidth + (m.window == statswin::_gameStatsWindow ? 2 : 1);
    // The game window leaves 3 between its 109-wide columns; in the other windows the columns
    // touch.
    const int step = m.window == statswin::_gameStatsWindow ? 112 : m.columnWidth;
    const TextStyle centred{0, 12, false, Justification::centre};
    createStaticText(m.window, 14, platform::Box(firstColumn, 7, m.columnWidth, 19), gPlayers[0].name.view(), centred.elided());
    createStaticText(m.window, 15, platform::Box(firstColumn + step, 7, m.columnWidth, 19), gPlayers[1].name.view(),
                     centred.elided());
    // Rows, spacing and height have to agree. The session window's 11 rows start at 28 and stand
    // 22 apart, so the last begins at 248 and its values end at 267, just above the button at 270.
    int y = m.firstY;
    for (const Row* r : rows) {
        createStaticText(m.window, r->labelId, platform::Box(m.labelX, y, labelWidth, 16), messageText(r->label));
        // The result is dereferenced unchecked, so each counter in kRows must be one that
        // statCounter has a pair for.
        const StatPair& pair = *statCounter(*m.set, r->counter);
        const int id = statValueId(r->counter);
        createStaticText(m.window, id, platform::Box(firstColumn, y, m.columnWidth, 19), platform::numToString(pair[0]), centred);
        createStaticText(m.window, id + 1, platform::Box(firstColumn + step, y, m.columnWidth, 19),
                         platform::numToString(pair[1]), centred);
        y += m.spacing;
    }
    showWindow(m.window);
    selectWindow(m.window);
    // Of these four windows only the totals window has a button 2 for Escape to flash.
    setToolButtonsLive(kTrue, total ? kTrue : kFalse);
    services::disableMenus();
    // The game window leaves the remembered dialog as it was.
    if (m.window != statswin::_gameStatsWindow) setPrevious(previous);
    services::setActiveDialog(m.window);
}

} // namespace

// Counter 3 gives 35 for player 0, and so 36 for player 1. Counters 7 and 8 trade the ids the
// formula would give them (43 and 45), and 11 takes 53 instead of 51. The window builder and Reset
// both find the values through this mapping, so the pairs must not overlap each other or the label
// ids 16 to 28.
int statValueId(int counter)
{
    switch (counter) {
    case 7: return 45;
    case 8: return 43;
    case 11: return 53;
    default: return 29 + 2 * counter;
    }
}

void totalStatsDialog()
{
    buildStatsWindow({statswin::_totalStatsWindow, &gRunningStats, true, false, 325, 15, 25, 22, 115},
                     std::string(messageText(101)));
    // A mark left from an earlier showing must not carry over to this window's OK.
    gRunningStats.resetPending = kFalse;
}

void sessionStatsDialog()
{
    const int title = gPlayType == play::_matchPlay ? 296 : 34;
    buildStatsWindow({statswin::_sessionStatsWindow, &gSessionStats, false, false, 300, 20, 28, 22, 109},
                     std::string(messageText(title)));
    installLanguageModelSlot(srmodel::_simpleDialogModel);
}

void gameStatsDialog()
{
    buildStatsWindow({statswin::_gameStatsWindow, &gGameStats, false, true, 147, 20, 42, 26, 109},
                     std::string(messageText(40)));
}

void rolloutStatsDialog()
{
    buildStatsWindow({statswin::_rolloutStatsWindow, &gRolloutStats, false, false, 300, 20, 28, 22, 109},
                     std::string(messageText(372)));
    installLanguageModelSlot(srmodel::_simpleDialogModel);
}

namespace {
// Back on the end-of-game window, its spoken commands are heard again, whichever way this one closed.
void restoreEndGameModel()
{
    // Without the hook the answer is 1, which is not the end-of-game window, so the model stays as
    // it is.
    const int previous = tools::toolHooks().previousDialog ? tools::toolHooks().previousDialog() : 1;
    if (previous == statswin::_endGameWindow) installLanguageModelSlot(srmodel::_endGameModel);
}
} // namespace

bool handleStatsCommand(int window, int item)
{
    switch (item) {
    case 1: {
        // The previous dialog is asked for while this window is still open, before closing can
        // change the answer.
        restoreEndGameModel();
        applyPendingStatsReset();
        closeToolWindow(window);
        return true;
    }
    case statswin::_resetButton:
        // The other statistics windows have no Reset button, so item 59 is refused there.
        if (window != statswin::_totalStatsWindow) return false;
        clearStatsDialogFields();
        // Without the dialog frame's field service the zeros are shown here.
        for (int k = 0; k < stats::_counterCount; ++k) {
            // Counters without a control in the window are passed over.
            const int id = statValueId(k);
            for (int v : {id, id + 1})
                if (platform::controlExists(window, v)) platform::setControlText(window, v, platform::numToString(0));
        }
        gRunningStats.resetPending = kTrue;
        return true;
    case 2:
        restoreEndGameModel();
        dropPendingStatsReset();
        closeToolWindow(window);
        return true;
    default:
        return false;
    }
}

namespace {

constexpr int kDiceWindow = statswin::_diceRollsWindow;

// Index 0 of both dimensions stays unused, so the faces 1 to 6 serve as indexes directly.
struct RollSums {
    long long cell[7][7] = {};
    long long total = 0;
    long long doubles = 0;
    long long pips = 0;
};

RollSums rollSums(int player)
{
    RollSums s;
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) {
            const long long c = gDiceRollCounts[player][i][j];
            s.cell[i][j] = c;
            s.total += c;
            // A double is played twice over, so its pips count twice: 3-1 is worth 4, but 2-2 is
            // worth 8. Over the 36 possible rolls that makes 210 + 84 = 294 pips, or 8.17 a roll,
            // the expected figure averageLineText quotes.
            s.pips += c * (i + j) * (i == j ? 2 : 1);
            if (i == j) s.doubles += c;
        }
    return s;
}

} // namespace

// With no rolls recorded both quotients show 0 rather than a number divided by zero.
std::string doublesLineText(int player)
{
    const RollSums s = rollSums(player);
    // The cast comes before the division, which would otherwise drop the fraction: 1 double in 3
    // rolls gives 33.3, not 0.
    const double share = s.total > 0 ? static_cast<double>(s.doubles) / s.total * 100.0 : 0.0;
    return platform::Str63(platform::formatPicture(share, "##.#") + "% of the dice rolls were doubles - 16.7% (1/6) is expected").str();
}

std::string averageLineText(int player)
{
    const RollSums s = rollSums(player);
    // One 3-1 and one 2-2 make 12 pips over 2 rolls, an average of 6.
    const double average = s.total > 0 ? static_cast<double>(s.pips) / s.total : 0.0;
    return platform::Str63(" The average roll was" + platform::formatPicture(average, "##.##") + " - 8.17 is expected").str();
}

void diceRollsDialog(int player)
{
    using namespace platform;
    // The player indexes gDiceRollCounts, so any other number ends the call before the table is
    // read.
    if (player != 0 && player != 1) return;
    const RollSums s = rollSums(player);
    const std::string title = std::string(messageText(92)) + "-" + std::string(messageText(player == 0 ? 27 : 28));
    if (windowExists(kDiceWindow)) closeWindow(kDiceWindow);
    createWindow(kDiceWindow, WindowClass::movableModal, title, platform::Extent(490, 430));
    const std::string ok(messageText(33));
    const int bw = textWidth(ok, 0, 12) + 28;
    createPushButton(kDiceWindow, 1, platform::Box((490 - bw) / 2, 430 - 30, bw, 20), ok);
    setDefaultButton(kDiceWindow, 1);
    const TextStyle boldLeft{0, 12, true, Justification::left};
    const TextStyle boldCentre{0, 12, true, Justification::centre};
    const TextStyle small{0, 10, false, Justification::centre};
    const TextStyle smallLeft{0, 10, false, Justification::left};
    auto num = [](long long n) { return numToString(n); };
    createStaticText(kDiceWindow, 99, platform::Box(9, 9, 50, 19), messageText(93), boldLeft);
    for (int n = 1; n <= 6; ++n)
        createStaticText(kDiceWindow, 3 + n, platform::Box(63 + 61 * (n - 1), 9, 40, 19), num(n), boldCentre);
    createStaticText(kDiceWindow, 100, platform::Box(435, 9, 50, 19), "Total", boldCentre);
    for (int n = 1; n <= 6; ++n)
        createStaticText(kDiceWindow, 9 + n, platform::Box(8, 33 + 22 * (n - 1), 20, 19), num(n), boldCentre);
    createStaticText(kDiceWindow, 98, platform::Box(5, 170, 50, 19), "Total", boldLeft);
    // row[i] sums a line of the grid across and column[j] sums one downwards; both add up to
    // s.total.
    long long row[7] = {}, column[7] = {};
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) {
            row[i] += s.cell[i][j];
            column[j] += s.cell[i][j];
        }
    // These boxes are 55 wide where the cells above are 40. They start 8 further left, so the
    // centres still line up to within a pixel.
    for (int j = 1; j <= 6; ++j)
        createStaticText(kDiceWindow, 100 + j, platform::Box(56 + 61 * (j - 1), 170, 55, 19), num(column[j]), small);
    createStaticText(kDiceWindow, 199, platform::Box(430, 170, 55, 19), num(s.total), small);
    for (int i = 1; i <= 6; ++i)
        createStaticText(kDiceWindow, 200 + i, platform::Box(430, 35 + 22 * (i - 1), 55, 19), num(row[i]), small);
    // The cell ids run from 16 for 1-1 to 51 for 6-6, following straight on from the row headings
    // 10 to 15.
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j)
            createStaticText(kDiceWindow, 9 + 6 * i + j, platform::Box(64 + 61 * (j - 1), 35 + 22 * (i - 1), 40, 19),
                             num(s.cell[i][j]), small);
    for (int k = 1; k <= 6; ++k) {
        const int y = 200 + 22 * (k - 1);
        createStaticText(kDiceWindow, 306 + k, platform::Box(8, y, 30, 19), num(k) + "s", boldLeft);
        // Counts dice, not rolls: a double lies in both its row and its column and so adds two.
        // One 3-3 and one 3-5 give row[3] = 2 and column[3] = 1, which is three 3s.
        createStaticText(kDiceWindow, 406 + k, platform::Box(50, y, 60, 19), num(row[k] + column[k]), smallLeft);
        createStaticText(kDiceWindow, 606 + k, platform::Box(135, y, 100, 19), "double" + num(k) + "s", boldLeft);
        createStaticText(kDiceWindow, 706 + k, platform::Box(225, y, 60, 19), num(s.cell[k][k]), smallLeft);
    }
    createStaticText(kDiceWindow, 720, platform::Box(5, 337, 480, 19), doublesLineText(player), boldLeft);
    createStaticText(kDiceWindow, 721, platform::Box(5, 359, 480, 19), averageLineText(player), boldLeft);
    showWindow(kDiceWindow);
    selectWindow(kDiceWindow);
    setToolButtonsLive(kTrue, kFalse);
    services::disableMenus();
    services::setActiveDialog(kDiceWindow);
}

bool handleDiceRollsCommand(int item)
{
    if (item == 1) closeToolWindow(kDiceWindow);
    return true;
}
