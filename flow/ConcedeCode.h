// Resignations and abandoned games.
#pragma once

void concedeGame();
void answerConcession(int player);
void concedeToComputer();
void considerOfferingConcession();
void sideToMoveConcedes();
// The offer window's decline; neverAgain: its check box was ticked.
void declineConcession(bool neverAgain);
void abandonGame();
