// The dialogs of play: the offered double (234), the resignations (235, 236, 246) and the yes/no
// question (249) with its answers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The id of the question on screen (1, 2, 4 or 5); kept after the dialog closes.
extern std::int16_t gQuestionId;

void cubeDoubleDialog(std::string_view text);
void concedeDialog();
void concedeSelectionDialog();
void displayConcedeDialog();
void questionDialog(std::string_view text, int questionId);
// answer -1 yes, 0 no; nothing unless the question dialog holds the focus.
void handleQuestionAnswer(int answer);

namespace dlg {
// The texts of the confirm-resignation and the offer windows for a concession kind and cube value; for
// kind 0 the confirm window says that the computer declines.
std::string concedeText(int concessionKind, int cubeValue);
std::string concessionOfferText(int concessionKind, int cubeValue);
} // namespace dlg

void resetGameDialogsRecords();
