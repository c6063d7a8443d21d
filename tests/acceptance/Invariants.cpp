/*
 * Each check sets one part of the program's state (men, records, dice, buttons, texts, focus)
 * against another account of the same thing, such as the widgets, the pixels or a figure worked
 * out afresh here. It returns one sentence for each disagreement and an empty list when there is
 * none. The checks leave early in states where the two accounts need not agree, such as a running
 * rollout, men in hand or set-up mode. They work on the program's globals; rollsLeftOf borrows
 * gSignedBoard and puts it back. Only statusFaults and frontWindowTextFaults remember anything
 * between calls, in the Watch the caller passes, so they need the same Watch each time.
 */
#include "tests/acceptance/Invariants.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "analysis/PipCount.h"
#include "board/BoardDrawing.h"
#include "board/BoardGeometry.h"
#include "board/BoardImageSet.h"
#include "board/BoardMouse.h"
#include "board/BoardWindow.h"
#include "board/ScoreDrawer.h"
#include "dialogs/DialogFrame.h"
#include "engine/RemainingRolls.h"
#include "flow/ButtonCode.h"
#include "flow/BoardControls.h"
#include "flow/CubeCode.h"
#include "flow/FlowRecords.h"
#include "model/EndOfGame.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/MessageTable.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "model/SignedBoard.h"
#include "model/Stats.h"
#include "platform/core/NumberText.h"
#include "platform/core/PrivateEvents.h"
#include "platform/gui/Controls.h"
#include "platform/gui/EventPump.h"
#include "platform/gui/Menus.h"
#include "platform/gui/OffscreenQt.h"
#include "platform/gui/Windows.h"
#include "tests/support/BoardInput.h"
#include "tests/support/PlayInvariants.h"
#include "tests/support/TextFit.h"

#include <QAbstractButton>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace acceptance {

namespace {

constexpr int kBoard = 1;
constexpr int kDrawer = 6;

std::string msg(int n) { return std::string(messageText(n)); }

bool humanToMove() { return gPlayers[gGame.sideToMove].kind == players::_human; }

// Asks about the open turn only: diceMovesUsed counts its dice, so one used die is enough to
// change which buttons buttonFaults expects.
bool dieUsedThisTurn() { return gTurns[gGame.turnIndex].diceMovesUsed > 0; }

// The roll on the board has been played as far as it must be.
bool rollPlayedOut() { return gPipsMovedThisTurn >= gMustUsePips || gPoints[26].count == 15; }

// The rectangle of a widget in the content of the numbered window that holds it.
QRect placeInWindow(const QWidget* w, int window)
{
    const QWidget* content = platform::windowContent(window);
    // With no window or no widget the result is an empty rectangle, which expectUsable reports as
    // such. Everything else comes out in the content's own coordinates, so rectangles of one
    // window can be compared with each other.
    if (!content || !w) return {};
    return QRect(w->mapTo(content, QPoint(0, 0)), w->size());
}

// A control said to be shown: it exists, is visible, usable as stated, not empty and inside its window.
void expectUsable(std::vector<std::string>& faults, int window, int id, const char* name, bool enabled = true)
{
    const std::string what = std::string(name) + " (control " + std::to_string(id) + " of window " +
                             std::to_string(window) + ")";
    QWidget* w = platform::controlWidget(window, id);
    // A missing or hidden control gives one fault and ends the check, since everything below needs
    // a widget that is there to be seen.
    if (!w) {
        faults.push_back(what + " does not exist");
        return;
    }
    if (!w->isVisible()) {
        faults.push_back(what + " is not visible");
        return;
    }
    // This works both ways: with enabled false, a control that can be used is the fault.
    if (w->isEnabled() != enabled) faults.push_back(what + (enabled ? " is disabled" : " is enabled"));
    const QRect r = placeInWindow(w, window);
    const QWidget* content = platform::windowContent(window);
    // Emptiness is tested first so that an empty rectangle gives one fault, not a second one about
    // lying outside the window.
    if (r.isEmpty()) faults.push_back(what + " has an empty rectangle");
    else if (content && !content->rect().contains(r))
        faults.push_back(what + " lies outside its window: " + std::to_string(r.x()) + "," + std::to_string(r.y()) +
                         " " + std::to_string(r.width()) + "x" + std::to_string(r.height()));
    // Only buttons need a title; the drawer's name and score texts pass through here too and fail
    // the cast. Blanks alone count as no title.
    if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->text().trimmed().isEmpty())
        faults.push_back(what + " has no title");
}

std::string placeName(int place)
{
    switch (place) {
    case 26: return "tray 26";
    case 27: return "tray 27";
    default: return "place " + std::to_string(place);
    }
}

// The two rectangle types end differently: a BoardRect's right and bottom lie one past its last
// pixel, while QRect::right() and bottom() are the last pixel itself, hence the + 1. Rectangles
// that merely touch do not overlap: a BoardRect from 10 to 20 and a QRect starting at 20 fail on
// 20 < 20.
bool overlaps(const BoardRect& r, const QRect& q)
{
    return r.left < q.right() + 1 && q.left() < r.right && r.top < q.bottom() + 1 && q.top() < r.bottom;
}

// What a differing area of the board covers, for the failure message.
std::string whatLiesIn(const QRect& area)
{
    std::vector<std::string> names;
    for (int p = 0; p <= 25; ++p)
        if (overlaps(gPointRects[p], area)) names.push_back(placeName(p));
    // Trays and dice have a rectangle for each direction of play, so only those of the direction
    // now in use are asked. Index 1 stands for playDirection 1 and index 0 for any other value.
    for (int t = 0; t <= 1; ++t)
        if (overlaps(gTrayRects[t][gMoving.playDirection == 1 ? 1 : 0], area)) names.push_back(placeName(26 + t));
    for (int row = 0; row <= 1; ++row)
        for (int d = 0; d <= 1; ++d)
            if (overlaps(gDieRects[gMoving.playDirection == 1 ? 1 : 0][row][d], area))
                names.push_back("die " + std::to_string(d) + " of row " + std::to_string(row));
    if (overlaps(cubePlace(), area)) names.push_back("the cube");
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    // An area that touches none of the places, trays, dice or cube is put down to the frame, so
    // the message has something to say for every area.
    return text.empty() ? "the board's frame" : text;
}

