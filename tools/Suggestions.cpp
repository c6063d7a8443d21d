/*
 * Shows up to three plays for the roll in one window and acts on the button chosen.
 * displaySuggestionsDialog hands the position to the engine and lists the result, while
 * showTutorReview lists what bestMovesDisplay already holds. Both copy their plays into
 * gShownPlays before buildWindow turns them into rows, and handleSuggestionsCommand later takes
 * the chosen play from that same copy. The row text is made from merged moves, but the stored
 * plays keep their separate steps.
 */
#include "tools/Suggestions.h"

#include <algorithm>

#include "engine/EngineEntry.h"
#include "model/Dice.h"
#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "model/SignedBoard.h"
#include "platform/core/NumberText.h"
#include "platform/core/Random.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Windows.h"
#include "speech/SpeechRecognition.h"
#include "tools/ToolHooks.h"
#include "tools/ToolWindows.h"

namespace {

constexpr int kWindow = suggest::_suggestionsWindow;
constexpr int kRowFont = platform::fontnum::venice;
constexpr int kMoveModel = 2;
constexpr int kSuggestionsModel = 3;
constexpr int kEdge = 10;  // the least room between the window's edge and a text or button

std::string cut15(std::string_view text) { return platform::Str15(text).str(); }

// Used right after "/", "-" and "(", where the leading space numToString gives would split the
// text.
std::string bareDigits(int n) { return std::to_string(n); }

// Suggestions have an OK button alone; a review adds button 2, which takes the move back.
enum class Mode { suggestions, review };

// Texts are measured first and the window is sized and placed from them, then the controls are
// made. Entry 0 of rows is unused, as in the table.
void buildWindow(Mode mode, const SuggestionTable& table, bool shift)
{
    const int margin = mode == Mode::review ? 10 : 12;
    std::string rows[4];
    int widest = 0;
    for (int r = 1; r <= 3; ++r) {
        rows[r] = suggestionRowText(r, table[r]);
        widest = std::max(widest, rows[r].empty() ? 0 : platform::textWidth(rows[r], 0, 12));
    }
    const bool noPlay = !holdsPlay(table[1]);
    // With no play in first place a single message stands in for the list, and widest is measured
    // again for it. A review keeps its rows as they are and leaves out the empty ones.
    if (noPlay && mode == Mode::suggestions) {
        rows[1] = std::string(messageText(21)) + " - " + std::string(messageText(108));
        rows[2].clear();
        rows[3].clear();
        widest = platform::textWidth(rows[1], 0, 12);
    }
    const std::string ok(messageText(33));
    const std::string back(messageText(344));
    const int reviewButton = std::max(std::max(platform::textWidth(back, 0, 12), platform::textWidth(ok, 0, 12)) + 23, 61);
    // This ends in two carriage returns, so only the part before the first one is measured for the
    // width.
    const std::string header = suggestionHeaderText(gDice[0].value, gDice[1].value);
    // A widest row of 100 gives 100 + 12 + 50 = 162 for suggestions and is raised to 180; one of
    // 200 gives 262.
    int w = std::max(widest + margin + 50, 180);
    // Longer words of other languages widen the window, so the lines above the list and the review's two
    // buttons, 22 apart around the middle, stay whole inside it.
    w = std::max({w, platform::textWidth(header.substr(0, header.find('\r')), kRowFont, 14) + 2 * kEdge,
                  platform::textWidth(messageText(342), kRowFont, 11) + 2 * kEdge});
    // Buttons at their least width of 61 need 2 * (61 + 11 + 10) = 164, so this matters only once
    // a button is wider than 69.
    if (mode == Mode::review) w = std::max(w, 2 * (reviewButton + 11 + kEdge));
    const int h = 3 * 25 + 85;

    // The window is centred over the board's content; with no board window it goes to 0, 0.
    int windowLeft = 0;
    int windowTop = 0;
    if (platform::windowExists(platform::windownum::board)) {
        const platform::Box board = platform::windowContentBox(platform::windownum::board);
        windowLeft = board.left + (board.width - w) / 2;
        windowTop = board.top + (board.height - h) / 2;
    }
    std::string title(messageText(6));
    if (shift) {
        // Personality 4 gets no suffix: the one drawn for it is known only to
        // displaySuggestionsDialog.
        switch (gRules.personality) {
        case 1: title += "-C"; break;
        case 2: title += "-N"; break;
        case 3: title += "-A"; break;
        default: break;
        }
    }
    using namespace platform;
    if (windowExists(kWindow)) closeWindow(kWindow);
    createWindow(kWindow, WindowClass::movableModal, title, Extent(w, h), WindowPlacement::at({windowLeft, windowTop}));
    setWindowOpacity(kWindow, 0.8);
    if (mode == Mode::review) {
        const int bw = reviewButton;
        createPushButton(kWindow, 1, platform::Box(w / 2 + 11, h - 30, bw, 20), ok);
        createPushButton(kWindow, 2, platform::Box(w / 2 - 11 - bw, h - 30, bw, 20), back);
        setToolButtonsLive(kTrue, kTrue);
    } else {
        const int bw = textWidth(ok, 0, 12) + 35;
        createPushButton(kWindow, 1, platform::Box((w - bw) / 2, h - 30, bw, 20), ok);
        setToolButtonsLive(kTrue, kFalse);
    }
    setDefaultButton(kWindow, 1);
    const TextStyle headerStyle{kRowFont, 14, false, Justification::centre};
    const TextStyle noteStyle{kRowFont, 11, false, Justification::centre};
    createStaticText(kWindow, 10, platform::Box(0, 6, w, 20), header, headerStyle);
    createStaticText(kWindow, 11, platform::Box(0, 29, w, 20), messageText(342), noteStyle);
    if (noPlay && mode == Mode::suggestions) {
        const int left = (w - widest) / 2;
        // The box runs on to the right edge and down to just above the button, leaving the message
        // room beyond its measured width.
        createStaticText(kWindow, 12, platform::Box(left, 48, w - left, h - 35 - 48), rows[1],
                         TextStyle{kRowFont, 12, false, Justification::left});
    } else {
        const int bw = widest + margin;
        int top = 48;
        for (int r = 1; r <= 3; ++r) {
            if (rows[r].empty()) continue;
            // The id follows the place in the table, not the position on screen, because the
            // command handler works the place out from it. An empty row takes up no height but
            // keeps its id.
            const int id = suggest::_pickMove1 + r - 1;
            createBevelButton(kWindow, id, platform::Box((w - bw) / 2, top, bw, 20), rows[r]);
            setControlStyle(kWindow, id,
                            mode == Mode::review ? TextStyle{0, 12, false, Justification::centre}
                                                 : TextStyle{kRowFont, 12, false, Justification::centre});
            top += 27;
        }
    }
    showWindow(kWindow);
    selectWindow(kWindow);
}

void copyTable(const BestMoveTable& from, SuggestionTable& to)
{
    // The engine's tables count from 0 and the shown list from 1.
    for (int r = 1; r <= 3; ++r) to[r] = from[r - 1];
}

void useLanguageModel(int slot) { installLanguageModelSlot(slot); }

// The plays the open window lists: its buttons, keys and spoken commands play these, whichever of the
// engine's tables they came from.
SuggestionTable gShownPlays;

} // namespace

