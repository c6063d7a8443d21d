// The printed rollout report: the question, the verdict by rollout type, the two pictures and the rolls.
#pragma once

#include <string>
#include <vector>

struct RolloutReportText {
    std::vector<std::string> warnings;   // few games counted
    std::vector<std::string> verdict;    // the verdict lines by type
};

// The warnings and the verdict for the tallies as they stand.
RolloutReportText rolloutReportText();
// The user's share of games won plus 0.5, in the picture "##".
std::string rolloutWinText();
void printRolloutResults();
