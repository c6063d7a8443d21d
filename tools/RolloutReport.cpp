/*
 * Turns the tallies in gRollout into advice and prints it. rolloutReportText picks warnings and a
 * verdict by the type of question, working from the share of points; printRolloutResults places
 * these texts on the page with the board, a picture of the progress window and the roll counts.
 * The number of verdict lines depends on the type, and the printing code reads them by index, so
 * the two switches have to be changed together.
 */
#include "tools/RolloutReport.h"

#include <cmath>
#include <cstdlib>

#include "model/Dice.h"
#include "model/ProgramConstants.h"
#include "platform/core/NumberText.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Printing.h"
#include "platform/gui/Windows.h"
#include "tools/RolloutRecords.h"
#include "tools/RolloutRun.h"

namespace {

// Your percentage of all points scored, or 0 while no point has been scored, which avoids dividing
// by zero.
float yourShare()
{
    const std::int32_t all = gRollout.points[0] + gRollout.points[1];
    return all > 0 ? static_cast<float>(gRollout.points[0]) / static_cast<float>(all) * 100.0f : 0.0f;
}

float opponentShare()
{
    const std::int32_t all = gRollout.points[0] + gRollout.points[1];
    return all > 0 ? static_cast<float>(gRollout.points[1]) / static_cast<float>(all) * 100.0f : 0.0f;
}

// Per game, 0 while no game is counted.
std::string perGame(double rolls, std::int32_t counted)
{
    return platform::realToString(counted > 0 ? rolls / counted : 0.0);
}

// The roll and its play as the move notation gives them; a roll with no legal move has no notation to
// give, and says so.
std::string bestMoveRolledOut()
{
    const std::string move = gRollout.moveText.str();
    // Trailing blanks are skipped to find the last real character. A colon there means that no
    // play follows the roll: "31: " becomes "31 with no legal move was rolled out". An empty or
    // blank text finds no such character and takes the ordinary ending.
    const std::size_t end = move.find_last_not_of(' ');
    if (end != std::string::npos && move[end] == ':') return move.substr(0, end) + " with no legal move was rolled out";
    return move + " was rolled out";
}

} // namespace

std::string rolloutWinText()
{
    const std::int32_t counted = rolloutGamesCounted();
    // Counts games, not points: 2 wins in 3 games give 66.67, which is printed as 67.
    const double won = counted > 0 ? static_cast<double>(gRollout.gamesWon[0]) / counted * 100.0 : 0.0;
    // The half added rounds to the nearest whole percent; the picture then must not round a second time.
    return platform::formatPicture(std::floor(won + 0.5), "##");
}

RolloutReportText rolloutReportText()
{
    RolloutReportText report;
    const std::int32_t counted = rolloutGamesCounted();
    // Without a counted game there is no verdict at all, so a caller must check the count before
    // reading one.
    if (counted < 1) {
        report.warnings.push_back("Not enough games rolled out for valid results");
        return report;
    }
    // This warning does not hold back the verdict, which still follows.
    if (counted < 1000) report.warnings.push_back("Results are suspect due to the low number of games rolled out");
    const float yours = yourShare();
    switch (gRolloutSetup.type) {
    case rollout::_rolloutBestMove:
        report.verdict.push_back(bestMoveRolledOut());
        break;
    case rollout::_rolloutAcceptDouble:
        // The take point: a quarter of the points is what taking a double has to be worth.
        report.verdict.push_back(yours < 25.0f ? "You should decline the double." : "You should accept the double.");
        report.verdict.push_back("Board before the cube double");
        break;
    case rollout::_rolloutShouldDouble: {
        std::string first;
        // The limits depend on who owned the cube before the rollout. At a share of 69 the advice
        // is cautious if the cube was yours, since 69 is below 71, but favours doubling if the
        // owner was 2, whose limit is 68.
        if (yours < 51.0f) first = "You should not double.";
        else if ((yours < 68.0f && gPreRolloutCube.owner == 2) ||
                 (yours < 71.0f && gPreRolloutCube.owner == rolloutYourSide()))
            first = "Doubling your opponent might be appropriate- but not strongly recommended";
        else {
            first = "Doubling your opponent is appropriate";
            if (gRollout.gammons[0] > 0) first += " unless you think a gammon is possible";
        }
        report.verdict.push_back(first);
        report.verdict.push_back(opponentShare() < 25.0f ? "Your opponent should not accept."
                                                          : "Your opponent should accept.");
        break;
    }
    case rollout::_rolloutWhoIsAhead: {
        const std::string win = rolloutWinText();
        // The picture may put a blank before a single digit; strtol skips it, so " 8" is read as
        // 8.
        const long n = std::strtol(win.c_str(), nullptr, 10);
        // Eight, eleven, eighteen and the eighties begin with a vowel sound and take "an".
        const char* article = (n == 8 || n == 11 || n == 18 || (n >= 80 && n <= 89)) ? "an " : "a ";
        std::string line;
        // The wording follows the share of points, while the percentage printed is that of games
        // won. The two can differ when games are worth more than one point.
        if (yours > 45.0f && yours < 55.0f) line = "The game is pretty close - you have ";
        else if (yours < 50.0f) line = "You are behind in the game - you have ";
        else line = "You are ahead in the game - you have ";
        report.verdict.push_back(line + article + win + "% chance of winning the game");
        break;
    }
    default:
        break;
    }
    return report;
}

