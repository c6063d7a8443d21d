/*
 * Lays out, fills and refreshes a panel under the board that holds a row of buttons, both names
 * and scores, and two lines about the last turn. Layout runs in two stages: the place and layout
 * functions write rectangles into gDrawerControlRects, and moveField or the creation calls then
 * carry them to the controls. Buttons are placed from the right and scores from the left, and the
 * last-turn lines take what is left between, so they must be laid out in that order. The last-turn
 * text is composed from gTurns and gMoves and kept in two globals, which lets it be shown again
 * without composing.
 */
#include "board/ScoreDrawer.h"

#include <algorithm>
#include <vector>

#include "analysis/PipCount.h"
#include "board/BoardHooks.h"
#include "board/BoardWindow.h"
#include "model/GameRecord.h"
#include "model/GameRecordDump.h"
#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "model/Stats.h"
#include "platform/core/NumberText.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Windows.h"

std::int16_t gDrawerFontSize = 10;
// Indexed directly by control id, 17 to 28. It is filled even while no window exists, since
// buildDrawer needs the rectangles before it creates the controls.
Bounded<BoardRect, 17, 28> gDrawerControlRects;
platform::Str63 gLastTurnLine1;
platform::Str63 gLastTurnLine2;

namespace {

using namespace drawer;

int measure(const std::string& text) { return platform::textWidth(text, platform::fontnum::system, gDrawerFontSize); }

// The first n characters (not bytes) of a UTF-8 text.
std::string firstChars(const std::string& text, std::size_t n)
{
    // Bytes of the form 10xxxxxx continue a character and are not counted. The loop stops at the
    // first byte of character n + 1, so a character is not split: for n = 1, a two-byte letter
    // followed by "a" gives both bytes of the letter.
    std::size_t chars = 0, i = 0;
    for (; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (chars == n) break;
            ++chars;
        }
    }
    return text.substr(0, i);
}

std::string cut63(const std::string& text) { return firstChars(text, 63); }

QRect qrect(const BoardRect& r) { return QRect(r.left, r.top, rectWidth(r), rectHeight(r)); }

std::string scoreText(int side) { return platform::numToString(gSessionStats.pointsWon[side]); }

bool drawerExists() { return platform::windowExists(_drawerWindow); }

void moveField(int id)
{
    // Without the window or the control the new rectangle just stays stored, so layout may run at
    // any time.
    if (drawerExists() && platform::controlExists(_drawerWindow, id)) platform::moveControl(_drawerWindow, id, qrect(gDrawerControlRects[id]));
}

std::string placeText(int place, bool mirrored, bool to)
{
    // Mirroring turns point 6 into 19 and swaps 0 with 25, which share one text. Places 26 and 27
    // are tested by their unmirrored number, because 25 - 26 would give -1.
    int shown = mirrored ? 25 - place : place;
    if (to && (place == 26 || place == 27)) return std::string(messageText(107));
    if (shown == 25 || shown == 0) return std::string(messageText(106));
    std::string n = platform::numToString(shown);
    if (to && !n.empty() && n[0] == ' ') n.erase(0, 1);
    return n;
}

// The player of a turn: the side of its first man moved (after Switch Sides the computer plays a turn
// opened for the human), else the side the turn was opened for.
int turnPlayer(const TurnRec& turn)
{
    // A turn without moves has lastMove below firstMove, and its first entry would belong to
    // another turn; such a turn falls through to the side stored in it.
    if (turn.lastMove >= turn.firstMove && turn.firstMove >= 0 && turn.firstMove <= record::_lastMoveIndex) {
        const int mover = gMoves[turn.firstMove].side;
        if (mover == 0 || mover == 1) return mover;
    }
    if (turn.side == 0 || turn.side == 1) return turn.side;
    return gGame.sideToMove == 1 ? 1 : 0;
}

// What a last-turn field shows, which until the first update is its title rather than the empty line.
std::string lastTurnShown(int id, const platform::Str63& line)
{
    // The text is read back from the control when there is one, so centring measures what is
    // really on screen. Set a new text before centring.
    if (drawerExists() && platform::controlExists(_drawerWindow, id)) return platform::getControlText(_drawerWindow, id);
    return line.str();
}

} // namespace

