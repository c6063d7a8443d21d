// Connects the shell to the game flow: the private kinds, buttons and keys run the flow's steps, and the
// flow reaches the shell's end of Auto Play.
#pragma once

void connectShellAndFlow();