void printRolloutResults()
{
    // Captured before the print job starts, so that the picture shows the window as it stood when
    // printing was asked for.
    const platform::PrintPicture progress = platform::captureWindow(rollout::_rolloutProgressWindow);
    auto job = platform::beginPrintJob("Rollout Results");
    if (!job) return;
    int line = 2;
    auto at = [&job](int x, int l, const std::string& text) { platform::printText(*job, x, l * 11, text); };
    platform::setPrintFont(*job, 0, 12);
    const std::string title = gProductName.str() + " " + gVersionText.str() + "  Rollout Results              ";
    at(38, line, title);
    // Measured while the title's size 12 is still set; after the change to 10 the width would come
    // out too small and the date would run into the title.
    const int titleWidth = platform::printedTextWidth(*job, title);
    platform::setPrintFont(*job, 0, 10);
    at(38 + titleWidth, line, platform::printedDate());
    line += 2;
    const std::int32_t counted = rolloutGamesCounted();
    const std::string question = rolloutQuestion(gRolloutSetup.type);
    if (!question.empty()) at(40, line, question);
    if (!gRollout.comment.view().empty()) {
        line += 2;
        at(40, line, gRollout.comment.str());
    }
    line += 2;
    const RolloutReportText text = rolloutReportText();
    for (const std::string& w : text.warnings) {
        at(40, line, w);
        line += 1;
    }
    // The same limit as in rolloutReportText, which gives no verdict below it; without this test
    // v[0] would read past the end of an empty list.
    if (counted >= 1) {
        line += 1;
        const auto& v = text.verdict;
        switch (gRolloutSetup.type) {
        case rollout::_rolloutAcceptDouble:
            at(40, line, v[0]);
            line += 3;
            at(40, line, v[1]);
            break;
        case rollout::_rolloutShouldDouble:
            at(40, line, v[0]);
            line += 1;
            at(40, line, v[1]);
            line += 2;
            break;
        case rollout::_rolloutBestMove:
        case rollout::_rolloutWhoIsAhead:
            at(40, line, v[0]);
            line += 1;
            break;
        default:
            break;
        }
        line += 1;
    }
    if (!gRolloutBoardImage.isNull()) platform::printPicture(*job, platform::Box(40, line * 11, 300, 200), gRolloutBoardImage);
    // 23 lines are 253 units, enough to clear the board picture's height of 200. The space is left
    // even when there is no board picture.
    line += 23;
    if (!progress.isNull()) platform::printPicture(*job, platform::Box(40, line * 11, 400, 170), progress);
    // Steps back to write the two captions above the progress picture, three lines and one line
    // over its top edge. The 18 lines added afterwards end 17 below that edge, at 187 units, past
    // the picture's height of 170.
    line -= 3;
    at(40, line, "Games rolled out: " + platform::numToString(gRollout.gamesWon[1] + gRollout.gamesWon[0]));
    line += 2;
    at(40, line, "Rollout Results ");
    line += 18;
    // The rolls are counted by side as played; the tallies by "You" and "Opponent".
    const double yourRolls = gRolloutRollsMade[rolloutYourSide()];
    const double opponentsRolls = gRolloutRollsMade[1 - rolloutYourSide()];
    at(43, line, "Opponent: average number of dice rolls per game -" + perGame(opponentsRolls, counted));
    line += 1;
    at(43, line, "You: average number of dice rolls per game -" + perGame(yourRolls, counted));
    line += 1;
    at(43, line, "Total Rolls: You -" + platform::realToString(yourRolls) + " Opponent: -" +
                     platform::realToString(opponentsRolls));
    line += 1;
    at(43, line, "Games Rolled Out" + platform::numToString(counted));
    job->finish();
}