// Whether the moves from `next` on can each take unused dice of their own: a man moved the sum of the
// dice it took (a click can take it by several), or borne off by less than their sum but not by less
// than all of them but one.
bool diceCarry(const std::vector<std::pair<int, bool>>& moves, std::size_t next, const std::vector<int>& dice,
               std::vector<bool> used)
{
    // Every move has found its dice. Dice left over are no fault here, as a turn may end with some
    // unplayed.
    if (next == moves.size()) return true;
    const auto [distance, off] = moves[next];
    const std::size_t n = dice.size();
    // Each bit of subset picks one die, and counting from 1 leaves out the empty choice, since a
    // move must cost at least one die. Four dice give 15 choices; with no dice the loop does not
    // run and the move fails.
    for (unsigned subset = 1; subset < (1u << n); ++subset) {
        // 7 is above any die, so the first die picked replaces it.
        int sum = 0, smallest = 7;
        bool free = true;
        for (std::size_t d = 0; d < n; ++d)
            if (subset & (1u << d)) {
                free = free && !used[d];
                sum += dice[d];
                smallest = std::min(smallest, dice[d]);
            }
        // The second half is for bearing off with more than is needed, where every die picked must
        // still be necessary. A man 3 pips from off on 6-2 may take the 6 (6 > 3 and 6 - 6 < 3),
        // but not both dice, since 8 - 2 = 6 is not below 3. A man 5 away on 4-2 needs both: 6 > 5
        // and 6 - 2 = 4 < 5.
        if (!free || !(sum == distance || (off && sum > distance && sum - smallest < distance))) continue;
        std::vector<bool> taken = used;
        for (std::size_t d = 0; d < n; ++d)
            if (subset & (1u << d)) taken[d] = true;
        // A choice that leaves a later move without dice is dropped and the next one tried.
        // Bearing off from 2 and then from 4 on 5-3, the first man tries the 5, which leaves a 3
        // for the man on 4 and fails; then he takes the 3 and the 5 carries the other. Marking a
        // copy of used keeps the failed try from spoiling the next.
        if (diceCarry(moves, next + 1, dice, taken)) return true;
    }
    return false;
}

// The pips a side still has to go, counted from the places by its direction of play, the bar 25 away.
int pipsOf(int side)
{
    // The sum stops at place 25, so men in the trays cost nothing. Two men on 24 make 48 pips for
    // a side whose numbers fall and 2 for one whose numbers rise.
    int pips = 0;
    for (int p = 0; p <= 25; ++p)
        if (gPoints[p].count > 0 && gPoints[p].owner == side)
            pips += gPoints[p].count * (gPlayers[side].direction == 1 ? 25 - p : p);
    return pips;
}

// The rolls a side still needs, from the board built for that side as its mover sees it.
float rollsLeftOf(int side)
{
    // The conversion writes into the program's own gSignedBoard, so the board is copied first and
    // put back afterwards. Without that, asking for this figure would change the state under test.
    const SignedBoard kept = gSignedBoard;
    convertBoardRowsForPlayer(side, gPlayers[side].direction);
    std::array<float, 2> rolls{};
    computeRemainingRolls(gSignedBoard, rolls);
    gSignedBoard = kept;
    return rolls[0];
}

// The two sides' values under their labels, side 1 first, as the information lines put them.
std::string bothSides(const std::string& side1, const std::string& side0)
{
    // statusFaults compares the result with the status line character for character, so the order,
    // the two blanks between the sides and the choice of labels all matter. Two humans are called
    // by their names, otherwise messages 82 and 83 serve.
    const bool named = isSet(gGame.twoHumans);
    const std::string label1 = named ? gPlayers[1].name.str() : msg(82);
    const std::string label0 = named ? gPlayers[0].name.str() : msg(83);
    return label1 + " " + side1 + "  " + label0 + " " + side0;
}

} // namespace

// Follows the men from both ends: each place lists the men standing on it, and each man listed
// must name that place and that side as his own. A man listed on two places is therefore caught on
// at least one of them, even when the totals still come to 15.
std::vector<std::string> menFaults()
{
    std::vector<std::string> faults;
    int men[2] = {0, 0};
    for (int p = 0; p <= 29; ++p) {
        const PointRec& point = gPoints[p];
        if (point.count == 0) continue;
        // The owner is used as an index into men just below, so a place with any other owner is
        // reported and left out of the totals. Empty places were passed over before this, whatever
        // owner they hold.
        if (point.owner != 0 && point.owner != 1) {
            faults.push_back(placeName(p) + " holds men of no side");
            continue;
        }
        men[point.owner] += point.count;
        // Slots are counted from 1, so a place with three men uses slots 1 to 3.
        for (int s = 1; s <= point.count; ++s) {
            const int id = point.slots[s];
            // The range of the id is tested first, and the short circuit keeps a bad id from being
            // used to index gPieces.
            if (id < 1 || id > 30 || gPieces[id].place != p || gPieces[id].side != point.owner)
                faults.push_back("man " + std::to_string(id) + " is counted on " + placeName(p) + " but stands elsewhere");
        }
    }
    // While a position is being set up the sides need not have fifteen men each, so the totals are
    // judged only outside that mode.
    if (!isSet(gBoardSetupMode) && (men[0] != 15 || men[1] != 15))
        faults.push_back("the sides have " + std::to_string(men[0]) + " and " + std::to_string(men[1]) + " men");
    if (gMenInHand != 0) faults.push_back(std::to_string(gMenInHand) + " men still in hand");
    return faults;
}

