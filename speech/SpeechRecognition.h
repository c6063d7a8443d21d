// Spoken commands: the recognizer, its ten language models built from the phrase sets (one in force at a
// time, chosen by the window in front), listening on and off, the recognizer's results handed to the
// spoken-command dispatcher, and the small feedback window that shows the last command heard.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/Flags.h"
#include "platform/core/BoundedArray.h"
#include "platform/core/ShortString.h"
#include "speech/PhraseSets.h"
#include "speech/RecognizerCalls.h"

namespace srmodel {
inline constexpr int _rollModel = 0;
inline constexpr int _doneModel = 1;
inline constexpr int _moveModel = 2;
inline constexpr int _suggestModel = 3;
inline constexpr int _simpleDialogModel = 4;
inline constexpr int _complexDialogModel = 5;
inline constexpr int _endGameModel = 6;
inline constexpr int _concedeMultipleModel = 7;
inline constexpr int _matchPlayModel = 8;
inline constexpr int _newerVersionModel = 9;
// What listening calls return when they had nothing to do.
inline constexpr std::int16_t _nothingDone = 99;
} // namespace srmodel

// The opened recognition system and its one recognizer (0 while closed).
extern int gRecognitionSystem;
extern int gSpeechRecognizer;
// The ten language models by slot (see srmodel).
extern platform::BoundedArray<speech::ModelRef, 0, 9> gLanguageModels;
// The model in force, and the one a voice-answerable dialog saved before it installed its own.
extern speech::ModelRef gActiveLanguageModel;
extern speech::ModelRef gPreviousLanguageModel;
// Spoken commands are on (255).
extern Flag gSpeechRecognitionActive;
// The recognizer has been told to listen (255).
extern Flag gListening;
// Starts minus stops of listening: 0 or 1 when consistent.
extern std::int16_t gListenBalance;
// The first failure recorded (0 none) and its text; shown when recognition is closed, never cleared.
extern std::int16_t gSpeechErrorCode;
extern platform::Str31 gSpeechErrorText;

// 255 when recognition can run, else 0 (and the failure recorded).
Flag isSpeechRecognitionAvailable();
// What the user is told when spoken commands cannot be had: the recognizer missing, or no microphone.
std::string speechRecognitionUnavailableText();
std::int16_t openSpeechRecognizer();
std::int16_t buildLanguageModels();
// Adds the shared sets that entries first..14 of the set name.
std::int16_t addPhraseSetToModel(speech::ModelRef model, const PhraseSetRec& set, int first);
std::int16_t addInfoSetToModel(speech::ModelRef model);
std::int16_t addCommon2SetToModel(speech::ModelRef model);
std::int16_t addCommon3SetToModel(speech::ModelRef model);
std::int16_t addCommon4SetToModel(speech::ModelRef model);
std::int16_t addCommon5SetToModel(speech::ModelRef model);
std::int16_t addCommon6SetToModel(speech::ModelRef model);
std::int16_t addBeaverSetToModel(speech::ModelRef model);
std::int16_t closeSpeechRecognition();
std::int16_t startListening();
std::int16_t stopListening();
std::int16_t speechRecognitionOn();
std::int16_t speechRecognitionOff();
std::int16_t installRecognitionHandler();
// A recognizer result: its status and its text ("???" for an utterance that matched nothing).
std::int16_t handleRecognitionDone(int status, std::string_view text);

// A window installs its model: it becomes the model in force and, while spoken commands are on, the
// recognizer's.
void installLanguageModel(speech::ModelRef model);
void installLanguageModelSlot(int slot);
// The slot (0..9) of a model, -1 when it is none of the ten.
int languageModelSlot(speech::ModelRef model);

// A voice-answerable dialog saves the model in force, then installs its own; closing puts it back.
void installDialogLanguageModel(int slot);
void restorePreviousLanguageModel();

// Start-up: the handler, then spoken commands on when the setting wants them and they can run (the
// setting is switched off when they cannot).
void startSpeechRecognitionAtStartup();
// The preferences changed the setting: on opens and starts recognition (or says it is not installed),
// off closes it.
void speechRecognitionSettingChanged();
// The key that switches spoken commands on and off while the setting is on.
void toggleSpeechRecognition();

// The feedback window (window 7), centred over the board picture.
void openSpeechFeedbackWindow();
void closeSpeechFeedbackWindow();

void resetSpeechRecognitionRecords();
