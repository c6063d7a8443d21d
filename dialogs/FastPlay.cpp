#include "dialogs/FastPlay.h"

#include "model/Settings.h"

namespace {

bool gCopiesTaken = false;

// Auto Finish's own copy of the records, held from its start to its end.
bool gAutoFinishHeld = false;
SoundSpeechRec gAutoFinishSound;
MovingRec gAutoFinishMoving;
OptionsRec gAutoFinishOptions;

// Only the settings fast play forces go back: a board direction, a piece colour or a sound level changed
// meanwhile stays as the user left it.
void putForcedSettings(const SoundSpeechRec& fromSound, const MovingRec& fromMoving, SoundSpeechRec& sound,
                       MovingRec& moving)
{
    moving.pieceSpeed = fromMoving.pieceSpeed;
    moving.moveDelay = fromMoving.moveDelay;
    moving.clickAfterYourMove = fromMoving.clickAfterYourMove;
    moving.clickAfterComputerMove = fromMoving.clickAfterComputerMove;
    moving.automaticPass = fromMoving.automaticPass;
    moving.automaticMoves = fromMoving.automaticMoves;
    sound.sound = fromSound.sound;
    sound.speech = fromSound.speech;
}

void takeCopies()
{
    gSoundSpeechSaved = gSoundSpeech;
    gMovingSaved = gMoving;
    gOptionsSaved = gOptions;
    gCopiesTaken = true;
}

void forceFastPlayValues()
{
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

} // namespace

void turnFastPlayOn()
{
    // Taken while fast play is on, the copies would hold its own values and the user's would be lost.
    if (!isSet(gOptions.fastPlay)) takeCopies();
    forceFastPlayValues();
}

void turnFastPlayOff()
{
    // Fast play read from the preferences of an earlier version has no copies: the settings in force stay.
    if (gCopiesTaken) putForcedSettings(gSoundSpeechSaved, gMovingSaved, gSoundSpeech, gMoving);
    gOptions.fastPlay = kFalse;
}

void resumeFastPlayAfterReading()
{
    if (!isSet(gOptions.fastPlay)) return;
    takeCopies();
    forceFastPlayValues();
}

void withUserSettingsInForce(const std::function<void()>& use)
{
    const SoundSpeechRec sound = gSoundSpeech;
    const MovingRec moving = gMoving;
    const OptionsRec options = gOptions;
    if (gAutoFinishHeld) {
        putForcedSettings(gAutoFinishSound, gAutoFinishMoving, gSoundSpeech, gMoving);
        gOptions.fastPlay = gAutoFinishOptions.fastPlay;
        gOptions.manualDice = gAutoFinishOptions.manualDice;
    }
    if (isSet(gOptions.fastPlay) && gCopiesTaken) putForcedSettings(gSoundSpeechSaved, gMovingSaved, gSoundSpeech, gMoving);
    use();
    gSoundSpeech = sound;
    gMoving = moving;
    gOptions = options;
}

void beginAutoFinishSettings()
{
    gAutoFinishSound = gSoundSpeech;
    gAutoFinishMoving = gMoving;
    gAutoFinishOptions = gOptions;
    gAutoFinishHeld = true;
    forceFastPlayValues();
}

void endAutoFinishSettings()
{
    if (!gAutoFinishHeld) return;
    gAutoFinishHeld = false;
    putForcedSettings(gAutoFinishSound, gAutoFinishMoving, gSoundSpeech, gMoving);
    gOptions.fastPlay = gAutoFinishOptions.fastPlay;
    gOptions.manualDice = gAutoFinishOptions.manualDice;
}

Flag speechBeforeAutoFinish() { return gAutoFinishHeld ? gAutoFinishSound.speech : gSoundSpeech.speech; }

void resetFastPlayRecords()
{
    gCopiesTaken = false;
    gAutoFinishHeld = false;
}