// Replays each recorded turn as distances and asks diceCarry whether its dice can pay for all of
// them together. Judging the moves one at a time would miss a die spent twice.
std::vector<std::string> recordFaults()
{
    std::vector<std::string> faults;
    if (isSet(gBoardSetupMode)) return faults;
    // Pips still to go for a mover whose numbers fall (upward: rise): the bar is 25 away, a tray 0.
    const auto pipsLeft = [](int place, bool upward) {
        // Trays come first because their numbers, 26 and up, would otherwise give nonsense in
        // either direction: 25 - 26 would be -1 where nothing is left to go.
        if (place >= 26) return 0;
        return upward ? 25 - place : place;
    };
    // The bounds on the record indexes here and in the loop over moves keep the check inside the
    // arrays, however far the game's own counters have run.
    for (int turn = 1; turn <= gGame.turnIndex && turn <= record::_lastTurnIndex; ++turn) {
        const TurnRec& t = gTurns[turn];
        // Only values from 1 to 6 count as dice, so an unfilled entry among the four adds none.
        std::vector<int> dice;
        for (int k = 0; k <= 3; ++k)
            if (t.dice[k] >= 1 && t.dice[k] <= 6) dice.push_back(t.dice[k]);
        std::vector<std::pair<int, bool>> moves;   // distance, borne off
        std::string played;
        // moveIndex is the place for the next move, so the moves made are those from 1 up to just
        // below it.
        for (int i = 1; i < gGame.moveIndex && i <= record::_lastMoveIndex; ++i) {
            const MoveRec& m = gMoves[i];
            if (m.turn != turn || m.side == kNone) continue;
            const int side = m.side == 1 ? 1 : 0;
            bool upward = gPlayers[side].direction == 1;
            // Two humans' board is turned for each mover, so its records read either way.
            if (isSet(gGame.twoHumans) && pipsLeft(m.from, upward) <= pipsLeft(m.to, upward)) upward = !upward;
            // Read downward, 6/10 would be -4 pips; between two humans the direction has just been
            // turned, which gives 19 - 15 = 4. In other games the distance stays negative, no set
            // of dice adds up to it and the turn is reported. The flag marks a bear-off, where a
            // die may exceed the distance.
            moves.emplace_back(pipsLeft(m.from, upward) - pipsLeft(m.to, upward), m.to >= 26);
            played += " " + std::to_string(m.from) + "/" + std::to_string(m.to);
        }
        // A turn without moves is no fault: a roll may be unplayable, and the open turn may not
        // have begun to move.
        if (moves.empty()) continue;
        if (!diceCarry(moves, 0, dice, std::vector<bool>(dice.size(), false))) {
            std::string roll;
            for (int d : dice) roll += (roll.empty() ? "" : "-") + std::to_string(d);
            faults.push_back("turn " + std::to_string(turn) + " of side " + std::to_string(t.side) + " moved" + played +
                             " on " + (roll.empty() ? "no dice" : roll) + ", which its dice do not carry");
        }
    }
    return faults;
}
// The verdict comes from the pixel count alone; everything after it only finds where the pictures
// differ, to make the one message useful. A caller that passes a folder also gets the pictures
// saved there.
std::vector<std::string> pictureFaults(const std::string& pictureFolder)
{
    // During a rollout, or with a man in hand, the board is not held to the records.
    if (isSet(gRolloutRunning) || gMenInHand > 0) return {};
    // Pixel for pixel: a man drawn twice over himself, darker at his soft edge, is a stale picture too.
    constexpr int kShade = 0;
    const int differing = boardinput::pixelsUnlikeTheRecords(kShade);
    if (differing <= 0) return {};
    // Where they differ, for the message: the board composed afresh against the window and the buffer.
    const QRect board(gBoardImageRect.left, gBoardImageRect.top, gBoardImageRect.right - gBoardImageRect.left,
                      gBoardImageRect.bottom - gBoardImageRect.top);
    // The fresh picture is drawn into a surface of its own, so the window and the buffer stay as
    // they were found and can still be compared.
    const OffscreenPtr fresh = platform::newOffscreen(toRect16(gBoardImageRect));
    redrawBoard(fresh.get());
    // All three pictures are cut to the same rectangle, so pixel (x, y) means the same spot of the
    // board in each.
    const QImage composed = platform::offscreenImage(fresh.get()).copy(board);
    std::ostringstream out;
    out << differing << " pixels of the board window or its buffer differ from the records";
    const std::pair<const char*, platform::Offscreen*> pictures[] = {{"window", gBoardWindowPort},
                                                                    {"buffer", gBoardBuffer.get()}};
    for (const auto& [name, port] : pictures) {
        const QImage shown = platform::offscreenImage(port).copy(board);
        // Grows to the smallest rectangle around all differing pixels. Two stray pixels in
        // opposite corners therefore make it the whole board.
        QRect area;
        for (int y = 0; y < std::min(shown.height(), composed.height()); ++y)
            for (int x = 0; x < std::min(shown.width(), composed.width()); ++x)
                if (std::abs(qRed(shown.pixel(x, y)) - qRed(composed.pixel(x, y))) > kShade ||
                    std::abs(qGreen(shown.pixel(x, y)) - qGreen(composed.pixel(x, y))) > kShade ||
                    std::abs(qBlue(shown.pixel(x, y)) - qBlue(composed.pixel(x, y))) > kShade)
                    area |= QRect(x, y, 1, 1);
        // One of the two pictures may be right while the other is stale; only the wrong one is
        // named and saved.
        if (area.isEmpty()) continue;
        // The cut pictures start at 0,0, but whatLiesIn compares with rectangles measured from the
        // window's origin, so the board's corner is added back first.
        area.translate(board.topLeft());
        out << "; in the " << name << " at " << area.x() << "," << area.y() << " " << area.width() << "x"
            << area.height() << " (" << whatLiesIn(area) << ")";
        if (!pictureFolder.empty()) shown.save(QString::fromStdString(pictureFolder + "/" + name + ".png"));
    }
    if (!pictureFolder.empty()) {
        composed.save(QString::fromStdString(pictureFolder + "/records.png"));
        out << "; pictures in " << pictureFolder;
    }
    return {out.str()};
}

