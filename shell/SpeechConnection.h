// Connects the shell to speech: the shell's speech steps run speech's functions, and speech reads the
// shell's dialog records and quitting flag. Steps already filled are kept.
#pragma once

void connectShellAndSpeech();