// With direction -1, x is the right edge and the returned left edge is where the next button to
// the left ends: x = 878 and a text of 40 give a width of 64 and return 814. The left edge is held
// at 0 on a narrow board.
int placeDrawerText(int x, int y, const std::string& text, int control, int direction)
{
    const int width = measure(text) + 24;
    int left = x + width * direction;
    if (left < 0) left = 0;
    if (control >= 17 && control <= 28) gDrawerControlRects[control] = boardRect(left, y, left + width, y + 20);
    return left;
}

// Runs from left to right: x is the left edge, and with direction 1 the result is the right edge,
// from which the next value starts. Only the second last-turn line sits on the lower row.
int placeDrawerValue(int x, const std::string& text, int control, int direction)
{
    const int width = measure(text) + 3;
    const int top = control == _lastTurnField2 ? 30 : 15;
    const int left = x < 0 ? 0 : x;
    if (control >= 17 && control <= 28) gDrawerControlRects[control] = boardRect(left, top, left + width, top + 20);
    return x + width * direction;
}

// Takes the width as given instead of measuring, for names that must be shortened. The control id
// is not checked here, so it has to be within 17 to 28.
int placeDrawerField(int x, int width, int control)
{
    const int left = std::max(0, x);
    gDrawerControlRects[control] = boardRect(left, 15, left + width, 35);
    return x + width;
}

void layoutDrawer()
{
    const int right = gBoardImageRect.right;
    const int s = right >= 900 ? 8 : 3;
    int left = placeDrawerText(right - 22, 10, std::string(messageText(147)), _drawerReplayButton, -1);
    left = placeDrawerText(left - s, 10, std::string(messageText(8)), _drawerPipCountButton, -1);
    left = placeDrawerText(left - s, 10, std::string(messageText(4)), _drawerRollsLeftButton, -1);
    left = placeDrawerText(left - s, 10, std::string(messageText(172)), _drawerStatusButton, -1);
    left = placeDrawerText(left - s, 10, std::string(messageText(118)), _drawerCubeAdviceButton, -1);
    left = placeDrawerText(left - static_cast<int>(1.5 * s), 10, std::string(messageText(119)), _drawerCloseButton, -1);
    // The last button placed starts too far left to leave room for the scores, so three of the six
    // go to a second row at 35, again from the right. Their rectangles from the first pass are
    // overwritten.
    if (left < 300) {
        left = placeDrawerText(right - 22, 35, std::string(messageText(119)), _drawerCloseButton, -1);
        left = placeDrawerText(left - s, 35, std::string(messageText(172)), _drawerStatusButton, -1);
        placeDrawerText(left - s, 35, std::string(messageText(118)), _drawerCubeAdviceButton, -1);
    }
    for (int id = _drawerReplayButton; id <= _drawerCloseButton; ++id) moveField(id);
    if (drawerExists()) platform::resizeWindowContent(_drawerWindow, QSize(std::max<int>(gBoardWidth, 120), _drawerHeight));
    // The scores come first because centring reads the right edge of the second score. Both calls
    // change rectangles only; refreshDrawer and updateLastTurn move those controls.
    layoutDrawerScores();
    centreLastTurnText();
}