// Samples the middle of each side's own man image and uses those two colours as the measure for
// the men seen on the board. It catches a man drawn for the wrong side, and the two sides' colours
// exchanged against the setting.
std::vector<std::string> colourFaults()
{
    std::vector<std::string> faults;
    // All the pictures sampled below must exist before a pixel is read from them, so a board
    // without its images yet is passed over.
    if (!gBoardWindowPort || isSet(gRolloutRunning) || gMenInHand > 0 || !gPieceImages[0][0] || !gPieceImages[1][0] ||
        !gTrayPieceImages[0] || !gTrayPieceImages[1])
        return faults;
    const auto middle = [](const BoardRect& r) { return std::pair<int, int>{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    // Adds up the differences of the three colour bytes, from 0 for equal colours to 765 for black
    // against white. For 0x102030 and 0x102838 it gives 8 + 8 + 0 = 16.
    const auto unlike = [](std::uint32_t p, std::uint32_t q) {
        int d = 0;
        for (int shift = 0; shift <= 16; shift += 8)
            d += std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff));
        return d;
    };
    const auto lightness = [](std::uint32_t p) { return ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff); };
    const auto [px, py] = middle(gPieceRect);
    const std::uint32_t men[2] = {platform::offscreenPixel(gPieceImages[0][0].get(), px, py),
                                  platform::offscreenPixel(gPieceImages[1][0].get(), px, py)};
    const auto [tx, ty] = middle(gTrayPieceRect);
    const std::uint32_t trayMen[2] = {platform::offscreenPixel(gTrayPieceImages[0].get(), tx, ty),
                                      platform::offscreenPixel(gTrayPieceImages[1].get(), tx, ty)};
    // With pieceColour 0 the men of side 0 must be the lighter ones, with any other value they
    // must not be. Men of equal lightness count as not lighter.
    if ((lightness(men[0]) > lightness(men[1])) != (gOptions.pieceColour == 0))
        faults.push_back(std::string("the human's men are the ") + (lightness(men[0]) > lightness(men[1]) ? "light" : "dark") +
                         " ones while the colours are " + (gOptions.pieceColour == 0 ? "not " : "") + "swapped");
    // The middle of the top man of a place, against the middles of both sides' men.
    const auto drawnAs = [&](const std::uint32_t (&images)[2], const BoardRect& slot, int owner, const std::string& where) {
        // Two colours less than 60 apart are too close to tell whose man it is, so such a pair is
        // not judged.
        if (unlike(images[0], images[1]) < 60) return;
        const auto [x, y] = middle(slot);
        const std::uint32_t shown = platform::offscreenPixel(gBoardWindowPort, x, y);
        // The pixel only has to be nearer to its owner's colour than to the other side's; it need
        // not match exactly. A tie passes.
        if (unlike(shown, images[1 - owner]) < unlike(shown, images[owner]))
            faults.push_back("the top man of " + where + " is drawn in side " + std::to_string(1 - owner) +
                             "'s colour, though it is side " + std::to_string(owner) + "'s");
    };
    // More than five men on a place share the five slots, so the top man of a stack of seven is
    // looked for in slot 5. Owners other than 0 and 1 are left to menFaults, since they would
    // index past the two colours.
    if (!isSet(gBoardSetupMode))
        for (int place = 0; place <= 25; ++place)
            if (const PointRec& p = gPoints[place]; p.count > 0 && (p.owner == 0 || p.owner == 1))
                drawnAs(men, pieceSlotRect(place, std::min<int>(p.count, 5)), p.owner, placeName(place));
    const int direction = gMoving.playDirection == 1 ? 1 : 0;
    // Trays have a slot for each of fifteen men and images of their own, and are judged in set-up
    // mode as well.
    for (int tray = 26; tray <= 27; ++tray)
        if (const PointRec& p = gPoints[tray]; p.count > 0 && (p.owner == 0 || p.owner == 1))
            drawnAs(trayMen, gTraySlotRects[tray - 26][direction][std::min<int>(p.count, 15)], p.owner, placeName(tray));
    return faults;
}

// First works out from the state of the turn which buttons must be shown and which hidden, then
// holds the widgets and the program's own record of shown buttons to it. The branches must follow
// the flow's rules, so a change in when a button appears has to be made here too.
std::vector<std::string> buttonFaults()
{
    std::vector<std::string> faults;
    // While the program plays or finishes by itself the buttons do not follow the turn as below,
    // so nothing is asked of them.
    if (!platform::windowExists(kBoard) || isSet(gRolloutRunning) || isSet(gAutoPlay) || isSet(gAutoFinish))
        return faults;
    struct Named {
        int id;
        const char* name;
    };
    const Named buttons[] = {{3, "Roll"},      {4, "Take Back Move"}, {5, "Take Back Cube"}, {6, "Undo Roll"},
                             {7, "Rolls Left"}, {8, "Double"},         {9, "Button Help"},    {10, "Suggestions"},
                             {11, "Pip Count"}, {12, "Set-up Done"},   {13, "Info"},          {14, "Done"},
                             {16, "Cube Advice"}};
    // 1 shown, -1 hidden, 0 either, by the state of the turn.
    int want[17] = {};
    want[7] = want[11] = -1;   // the drawer carries them
    want[13] = 1;
    const bool twoHumans = isSet(gGame.twoHumans);
    if (isSet(gBoardSetupMode)) {
        // Set-up Done gives way to the window that asks who is on roll.
        want[12] = platform::windowExists(223) && platform::isWindowVisible(223) ? -1 : 1;
        for (int id : {3, 4, 5, 6, 8, 10, 14}) want[id] = -1;
    } else {
        want[12] = -1;
        if (isSet(gGame.gameOver) || !humanToMove()) {
            // Done and Roll are both among these: with the game over or the computer on roll, the
            // user has nothing to press on the turn itself.
            for (int id : {3, 4, 5, 6, 8, 9, 10, 14}) want[id] = -1;
        } else if (isSet(gClickToContinue)) {
            // The closed-out human passes by Roll or Done.
            for (int id : {4, 5, 6, 8, 10}) want[id] = -1;
        } else if (!isSet(gGame.diceShowing)) {
            want[3] = 1;
            for (int id : {4, 6, 10, 14}) want[id] = -1;
            if (!isSet(gGame.openingRollPending)) want[9] = -1;
            // mayDouble alone does not settle it: in play type 2 the Crawford game, when that rule
            // is on, forbids the double whoever holds the cube.
            const bool mayDoubleNow = mayDouble(gGame.sideToMove) &&
                                      !(gPlayType == 2 && isSet(gCrawfordRule) && isSet(gCrawfordGame));
            want[8] = mayDoubleNow ? 1 : -1;
            // Double and Take Back Cube exclude each other. The second is demanded only if this
            // turn's record says a double was offered; with no such double and no right to double,
            // it is left open.
            if (mayDoubleNow || twoHumans) want[5] = -1;
            else if (isSet(gTurns[gGame.turnIndex].doubleOffered)) want[5] = 1;
        } else {
            for (int id : {3, 5, 8, 9}) want[id] = -1;
            // Once the roll is played as far as it must be, Done is required and Undo Roll
            // forbidden. Take Back Move and Suggestions are left open at this point.
            if (rollPlayedOut()) {
                want[14] = 1;
                want[6] = -1;
            } else {
                want[14] = -1;
                // The first die used changes the set: before it, Suggestions and Undo Roll are
                // offered; after it, Take Back Move replaces them. With two humans Undo Roll is
                // not offered even before the first die.
                want[10] = dieUsedThisTurn() ? -1 : 1;
                want[6] = dieUsedThisTurn() || twoHumans ? -1 : 1;
                want[4] = dieUsedThisTurn() ? 1 : -1;
            }
        }
    }
    const std::string state = std::string(" (") + (isSet(gGame.gameOver) ? "game over, " : "") +
                              "side " + std::to_string(gGame.sideToMove) +
                              (isSet(gGame.diceShowing) ? ", dice showing" : ", before the roll") +
                              (twoHumans ? ", two humans" : "") + ")";
    std::vector<std::pair<QRect, const char*>> visible;
    for (const Named& b : buttons) {
        QWidget* w = platform::controlWidget(kBoard, b.id);
        const bool seen = w && w->isVisible();
        if (want[b.id] == 1 && !seen) faults.push_back(std::string(b.name) + " is not shown" + state);
        if (want[b.id] == 1 && seen) expectUsable(faults, kBoard, b.id, b.name);
        if (want[b.id] == -1 && seen) faults.push_back(std::string(b.name) + " is shown" + state);
        // The program's own record must agree with the widget even for buttons whose state is left
        // open above.
        if (w && isButtonShown(b.id) != seen)
            faults.push_back(std::string(b.name) + (seen ? " is on the board but recorded hidden"
                                                         : " is recorded shown but not on the board"));
        if (seen) visible.emplace_back(placeInWindow(w, kBoard), b.name);
    }
    // Each pair is compared once, and only among the buttons seen, so two that share a spot but
    // never appear together are no fault.
    for (std::size_t i = 0; i < visible.size(); ++i)
        for (std::size_t j = i + 1; j < visible.size(); ++j)
            if (visible[i].first.intersects(visible[j].first))
                faults.push_back(std::string(visible[i].second) + " and " + visible[j].second + " overlap");
    // The status line is control 15, which has no entry in the table, so it is looked at
    // separately.
    if (QWidget* status = platform::controlWidget(kBoard, 15); !status || !status->isVisible())
        faults.push_back("the status line is not shown");
    return faults;
}

