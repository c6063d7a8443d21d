// The dispatcher's branches of the dialogs built here; each returns true when the call ends without the
// common tail.
#pragma once

bool preferencesBranch(int event, int id);
bool enterNameBranch(int event, int id);
bool humanPlayBranch(int event, int id);
bool cubeDoubleBranch(int event, int id);
bool concedeBranch(int event, int id);
bool concedeSelectionBranch(int event, int id);
bool concessionOfferBranch(int event, int id);
bool questionBranch(int event, int id);
bool newerVersionBranch(int event, int id);
bool aboutCreditsBranch(int event, int id);
bool turnSpeechOffBranch(int event, int id);
bool swapDiceBranch(int event, int id);
bool newMatchBranch(int event, int id);
