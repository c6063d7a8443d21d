// The one place where the answers to the movable-modal dialogs are carried out: clicks, keys, spoken
// commands and the help window's close box arrive as (event, id) and go to the branch of the window in
// front.
#pragma once

// Event 1 a click (id the control), 23 a command (id the command number), 4 the help window's close box.
// Always 0.
int handleCEDialogEvents(int event, int id);