// Checks the fixed side of the controls, whether shown or hidden at the moment: their titles, help
// tags and places in the layout. When they should be seen is for buttonFaults.
std::vector<std::string> controlRowFaults()
{
    std::vector<std::string> faults;
    if (!platform::windowExists(kBoard)) return faults;
    const auto rectText = [](const QRect& r) {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    };
    // id, title, help tag; Undo Roll is titled anew by another message of the same text.
    struct Texts {
        int window, id, title, help;
    };
    const Texts texts[] = {{kBoard, 3, 2, 193},    {kBoard, 4, 3, 185},    {kBoard, 5, 349, 350}, {kBoard, 6, 359, 351},
                           {kBoard, 7, 4, 186},    {kBoard, 8, 5, 188},    {kBoard, 9, 322, 328}, {kBoard, 10, 6, 190},
                           {kBoard, 11, 8, 187},   {kBoard, 12, 7, 191},   {kBoard, 13, 117, 192}, {kBoard, 14, 155, 194},
                           {kBoard, 16, 118, 195}, {kDrawer, 17, 147, 320}, {kDrawer, 18, 8, 187}, {kDrawer, 19, 4, 186},
                           {kDrawer, 20, 172, 319}, {kDrawer, 21, 118, 195}, {kDrawer, 22, 119, 321}};
    for (const Texts& t : texts) {
        QWidget* w = platform::controlWidget(t.window, t.id);
        if (!w) {
            // The drawer's controls come into being with the drawer, so their absence is a fault
            // only once it has been built. The board's must exist from the start.
            if (t.window == kBoard || isSet(gDrawerBuilt))
                faults.push_back("control " + std::to_string(t.id) + " of window " + std::to_string(t.window) + " does not exist");
            continue;
        }
        const std::string where = " of control " + std::to_string(t.id) + " of window " + std::to_string(t.window);
        const std::string title = platform::getControlTitle(t.window, t.id);
        if (title != msg(t.title) && !(t.id == 6 && title == msg(351)))
            faults.push_back("the title \"" + title + "\"" + where + " is not \"" + msg(t.title) + "\"");
        const QString tag = w->toolTip();
        // The help tag is rich text, so the message is escaped in the same way before it is looked
        // for; an ampersand would otherwise never match. It need only be contained, as markup may
        // stand around it.
        if (!tag.contains(QString::fromStdString(msg(t.help)).toHtmlEscaped()))
            faults.push_back("the help tag \"" + tag.toStdString() + "\"" + where + " is not \"" + msg(t.help) + "\"");
    }
    // The right and bottom of a BoardRect lie one past the last pixel, so the plain difference is
    // the width or height and no 1 is added.
    const auto rectOf = [](const BoardRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); };
    const QWidget* content = platform::windowContent(kBoard);
    for (int id : {3, 4, 5, 6, 8, 9, 10, 12, 13, 14, 15, 16}) {
        QWidget* w = platform::controlWidget(kBoard, id);
        if (!w || !content) continue;
        const QRect at(w->mapTo(content, QPoint(0, 0)), w->size());
        const QRect recorded = rectOf(gControlRects[id]);
        // The status line stands inset in its frame, inside the rectangle its layout reserves.
        if (id == 15 ? !recorded.contains(at) : at != recorded)
            faults.push_back("control " + std::to_string(id) + " stands at " + rectText(at) + ", its layout says " +
                             rectText(recorded));
        // Every button starts 9 pixels below the board and is 21 high: with the board's bottom at
        // 400, the top must be 409. The status line is exempt because it stands inset in its
        // frame.
        if (id != 15 && (at.top() != gBoardImageRect.bottom + 9 || at.height() != 21))
            faults.push_back("control " + std::to_string(id) + " at " + rectText(at) + " is not in the row under the board, whose bottom is " +
                             std::to_string(gBoardImageRect.bottom));
    }
    // Twice the centre, against the board's width: the slot and the button in it are each placed to the
    // pixel below.
    for (int id : {3, 6, 14})
        if (const QRect r = rectOf(gControlRects[id]); std::abs(2 * r.x() + r.width() - gBoardImageRect.right) > 3)
            faults.push_back("control " + std::to_string(id) + " at " + rectText(r) + " is not centred under the board's middle " +
                             std::to_string(gBoardImageRect.right / 2));
    // The margin at the right is an eightieth of the board's right edge, in whole pixels: at 640
    // it is 8, so Info must end at 632.
    if (const QRect info = rectOf(gControlRects[13]); info.x() + info.width() != gBoardImageRect.right - gBoardImageRect.right / 80)
        faults.push_back("Info at " + rectText(info) + " does not end at the right of the row");
    QWidget* status = platform::controlWidget(kBoard, 15);
    QWidget* frame = platform::controlWidget(kBoard, 66);
    if (status && frame && content) {
        const QRect s(status->mapTo(content, QPoint(0, 0)), status->size());
        const QRect f(frame->mapTo(content, QPoint(0, 0)), frame->size());
        if (!frame->isVisible() || !f.contains(s))
            faults.push_back("the status line at " + rectText(s) + " is not inside its shown frame at " + rectText(f));
        // QRect::right() is the last pixel covered, so reaching the first pixel of Roll already
        // counts as running into it.
        if (s.right() >= gControlRects[3].left || s.top() < gBoardImageRect.bottom)
            faults.push_back("the status line at " + rectText(s) + " runs into the buttons or the board");
    }
    return faults;
}