void layoutDrawerScores()
{
    // The drawer is as wide as the board window: the first name keeps clear of the window's edge.
    constexpr int kLeftMargin = 8;
    // Three blanks stand in for the mark or blanks that drawerNameField puts before a name, so the
    // layout stays the same when the mark passes to the other side.
    int x = placeDrawerValue(kLeftMargin, "   " + gPlayers[0].name.str(), _drawerNameField0, 1);
    x = placeDrawerValue(x, scoreText(0), _drawerScoreField0, 1);
    x = placeDrawerValue(x + 6, "   " + gPlayers[1].name.str(), _drawerNameField1, 1);
    x = placeDrawerValue(x, scoreText(1), _drawerScoreField1, 1);
    // Two long names on a narrow board would leave the last turn no room to be read: the names and
    // scores keep to half the row left of the buttons, the longer name shortened first, with an ellipsis.
    const int buttons = std::min(gDrawerControlRects[_drawerRollsLeftButton].left, gDrawerControlRects[_drawerCloseButton].left);
    // With the buttons starting at 408, half the room is 200; names and scores ending at x = 258
    // take 250, so 50 must go. The scores keep their width and the names bear it all.
    const int excess = x - kLeftMargin - std::max(0, buttons - kLeftMargin) / 2;
    if (excess <= 0) return;
    const int w0 = rectWidth(gDrawerControlRects[_drawerNameField0]), w1 = rectWidth(gDrawerControlRects[_drawerNameField1]);
    const int names = std::max(0, w0 + w1 - excess);
    // The shorter name keeps its width unless it exceeds half of what is left. Widths 60 and 120
    // with an excess of 50 leave 130, giving 60 and 70; widths 100 and 80 with an excess of 100
    // leave 80, giving 40 each.
    const int shorter = std::min({w0, w1, names / 2});
    const int n0 = w0 <= w1 ? shorter : names - shorter, n1 = names - n0;
    x = placeDrawerField(kLeftMargin, n0, _drawerNameField0);
    x = placeDrawerValue(x, scoreText(0), _drawerScoreField0, 1);
    x = placeDrawerField(x + 6, n1, _drawerNameField1);
    placeDrawerValue(x, scoreText(1), _drawerScoreField1, 1);
}

void centreLastTurnText()
{
    const int w1 = measure(lastTurnShown(_lastTurnField1, gLastTurnLine1)), w2 = measure(lastTurnShown(_lastTurnField2, gLastTurnLine2));
    const int w = std::max(w1, w2);
    // In one row the close button is leftmost; when it has gone to the second row, the rolls-left
    // button ends the first. The smaller edge serves both layouts.
    const int a = std::min(gDrawerControlRects[_drawerRollsLeftButton].left, gDrawerControlRects[_drawerCloseButton].left);
    const int b = gDrawerControlRects[_drawerScoreField1].right;
    // Lines wider than the room between the scores and the buttons (long names) start after the scores
    // and end in an ellipsis before the buttons, instead of running over both.
    const int room = std::max(0, a - b);
    // Both lines share this left edge, found from the wider one: between 200 and 400 a width of
    // 100 starts at 250, while a width of 300 starts at 200 and is cut to the room of 200.
    const int x = w <= room ? b + (room - w) / 2 : b;
    gDrawerControlRects[_lastTurnField1] = boardRect(x, 15, x + std::min(w1 + 3, room), 35);
    gDrawerControlRects[_lastTurnField2] = boardRect(x, 30, x + std::min(w2 + 3, room), 50);
}

void setDrawerTextStyle()
{
    // Set before the window test, because measuring uses this size even when there are no controls
    // to style.
    gDrawerFontSize = 10;
    if (!drawerExists()) return;
    platform::TextStyle style;
    style.size = gDrawerFontSize;
    for (int id = 17; id <= 28; ++id) {
        // Texts that may be given less room than they need end in an ellipsis.
        const bool elided = id == _lastTurnField1 || id == _lastTurnField2 || id == _drawerNameField0 || id == _drawerNameField1;
        if (platform::controlExists(_drawerWindow, id))
            platform::setControlStyle(_drawerWindow, id, elided ? style.elided() : style);
    }
}

