#include "dialogs/PreferencesDialog.h"
#include "model/Settings.h"

namespace {
bool gCopiesTaken = false;
}

bool fastPlayCopiesTaken() { return gCopiesTaken; }

void turnFastPlayOn()
{
    gSoundSpeechSaved = gSoundSpeech;
    gMovingSaved = gMoving;
    gOptionsSaved = gOptions;
    gCopiesTaken = true;
    gOptions.fastPlay = kTrue;
    gMoving.pieceSpeed = 11;
    gMoving.moveDelay = 0;
    gMoving.clickAfterYourMove = kFalse;
    gMoving.clickAfterComputerMove = kFalse;
    gMoving.automaticPass = kTrue;
    gMoving.automaticMoves = kTrue;
    gSoundSpeech.sound = kFalse;
    gSoundSpeech.speech = kFalse;
}

void turnFastPlayOff()
{
    // Fast play read from the preferences has no copies of this run: empty copies would wipe every
    // sound, moving and option setting, so the settings in force stay.
    if (gCopiesTaken) {
        gSoundSpeech = gSoundSpeechSaved;
        gMoving = gMovingSaved;
        gOptions = gOptionsSaved;
    }
    gOptions.fastPlay = kFalse;
}

void resetPreferencesRecords()
{
    gSpeechRecognitionWas = kFalse;
    gCopiesTaken = false;
}
