/*
 * Turns a ranked play table into plain text and saves it as one file on the Desktop. The Control
 * key picks the table, bestMovesText works on a copy of it, and entries 0 to 6 each give a move
 * line followed by their scores. Steps made by one man in a row are joined before the line is
 * written, because the joining marks absorbed steps and the line writer skips those marks.
 * Failures to find the folder or write the file are shown to the user.
 */
#include "dialogs/BestMovesPrint.h"

#include <cstring>

#include "dialogs/DialogFrame.h"
#include "model/Services.h"
#include "platform/core/Folders.h"
#include "platform/core/NumberText.h"
#include "platform/core/ShortString.h"
#include "platform/core/TextFile.h"

namespace {

constexpr int kNoPoint = 99;

// Merges a step with a later one that starts where it ended, so 24/18 and 18/13 become 24/13 and
// the second step gets kNoPoint in both fields. Steps are counted from 1 to diceUsed; with 0 or 1
// dice used nothing changes.
void joinChainedSteps(BestMoveRec& play)
{
    const int used = play.diceUsed;
    for (int j = 1; j <= used - 1; ++j) {
        BestMoveStepRec& step = play.steps[j];
        // A step that hits is not extended, otherwise the hit on its end point would vanish from
        // the notation.
        if (step.fromPoint == kNoPoint || step.hit != 0) continue;
        for (int k = j + 1; k <= used; ++k) {
            BestMoveStepRec& later = play.steps[k];
            // The comparison uses the end point as already extended, so 24/20, 20/16, 16/12 and
            // 12/8 collapse into 24/8 in one pass.
            if (later.fromPoint != step.toPoint) continue;
            step.toPoint = later.toPoint;
            step.hit = later.hit;
            later.fromPoint = kNoPoint;
            later.toPoint = kNoPoint;
            // Joining stops at a hit so that the star stays with the point where it happened:
            // 24/18, 18/13*, 13/8 becomes 24/13* and 13/8.
            if (step.hit != 0) break;
        }
    }
}

// Writes the play as numbered notation, with i counted from 0 and printed from 1. Two steps 13/8
// in entry 0 give "1: 13/8(2)" and two trailing blanks; a play with no dice used gives an empty
// string.
std::string moveLine(const BestMoveRec& play, int i)
{
    std::string line;
    const int used = play.diceUsed;
    if (used > 0) line = platform::numToString(i + 1) + ": ";
    int j = 1;
    while (j <= used) {
        const BestMoveStepRec& step = play.steps[j];
        if (step.fromPoint == kNoPoint) {
            ++j;
            continue;
        }
        line += step.fromPoint == 25 ? platform::Str15(dlg::msg(106)).str() : platform::numToString(step.fromPoint);
        line += "/";
        // Ends 26 and 27 share one message text; any other end is reduced to its last two digits,
        // so 118 would print as 18.
        if (step.toPoint == 26 || step.toPoint == 27) line += platform::Str15(dlg::msg(107)).str();
        else line += std::to_string(step.toPoint % 100);
        // Only neighbouring equal steps are grouped. With equal steps at j = 2 and 3, k stops at 3
        // and the count printed is 3 - 2 + 1 = 2.
        int k = j;
        while (k < used && play.steps[k + 1].fromPoint == step.fromPoint && play.steps[k + 1].toPoint == step.toPoint)
            ++k;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"  // GCC 12 at -O3 reports a false overlap in std::string's "literal" + string
        if (k > j) line += "(" + std::to_string(k - j + 1) + ")";
#pragma GCC diagnostic pop
        // One star stands for the whole group, whichever of its steps made the hit.
        bool hit = false;
        for (int m = j; m <= k; ++m) hit = hit || play.steps[m].hit != 0;
        if (hit) line += "*";
        line += "  ";
        j = k + 1;
    }
    return line;
}

// The number's text is cut after eight characters, not rounded.
std::string scoreLine(const char* label, float value)
{
    return label + platform::realToString(value).substr(0, 8);
}

} // namespace

std::string bestMovesText(const BestMoveTable& source, const std::string& title)
{
    // Joining rewrites the steps, so it is done on a copy and the table passed in can still be
    // used for play.
    BestMoveTable table = source;
    const char cr = '\r';
    std::string text = title + cr + cr;
    for (int i = 0; i <= 6; ++i) {
        BestMoveRec& play = table[i];
        joinChainedSteps(play);
        std::string line = moveLine(play, i);
        // The test looks at entry 0, not at the current one: when the first play uses no dice, all
        // seven lines show this message. An unused later entry otherwise gets an empty line, and
        // its scores are printed either way.
        if (table[0].diceUsed == 0) line = std::string(dlg::msg(21)) + " - " + std::string(dlg::msg(108));
        text += line + cr + cr;
        text += scoreLine("total score: ", play.totalScore) + cr + scoreLine("blotScore: ", play.blotScore) + cr +
                scoreLine("miscScore: ", play.miscScore) + cr + scoreLine("barScore: ", play.barScore) + cr +
                scoreLine("blockScore: ", play.blockScore) + cr + scoreLine("distrScore: ", play.distrScore) + cr +
                scoreLine("pointsScore: ", play.pointsScore) + cr +
                scoreLine("menOutOfPlayScore: ", play.menOutOfPlayScore);
        text += cr;
        text += cr;
    }
    return text;
}

void printBestMoves()
{
    const bool control = isModifierKeyDown(services::Modifier::control);
    const std::string text =
        control ? bestMovesText(bestMoves, "bestMoves") : bestMovesText(bestMovesDisplay, "bestMovesDisplay");
    const std::string folder = platform::desktopFolder();
    if (folder.empty()) {
        showFileNotWritten("BestMoves", "no Desktop folder");
        return;
    }
    const platform::FileResult written = platform::writeFileAtomic(platform::joinPath(folder, "BestMoves"), text);
    if (!written) showFileNotWritten("BestMoves", std::strerror(written.error));
}