// The drawer repeats what is kept elsewhere, so its names, scores and last turn are compared with
// the players, the session's statistics and the rules of notation.
std::vector<std::string> drawerFaults()
{
    std::vector<std::string> faults;
    if (!isSet(gDrawerBuilt) || isSet(gRolloutRunning)) return faults;
    const bool shown = platform::windowExists(kDrawer) && platform::isWindowVisible(kDrawer);
    // Whatever the direction of this disagreement, the contents are not looked at, as it is
    // unclear whether they should be current.
    if (shown != isSet(gDrawerOpen)) {
        faults.push_back(shown ? "the drawer is shown while closed" : "the drawer is open but not shown");
        return faults;
    }
    if (!shown) return faults;
    const char* names[] = {"Instant Replay", "Pip Count", "Rolls Left", "Status", "Cube Advice", "Close"};
    for (int id = 17; id <= 22; ++id) {
        // Instant Replay may be enabled or not, so its present state is passed back as the one
        // expected. Cube Advice must follow the cube rule, and the others must be enabled.
        const bool enabled = id == 17 ? platform::isControlEnabled(kDrawer, 17)
                                      : id != 21 || isSet(gRules.cubeUsed);
        expectUsable(faults, kDrawer, id, names[id - 17], enabled);
    }
    for (int side = 0; side <= 1; ++side) {
        const std::string name = platform::getControlText(kDrawer, 25 + side);
        // The drawer is held to the first 29 characters of a name only, so a longer name cut there
        // is no fault.
        const std::string player = gPlayers[side].name.str().substr(0, 29);
        if (name.find(player) == std::string::npos)
            faults.push_back("the drawer names side " + std::to_string(side) + " \"" + name + "\", not " + player);
        std::string score = platform::getControlText(kDrawer, 23 + side);
        // The number may be padded on the left. A text of blanks only is erased completely, since
        // npos removes everything, and then fails the comparison.
        score.erase(0, score.find_first_not_of(' '));
        if (score != std::to_string(gSessionStats.pointsWon[side]))
            faults.push_back("the drawer's score of side " + std::to_string(side) + " reads \"" + score + "\", not " +
                             std::to_string(gSessionStats.pointsWon[side]));
        for (int id : {23 + side, 25 + side}) expectUsable(faults, kDrawer, id, "a name or score");
    }
    for (const textfit::Problem& p : textfit::checkWindow(kDrawer))
        faults.push_back("in the drawer: " + p.what + " (control " + std::to_string(p.control) + ", \"" + p.text + "\")");
    // The last turn: "<dice>: <moves>" on the second line, or after ": " on the first on wide boards.
    std::string line = platform::getControlText(kDrawer, 28);
    if (line.empty()) {
        line = platform::getControlText(kDrawer, 27);
        // The search starts behind the length of message 365, which heads this line, so a colon
        // within that heading is not taken for the one before the dice or moves.
        const std::size_t at = line.find(": ", msg(365).size());
        line = at == std::string::npos ? std::string() : line.substr(at + 2);
    }
    const std::size_t colon = line.find(':');
    if (!line.empty() && line != "Last Turn Data" && colon != std::string::npos) {
        // The board's own place numbers, so the mover's numbers rise or fall; the line must read one way.
        const std::vector<std::string> down = notationFaults(line.substr(0, colon), line.substr(colon + 1), false);
        const std::vector<std::string> up = notationFaults(line.substr(0, colon), line.substr(colon + 1), true);
        if (!down.empty() && !up.empty())
            for (const std::string& f : down) faults.push_back("the drawer's last turn \"" + line + "\": " + f);
    }
    return faults;
}

// Adds up the pips of all moves in a line and compares them with the most the roll can give. It
// works from the text alone, so it can judge any line of this form without looking at the board.
std::vector<std::string> notationFaults(const std::string& dicePart, const std::string& moves, bool upward)
{
    std::vector<std::string> faults;
    int d1 = 0, d2 = 0;
    if (std::sscanf(dicePart.c_str(), " %d-%d", &d1, &d2) != 2 || d1 < 1 || d1 > 6 || d2 < 1 || d2 > 6)
        return {"no dice in \"" + dicePart + "\""};
    // A double is played four times: 3-3 allows 12 pips, 3-1 allows 4. It is an upper limit only,
    // as dice may go unplayed and a man may bear off with more than he needs.
    const int allowed = d1 == d2 ? 4 * d1 : d1 + d2;
    const std::string bar = msg(106), off = msg(107);
    int total = 0;
    std::istringstream words(moves);
    std::string word;
    while (words >> word) {
        if (word.rfind("moves", 0) == 0) return faults;   // the records' own error text
        const std::size_t slash = word.find('/');
        // Words without a slash are no moves and are passed over.
        if (slash == std::string::npos) continue;
        const std::string from = word.substr(0, slash), to = word.substr(slash + 1);
        int times = 1;
        // A number in brackets repeats the move: 8/5(2) is two men going 3 pips, so 6 in all. The
        // numbers are read with atoi, which stops at the bracket, so the 5 is still read as 5.
        if (const std::size_t open = to.find('('); open != std::string::npos) times = std::atoi(to.c_str() + open + 1);
        const bool borneOff = to.rfind(off, 0) == 0;
        // Counted down the mover's way: upward movers enter at 0 and bear off past 24.
        const auto pips = [upward](int place) { return upward ? 25 - place : place; };
        // The bar is 25 away whichever way the mover goes, so its word is tested before any number
        // is read.
        const int a = from == bar ? 25 : pips(std::atoi(from.c_str()));
        const int b = borneOff ? 0 : pips(std::atoi(to.c_str()));
        if (a <= b) faults.push_back(word + " goes backwards");
        // A missing repeat is already 1, and the maximum makes an unreadable one count as 1 too,
        // so that such a move is not left out of the total.
        total += (a - b) * std::max(times, 1);
    }
    if (total > allowed) faults.push_back("moves " + std::to_string(total) + " pips on " + std::to_string(d1) + "-" + std::to_string(d2));
    return faults;
}

std::vector<std::string> pipsFaults()
{
    std::vector<std::string> faults;
    if (isSet(gBoardSetupMode)) return faults;
    // Only the open turn and the one before it are asked about, as this is meant to be called
    // while play goes on. Records begin at turn 1, and with no turn yet the loop does not run.
    for (int turn = std::max(1, gGame.turnIndex - 1); turn <= gGame.turnIndex; ++turn)
        if (std::string fault = bgtest::pipsFault(turn); !fault.empty()) faults.push_back(fault);
    return faults;
}