// Looks only at later steps, so the steps must be in playing order. With 13/10, 10/7 the first
// becomes 13/7 and the second is marked 99. As toPoint moves on with each step taken in, 24/21,
// 21/18, 18/15, 15/12 folds into 24/12 in one pass.
void mergeMoveChains(BestMoveRec& entry)
{
    const int n = std::clamp<int>(entry.diceUsed, 0, 4);
    for (int j = 1; j <= n - 1; ++j) {
        BestMoveStepRec& mj = entry.steps[j];
        // A step that hits is left alone, so 13/10*, 10/7 stays two moves and the star remains at
        // the point where the hit took place.
        if (mj.fromPoint == suggest::_folded || mj.hit != 0) continue;
        for (int k = j + 1; k <= n; ++k) {
            BestMoveStepRec& mk = entry.steps[k];
            if (mk.fromPoint == mj.toPoint) {
                mj.toPoint = mk.toPoint;
                mj.hit = mk.hit;
                mk.fromPoint = suggest::_folded;
                mk.toPoint = suggest::_folded;
                // The move now ends on a hit, and joining more steps to it would hide where that
                // was.
                if (mj.hit != 0) break;
            }
        }
    }
}

// The entry is taken by value: merging overwrites steps, and the caller's table must keep them
// whole for the play to be carried out.
std::string suggestionRowText(int place, BestMoveRec entry)
{
    const int n = std::clamp<int>(entry.diceUsed, 0, 4);
    if (n == 0) return "";
    mergeMoveChains(entry);
    std::string row = platform::numToString(place) + ": ";
    int j = 1;
    while (j <= n) {
        const BestMoveStepRec& mj = entry.steps[j];
        if (mj.fromPoint == suggest::_folded) {
            ++j;
            continue;
        }
        // Points 25, 26 and 27 are written as words from the message table; the last two share one
        // word.
        const std::string from = mj.fromPoint == 25 ? cut15(messageText(106)) : platform::numToString(mj.fromPoint);
        const std::string to = (mj.toPoint == 26 || mj.toPoint == 27) ? cut15(messageText(107)) : bareDigits(mj.toPoint);
        row += from + "/" + to;
        // Equal neighbours become one move with a count. A double 3 played 13/10, 13/10, 10/7,
        // 10/7 merges to two 13/7 moves and two folded steps, and is shown as 13/7(2).
        int k = j;
        while (k < n && entry.steps[k + 1].fromPoint == mj.fromPoint && entry.steps[k + 1].toPoint == mj.toPoint) ++k;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"  // GCC 12 at -O3 reports a false overlap in std::string's "literal" + string
        if (k > j) row += "(" + bareDigits(k - j + 1) + ")";
#pragma GCC diagnostic pop
        bool hit = false;
        // One hit anywhere in the group stars the whole group once.
        for (int m = j; m <= k; ++m) hit = hit || entry.steps[m].hit != 0;
        if (hit) row += "*";
        row += "  ";
        j = k + 1;
    }
    return row;
}