void buildDrawer()
{
    if (drawerExists()) platform::closeWindow(_drawerWindow);
    // A panel of the board window: it hangs under the band and goes wherever the window goes.
    platform::createWindow(_drawerWindow, platform::WindowClass::panel, "", QSize(120, 33));
    gDrawerFontSize = 10;
    // No controls exist yet, so this computes the rectangles they are created with and moves
    // nothing.
    layoutDrawer();
    const struct {
        int id;
        int message;
    } buttons[] = {{_drawerReplayButton, 147}, {_drawerPipCountButton, 8}, {_drawerRollsLeftButton, 4},
                   {_drawerStatusButton, 172}, {_drawerCubeAdviceButton, 118}, {_drawerCloseButton, 119}};
    for (const auto& b : buttons) {
        platform::createPushButton(_drawerWindow, b.id, qrect(gDrawerControlRects[b.id]), messageText(b.message));
        if (boardhooks::hooks().installButtonHandler) boardhooks::hooks().installButtonHandler(_drawerWindow, b.id);
    }
    platform::disableControl(_drawerWindow, _drawerReplayButton);
    if (!isSet(gRules.cubeUsed)) platform::disableControl(_drawerWindow, _drawerCubeAdviceButton);
    platform::TextStyle style;
    style.size = gDrawerFontSize;
    platform::createStaticText(_drawerWindow, _drawerNameField0, qrect(gDrawerControlRects[_drawerNameField0]),
                               gPlayers[0].name.view(), style);
    platform::createStaticText(_drawerWindow, _drawerScoreField0, qrect(gDrawerControlRects[_drawerScoreField0]),
                               scoreText(0), style);
    platform::createStaticText(_drawerWindow, _drawerNameField1, qrect(gDrawerControlRects[_drawerNameField1]),
                               gPlayers[1].name.view(), style);
    platform::createStaticText(_drawerWindow, _drawerScoreField1, qrect(gDrawerControlRects[_drawerScoreField1]),
                               scoreText(1), style);
    platform::createStaticText(_drawerWindow, _lastTurnField1, qrect(gDrawerControlRects[_lastTurnField1]), "Last Turn",
                               style);
    platform::createStaticText(_drawerWindow, _lastTurnField2, qrect(gDrawerControlRects[_lastTurnField2]),
                               "Last Turn Data", style);
    // The first layout measured the stored lines. Now that the fields exist, their titles are
    // measured instead, so both are centred again and moved.
    centreLastTurnText();
    moveField(_lastTurnField1);
    moveField(_lastTurnField2);
    setDrawerTextStyle();
    platform::resizeWindowContent(_drawerWindow, QSize(std::max<int>(gBoardWidth, 120), _drawerHeight));
}

std::string lastMoveNotation(bool byTheMover)
{
    if (gGame.turnIndex <= 0) return "No move yet";
    const int t = gGame.turnIndex - 1;
    if (t > record::_lastTurnIndex) return "";
    const TurnRec& turn = gTurns[t];
    const int count = turn.lastMove - turn.firstMove + 1;
    // Even a double gives no more than four moves, so five or more means the records are
    // inconsistent; they are saved and the error text takes the place of the notation.
    if (count >= 5) {
        showInformationMessage("Please report a moves error 1 -" + platform::numToString(count) + " to " +
                               gSupportEmail.str());
        saveTurnAndMoveRecords();
        return "moves error 1 -" + platform::numToString(count);
    }
    if (count <= 0) return "";
    struct Step {
        int from, to;
        bool hit;
    };
    std::vector<Step> m(count + 1);
    for (int i = 1; i <= count; ++i) {
        const int index = turn.firstMove + i - 1;
        if (index < 0 || index > record::_lastMoveIndex) return "";
        m[i] = {gMoves[index].from, gMoves[index].to, isSet(gMoves[index].hit)};
    }
    // Joins steps made by one man: 24/18 and 18/13 become 24/13, and the step used up is marked
    // 99. The search goes on from the new destination, so longer chains join too. A step that hit
    // is not extended, since its star belongs to the point where the hit happened.
    for (int i = 1; i < count; ++i) {
        if (m[i].from == 99 || m[i].hit) continue;
        for (int j = i + 1; j <= count; ++j) {
            if (m[j].from == m[i].to) {
                m[i].to = m[j].to;
                m[i].hit = m[j].hit;
                m[j].from = m[j].to = 99;
                if (m[i].hit) break;
            }
        }
    }
    const bool mirrored = isSet(gGame.twoHumans) && !byTheMover;
    std::string text;
    for (int i = 1; i <= count; ++i) {
        if (m[i].from == 99) continue;
        text += placeText(m[i].from, mirrored, false);
        text += "/";
        text += placeText(m[i].to, mirrored, true);
        // Neighbouring equal steps are written once with their number. The steps 13/10, 13/10,
        // 10/7, 10/7 were joined above into 13/7 twice, which gives "13/7(2)". The star comes from
        // the first of the group, the man that arrived first.
        int j = i;
        while (j + 1 <= count && m[j + 1].from == m[i].from && m[j + 1].to == m[i].to) ++j;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"  // GCC 12 at -O3 reports a false overlap in std::string's "literal" + string
        if (j > i) text += "(" + std::to_string(j - i + 1) + ")";
#pragma GCC diagnostic pop
        if (m[i].hit) text += "*";
        text += " ";
        i = j;
    }
    return text;
}

