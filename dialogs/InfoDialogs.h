// The notices and small questions: the one-line information dialog (240), the about box (230), the
// credits (231), the speech-off question (242), the swap-dice question (245) and the newer-version
// notice (241).
#pragma once

#include <string>
#include <string_view>

void oneLineDialog(std::string_view line1, std::string_view line2);
void aboutDialog();
void creditsDialog();
void turnSpeechOffDialog();
void askSwapDice();
void newerVersionDialog(std::string_view text);
// Every two-character mark "\r" (backslash, r) becomes one carriage return.
std::string splitTextLines(std::string_view text);
// "Version " and the version text.
std::string buildVersionString();
// The body text of the newer-version notice for that first line.
std::string newerVersionBody(std::string_view text);