std::string suggestionHeaderText(int die1, int die2)
{
    return std::string(messageText(105)) + ":" + platform::numToString(die1) + "-" + bareDigits(die2) + "\r\r";
}

void displaySuggestionsDialog()
{
    // Once the window is the active dialog, asking again does nothing.
    if (services::activeDialog() != 1) return;
    services::setActiveDialog(kWindow);
    const int side = gGame.sideToMove;
    // Turns the board rows round for the engine; convertBoardRowsForPlayer below undoes it with
    // the same side. A return added between the two would leave the board in the engine's form.
    convertBoardRowsForEngine(side, 0);
    gEngineState.die1 = gDice[0].value;
    gEngineState.die2 = gDice[1].value;
    gEngineState.cubeValue = gCube.value;
    gEngineState.cubeOwner = gCube.owner;
    auto& firstMove = tools::toolHooks().firstMoveOfGame;
    // Without the hook, a turn index of 0 or 1 counts as the first move. The command key then
    // overrides either answer.
    gEngineState.firstMove = (firstMove ? firstMove() : gGame.turnIndex <= 1) ? -1 : 0;
    if (isModifierKeyDown(services::Modifier::command)) gEngineState.firstMove = 0;
    const bool shift = isModifierKeyDown(services::Modifier::shift);
    // Shift asks for the play of the personality and skill set in the rules; otherwise fixed
    // values are used. Personality 4 is drawn anew from 1 to 3 on each request, in a local copy,
    // so the setting itself stays 4.
    if (shift) {
        std::int16_t personality = gRules.personality;
        if (personality == 4) personality = static_cast<std::int16_t>(platform::randomInRange(1, 3));
        makeComputerDecision(engine::_engineMove, gEngineInputBoard, gEngineState, 0, 255, gRules.skillLevel,
                             personality);
    } else {
        makeComputerDecision(engine::_engineMove, gEngineInputBoard, gEngineState, 0, 255, 5, 2);
    }
    // The table read here has to match the branch taken above.
    copyTable(shift ? bestMoves : bestMovesDisplay, gShownPlays);
    buildWindow(Mode::suggestions, gShownPlays, shift);
    convertBoardRowsForPlayer(side, 0);
    platform::setProgramCursor(QCursor(Qt::ArrowCursor));
    services::disableMenus();
    useLanguageModel(kSuggestionsModel);
}

void showTutorReview()
{
    if (services::activeDialog() != 1) return;
    services::setActiveDialog(kWindow);
    // No engine call is made here, so bestMovesDisplay must already hold the plays for this move.
    copyTable(bestMovesDisplay, gShownPlays);
    buildWindow(Mode::review, gShownPlays, isModifierKeyDown(services::Modifier::shift));
    platform::setProgramCursor(QCursor(Qt::ArrowCursor));
    services::disableMenus();
    // Tells the handler's OK that it is accepting a finished move, not just closing a list.
    gTutor.reviewShown = kTrue;
    if (auto& h = tools::toolHooks().markMovePendingConfirmation) h();
    useLanguageModel(kSuggestionsModel);
}

bool handleSuggestionsCommand(int item)
{
    auto& h = tools::toolHooks();
    if (item == 1) {
        closeToolWindow(kWindow);
        if (isSet(gTutor.reviewShown) && h.madeGoodMove) h.madeGoodMove();
        useLanguageModel(kMoveModel);
        if (isModifierKeyDown(services::Modifier::shift) && h.printBestMoves) h.printBestMoves();
        return true;
    }
    if (item == 2) {
        closeToolWindow(kWindow);
        if (h.undoAllMoves) h.undoAllMoves();
        gTutor.reviewShown = kFalse;
        return true;
    }
    if (item >= suggest::_pickMove1 && item <= suggest::_pickMove1 + 2) {
        closeToolWindow(kWindow);
        // Item 114 gives place 2. The play is copied out, so it stays the same even if gShownPlays
        // is filled again while it is being carried out.
        const BestMoveRec play = gShownPlays[item - suggest::_pickMove1 + 1];
        if (h.playSuggestedMove) h.playSuggestedMove(play);
        return true;
    }
    return false;
}