void updateLastTurn(bool refreshOnly, bool byTheMover)
{
    // A running rollout leaves both the stored lines and the controls as they are.
    if (isSet(gRolloutRunning)) return;
    if (!refreshOnly && gGame.turnIndex <= 1) {
        // No turn of this game has ended yet: turn 0 holds nothing to show.
        gLastTurnLine1.clear();
        gLastTurnLine2.clear();
    } else if (!refreshOnly) {
        // Read from the turn's records, so that composing again later (after a board load) still names
        // who played it, and a closed-out turn shows the roll it recorded rather than the dice last shown.
        const TurnRec& turn = gTurns[std::min<int>(gGame.turnIndex - 1, record::_lastTurnIndex)];
        const int side = turnPlayer(turn);
        std::string line1 = cut63(std::string(messageText(365)) + gPlayers[side].name.str());
        std::string line2 = platform::numToString(turn.dice[0]) + "-" + std::to_string(turn.dice[1]) + ": ";
        std::string n = lastMoveNotation(byTheMover);
        if (!n.empty() && n[0] == 'B') n += " ";
        line2 = cut63(line2 + n);
        // A wide board has room for both texts in the first line; the second is emptied so that
        // its field shows nothing.
        if (gBoardWidth > 1400) {
            line1 = cut63(line1 + ": " + line2);
            line2.clear();
        }
        gLastTurnLine1 = line1;
        gLastTurnLine2 = line2;
    }
    if (drawerExists()) {
        if (isSet(gDrawerOpen)) platform::showWindow(_drawerWindow);
        else platform::hideWindow(_drawerWindow);
        platform::setControlText(_drawerWindow, _lastTurnField1, gLastTurnLine1.view());
        platform::setControlText(_drawerWindow, _lastTurnField2, gLastTurnLine2.view());
    }
    // Has to follow the setting of the texts, because the centring measures what the fields hold.
    centreLastTurnText();
    moveField(_lastTurnField1);
    moveField(_lastTurnField2);
}

void clearLastTurn()
{
    gLastTurnLine1.clear();
    gLastTurnLine2.clear();
    // Passing true skips composing; otherwise the records of the last turn could fill the lines
    // again at once.
    updateLastTurn(true);
}

std::string drawerNameField(int side)
{
    // Nobody is to move before the opening roll decides who starts; its dice go into the turn's record.
    const int turn = std::clamp<int>(gGame.turnIndex, 0, record::_lastTurnIndex);
    // Zero dice in the current turn's record mean the opening roll has not been stored yet, so
    // neither name gets the star.
    const bool opening = isSet(gGame.openingRollPending) && gTurns[turn].dice[0] == 0;
    const bool marked = gGame.sideToMove == side && gGame.moveIndex > 0 && !opening;
    // The limit of 31 includes the prefix: 30 characters of the name remain after the star, 29
    // after the two blanks.
    return firstChars((marked ? "*" : "  ") + gPlayers[side].name.str(), 31);
}

void drawer::refreshDrawer()
{
    if (!isSet(gDrawerBuilt) || !drawerExists()) return;
    if (isSet(gDrawerOpen)) platform::showWindow(_drawerWindow);
    else platform::hideWindow(_drawerWindow);
    const std::string name0 = drawerNameField(0), name1 = drawerNameField(1);
    // Can run before the texts are set, unlike the last-turn centring, because it measures the
    // player records and not the controls.
    layoutDrawerScores();
    for (int id : {_drawerNameField0, _drawerScoreField0, _drawerNameField1, _drawerScoreField1}) moveField(id);
    platform::setControlText(_drawerWindow, _drawerScoreField0, scoreText(0));
    platform::setControlText(_drawerWindow, _drawerScoreField1, scoreText(1));
    platform::setControlText(_drawerWindow, _drawerNameField0, name0);
    platform::setControlText(_drawerWindow, _drawerNameField1, name1);
    doPipCount();
}

void resetScoreDrawerRecords()
{
    // Clears the stored values only. An open window keeps its controls where they are until the
    // next layout.
    gDrawerFontSize = 10;
    gDrawerControlRects = decltype(gDrawerControlRects){};
    gLastTurnLine1.clear();
    gLastTurnLine2.clear();
}