std::vector<std::string> boardMarkFaults()
{
    std::vector<std::string> faults;
    if (isSet(gRolloutRunning) || isSet(gBoardSetupMode)) return faults;
    // Lights are allowed only while a human has rolled, the game is on and part of the roll must
    // still be played. Which places are lit during that time is not judged here.
    const bool moving = humanToMove() && isSet(gGame.diceShowing) && !isSet(gGame.gameOver) && !rollPlayedOut();
    if (!moving)
        for (int place = 0; place <= 30; ++place)
            if (isSet(gPointHighlights[place].shown))
                faults.push_back("a possible-move light on " + placeName(place) + " while no human has men to move");
    return faults;
}

// Checks that the tray a side bears off into stands at the same end of the board as its home. The
// points and the trays are laid out separately, so one could be mirrored without the other.
std::vector<std::string> layoutFaults()
{
    std::vector<std::string> faults;
    if (!gBoardGWorld || isSet(gBoardSetupMode)) return faults;
    const int direction = gMoving.playDirection == 1 ? 1 : 0;
    for (int side = 0; side <= 1; ++side) {
        const int tray = trayPointOf(gPlayers[side].direction);
        const BoardRect& t = gTrayRects[tray - 26][direction];
        // Direction 0 runs down to point 1, so 1 is its last home point and 12 lies at the other
        // end of the same row; direction 1 has 24 and 13 for these.
        const int home = gPlayers[side].direction == 0 ? 1 : 24;
        const int far = gPlayers[side].direction == 0 ? 12 : 13;
        const auto middle = [](const BoardRect& r) { return (r.left + r.right) / 2; };
        const int trayX = middle(t);
        // Only the horizontal distance counts. With the tray at 600, point 1 at 550 and point 12
        // at 40, the distances are 50 and 560, which is right; the other way round is the fault.
        if (std::abs(middle(gPointRects[home]) - trayX) > std::abs(middle(gPointRects[far]) - trayX))
            faults.push_back("side " + std::to_string(side) + " bears off into " + placeName(tray) +
                             " across the board from its home points");
    }
    return faults;
}

std::vector<std::string> frontWindowTextFaults(Watch& watch)
{
    std::vector<std::string> faults;
    const int front = platform::frontWindow();
    if (front <= 1 || front == watch.frontChecked) return faults;
    // A window is measured once, when first found in front, and its number is kept until a
    // different window above the board takes its place. This keeps repeated calls from measuring
    // and reporting the same window again.
    watch.frontChecked = front;
    for (const textfit::Problem& p : textfit::checkWindow(front))
        faults.push_back("in window " + std::to_string(front) + " \"" + platform::windowTitle(front) + "\": " + p.what +
                         " (control " + std::to_string(p.control) + ", \"" + p.text + "\")");
    return faults;
}

// Call it regularly with the same Watch: it judges a line when it changes, and a new game's line
// against the last one seen in the game before.
std::vector<std::string> statusFaults(Watch& watch)
{
    std::vector<std::string> faults;
    const std::string status = platform::getControlText(kBoard, 15);
    // In play, the question of a double stands only while its window waits for the answer. (A game the
    // computer wins keeps the status line as it was: the end-of-game window tells the result.)
    constexpr int kDoubleOffered = 234;
    // The question is looked for inside the line, since the line may hold more than the message.
    if (!isSet(gGame.gameOver) && status.find(msg(14)) != std::string::npos &&
        !(platform::windowExists(kDoubleOffered) && platform::isWindowVisible(kDoubleOffered)))
        faults.push_back("the status line still asks \"" + status + "\" with no double to answer");
    // A line just put there is read against the position; it may stand on while the men move.
    if (status != watch.status) {
        watch.status = status;
        // Stays empty for lines that state neither a pip count nor the rolls left, and these are
        // not compared. For the two kinds it knows, the whole line is built again from the
        // position, side 1 first.
        std::string want;
        if (status.rfind(msg(8) + ":", 0) == 0)
            want = msg(8) + ": " + bothSides(platform::numToString(pipsOf(1)), platform::numToString(pipsOf(0)));
        else if (status.rfind(msg(98) + " ", 0) == 0)
            want = msg(98) + " " + bothSides(platform::formatPicture(rollsLeftOf(1), "##.#"),
                                             platform::formatPicture(rollsLeftOf(0), "##.#"));
        if (!want.empty() && status != want)
            faults.push_back("the status line reads \"" + status + "\" where the position gives \"" + want + "\"");
    }
    // While the game is over the line is noted at each call, so the last one before the new game
    // is the one kept. Leaving here also keeps watch.games at the count it had during play.
    if (isSet(gGame.gameOver)) {
        watch.lastStatusOfGame = status;
        watch.waitingForNewGame = true;
        return faults;
    }
    // The end of the game-over state is not enough; the count of games must have moved on as well.
    // The comparison is then made once, on the first call in the new game, and an empty old line
    // proves nothing.
    if (watch.waitingForNewGame && gGamesStarted != watch.games) {
        watch.waitingForNewGame = false;
        if (!watch.lastStatusOfGame.empty() && status == watch.lastStatusOfGame)
            faults.push_back("the new game shows the last game's status line \"" + status + "\"");
    }
    // Must follow the comparison above, which needs the count from the last call made in play.
    watch.games = gGamesStarted;
    return faults;
}

// Looks for a program that has come to rest with nothing the user can do. The order of the
// questions matters: a window in front must offer a button, and only the bare board is then judged
// by the state of the game.
std::vector<std::string> waitingFaults()
{
    std::vector<std::string> faults;
    // Queued events or a handler still at work mean that something is about to happen, so the
    // program is not yet waiting.
    if (platform::privateEvents().pending() > 0 || platform::handlerDepth() > 0 || isSet(gRolloutRunning))
        return faults;
    const int front = platform::frontWindow();
    if (front > 1) {
        // A window the user must answer: some button of it can be pressed.
        QWidget* content = platform::windowContent(front);
        bool usable = false;
        // findChildren searches the whole tree, so a button nested in another widget counts. One
        // that is both visible and enabled is enough.
        if (content)
            for (QAbstractButton* b : content->findChildren<QAbstractButton*>())
                usable = usable || (b->isVisible() && b->isEnabled());
        if (!usable) faults.push_back("window " + std::to_string(front) + " waits with no button to press");
        return faults;
    }
    if (front != 1) return faults;
    if (isSet(gBoardSetupMode)) return faults;
    // This comes before the question of who is to move, because a finished game still names a
    // side.
    if (isSet(gGame.gameOver)) {
        faults.push_back("the game is over and no window says what comes next");
        return faults;
    }
    if (!humanToMove()) {
        faults.push_back("the computer is to move and nothing is under way");
        return faults;
    }
    // Any one way forward will do: Roll or Done shown and enabled, or a roll with men still to
    // move on the board.
    bool way = false;
    for (int id : {3, 14}) way = way || (platform::isControlShown(kBoard, id) && platform::isControlEnabled(kBoard, id));
    if (isSet(gGame.diceShowing) && !rollPlayedOut()) way = true;   // men to move on the board
    if (!way) faults.push_back("the human is to move with no Roll, no Done and no man to move");
    return faults;
}

