/*
 * Brings the speech records, hooks and engines back to start-up, and separately gives the game
 * logic its view of the spoken-move state.
 */
#include "speech/SpeechReset.h"

#include "model/Services.h"
#include "speech/PhraseSets.h"
#include "speech/SpeechCode.h"
#include "speech/SpeechHooks.h"
#include "speech/SpeechRecognition.h"
#include "speech/SpokenCommands.h"
#include "speech/SpokenMoves.h"
#include "speech/SynthesizerCalls.h"
#include "speech/WhatCanISay.h"

void resetSpeechRecords()
{
    resetPhraseSetRecords();
    resetSpeechRecognitionRecords();
    resetSpeechOutputRecords();
    resetSpokenMoveRecords();
    resetSpokenCommandRecords();
    resetWhatCanISayRecords();
    speech::resetHooks();
    speech::usePlatformRecognizer();
    speech::usePlatformSynthesizer();
}

void installSpeechServices()
{
    // The flag is read at each call, so the rules see its present value, not the one at
    // installation.
    services::hooks().spokenMoveActive = [] { return gSpokenMoveActive != kFalse; };
}
