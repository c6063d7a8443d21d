// The commands of the rollout, suggestion, statistics and end-of-game windows, as the dialog dispatcher
// passes them on: event 1 a control hit, 23 a posted command.
#pragma once

// True when the window is one of ours and the command was taken (handled or deliberately ignored).
bool handleToolsDialogEvent(int window, int event, int item);
// The branch the dialog dispatcher runs for our windows: true when it ends the call at once, without
// the dispatcher bringing the active dialog's window forward again.
bool toolsDialogBranch(int window, int event, int item);
// Our answers to the game model, the game flow and the shell (the rollout set-up, the end of a game,
// the tutor's review, the rollout cycle, the suggestions).
void installToolServices();
void resetToolsRecords();