// Compares three accounts of the human's current roll: the open turn record, the dice on the board
// and the moves recorded so far. They must agree whenever the program is at rest with the dice
// showing.
std::vector<std::string> turnFaults()
{
    std::vector<std::string> faults;
    if (isSet(gBoardSetupMode) || isSet(gRolloutRunning) || isSet(gGame.gameOver) || !humanToMove() ||
        !isSet(gGame.diceShowing) || gMenInHand > 0 || platform::privateEvents().pending() > 0 ||
        platform::handlerDepth() > 0)
        return faults;
    const TurnRec& turn = gTurns[gGame.turnIndex];
    const std::string which = "the open turn record (" + std::to_string(gGame.turnIndex) + ")";
    if (turn.side != gGame.sideToMove)
        faults.push_back(which + " is side " + std::to_string(turn.side) + "'s while side " +
                         std::to_string(gGame.sideToMove) + " moves");
    // Only the first two dice are compared, which is enough to tell any roll, a double included.
    if (turn.dice[0] != gDice[0].value || turn.dice[1] != gDice[1].value)
        faults.push_back(which + " holds " + std::to_string(turn.dice[0]) + "-" + std::to_string(turn.dice[1]) +
                         " while the board shows " + std::to_string(gDice[0].value) + "-" + std::to_string(gDice[1].value));
    // The dice the turn's standing moves used are the ones greyed, and only theirs count as moved.
    bool byMoves[4] = {};
    for (int i = 1; i < gGame.moveIndex && i <= record::_lastMoveIndex; ++i) {
        const MoveRec& m = gMoves[i];
        if (m.turn != gGame.turnIndex || m.side == kNone || isSet(m.takenBack)) continue;
        for (int k = 0; k <= 3; ++k) byMoves[k] = byMoves[k] || isSet(m.diceUsed[k]);
    }
    // The greyed dice give both totals: on 6-3 with only the 6 greyed, 6 pips and 1 die must be on
    // record.
    int usedPips = 0, usedDice = 0;
    for (int k = 0; k <= 3; ++k) {
        if (!isSet(gDice[k].used)) continue;
        usedPips += gDice[k].value;
        ++usedDice;
    }
    for (int k = 0; k <= 3; ++k)
        if (byMoves[k] != isSet(gDice[k].used))
            faults.push_back("die " + std::to_string(k) + " is " + (isSet(gDice[k].used) ? "greyed" : "not greyed") +
                             " while the turn's moves " + (byMoves[k] ? "used" : "did not use") + " it");
    if (gPipsMovedThisTurn != usedPips || turn.diceMovesUsed != usedDice)
        faults.push_back(std::to_string(gPipsMovedThisTurn) + " pips and " + std::to_string(turn.diceMovesUsed) +
                         " dice counted as moved, where the greyed dice make " + std::to_string(usedPips) + " and " +
                         std::to_string(usedDice));
    if (isSet(gDiceAlreadyRolled)) faults.push_back("the dice are shown, yet still marked as set for the coming turn");
    // A move waiting to be confirmed needs Done on the board and a roll played as far as it must
    // be; lacking either, the user could not finish the turn or would finish it too soon.
    if (gConfirmMovePending == -1 && !(platform::isControlShown(kBoard, 14) && rollPlayedOut()))
        faults.push_back("a finished move waits for Done, but Done is not shown or the move is not finished");
    return faults;
}

// Checks who receives the user's keys and menus: the window in front, the dialog focus, the
// default button and the menu bar must all tell the same story.
std::vector<std::string> focusFaults()
{
    std::vector<std::string> faults;
    // Asked before the early return, as the focus must be on some window even while events are
    // pending or the program plays by itself.
    if (gActiveDialog == 0) faults.push_back("the dialog focus is on no window");
    if (platform::privateEvents().pending() > 0 || platform::handlerDepth() > 0 || isSet(gRolloutRunning) ||
        isSet(gAutoPlay) || isSet(gAutoFinish))
        return faults;
    const int front = platform::frontWindow();
    // The windows with loops or handlers of their own keep no dialog focus.
    const bool ownLoop = front == 250 || front == 253 || front == 255 || front == 258 || front == 500;
    const bool dialog = (front >= dlg::_preferencesWindow && !ownLoop) || front == dlg::_buttonHelpWindow;
    // The help window keeps the focus, under its own menu bar.
    if (front == dlg::_helpWindow && gActiveDialog != front)
        faults.push_back("the help window is in front but the dialog focus is on window " + std::to_string(gActiveDialog));
    // Windows that are neither the board nor one of these dialogs may keep the focus elsewhere.
    // For the board itself the focus must be on window 1.
    if (front != 1 && !dialog) return faults;
    if (gActiveDialog != front)
        faults.push_back("window " + std::to_string(front) + " is in front but the dialog focus is on window " +
                         std::to_string(gActiveDialog));
    // Return answers a dialog by its button 1.
    if (dialog && platform::controlKind(front, 1) == platform::ControlKind::pushButton && platform::defaultButton(front) != 1)
        faults.push_back("window " + std::to_string(front) + " has button 1, but its default button is " +
                         std::to_string(platform::defaultButton(front)));
    // The busy flag is meant to last only while something is under way, and the tests above have
    // ruled that out.
    if (front == 1 && isSet(gBoardBusy))
        faults.push_back("the board is busy with nothing under way: its clicks, keys and menus are dropped");
    // Set-up mode keeps the menus off on the bare board.
    const bool menusOn = front == 1 && !isSet(gBoardSetupMode);
    // Item 0 stands for the menu as a whole. All six must be on over the bare board and off under
    // a dialog, so one left behind in either state is named.
    for (int menu = 1; menu <= 6; ++menu)
        if (platform::isMenuItemEnabled(menu, 0) != menusOn)
            faults.push_back("menu " + std::to_string(menu) + (menusOn ? " is off over the bare board" : " is on") +
                             (front == 1 ? "" : " under window " + std::to_string(front)));
    return faults;
}

} // namespace acceptance
