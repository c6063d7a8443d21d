// Puts every record of speech back to its start-up state, with the platform's recognizer and synthesizer.
#pragma once

void resetSpeechRecords();
// Installs the services speech offers the game logic (the spoken-move state the rules read).
void installSpeechServices();
