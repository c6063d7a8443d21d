// The windows with a loop of their own (the comment prompt 255, the manual-dice window 250) and the
// new-match dialog (254).
#pragma once

#include <string>
#include <string_view>

// Mode -1 shows the comment and returns ""; any other mode returns the text typed when ended by OK.
std::string enterCommentDialog(std::string_view comment, int mode);
// Builds window 250 from the model's layout and runs it; the dice chosen are then in gManualDice.
void runManualDiceWindow();
void newMatchDialog();
