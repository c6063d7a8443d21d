// Speech recognition over pocketsphinx: one recognizer, language models built from phrase lists (one in
// force at a time, switched between utterances), listening on the default microphone at 16 kHz mono, the
// end of an utterance found by one decoder's voice detection and the whole utterance then decoded by a
// second against the model in force, and each result - the phrase text exactly as it was added, or "???"
// when the utterance fits none of the phrases - delivered on the main thread through a posted event, only
// while no pause or modal loop runs. Capture is ignored while the program itself plays a sound or speaks.
//
// Rejection: a loop of the acoustic model's phones competes with the model's phrases in the same search, so
// that speech or noise that none of them explains better is taken by the loop and rejected; a phrase heard
// in less time than its phones can be said is rejected too.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/media/PcmAudio.h"

namespace platform {

enum RecognitionStatus : int {
    kRecognitionOk = 0,
    kRecognitionNotAvailable = -5100,   // the acoustic model or the dictionary cannot be opened
    kRecognitionNotOpen = -5101,
    kRecognitionBadModel = -5102,       // an unknown or released language model
    kRecognitionUnknownWords = -5103,   // a phrase has a word nobody knows how to say
    kRecognitionEmptyModel = -5104,
    kRecognitionNoAudioInput = -5105,
    kRecognitionCaptureFailed = -5106,
    kRecognitionAlreadyListening = -5107,
    kRecognitionNotListening = -5108,
};

// The text of an utterance that matched nothing.
inline constexpr std::string_view kRejectedUtterance = "???";

// True when the model files open and an audio input exists.
bool speechRecognitionAvailable();
bool recognitionModelFilesPresent();
// The pronouncing dictionary the recognizer starts from.
std::string recognizerDictionaryFile();

int openRecognizer();
// Stops listening and releases the recognizer and every model.
void closeRecognizer();
bool isRecognizerOpen();

// 0 is no model.
using LanguageModel = int;
int newLanguageModel(std::string_view name, LanguageModel& model);
// Adds a phrase; words the dictionary lacks are added to it first. A phrase whose words cannot all be
// pronounced is left out and kRecognitionUnknownWords returned. The weight is the phrase's share against
// the model's other phrases (1 as usual): below 1 it must be heard more clearly to win over the phone loop.
int addPhraseToModel(LanguageModel model, std::string_view phrase, double weight = 1.0);
// The weight of the phone loop that competes with a model's phrases: higher rejects more stray speech, and
// more of the model's own phrases said unclearly.
inline constexpr double kUsualRejection = 1e-6;
int setModelRejection(LanguageModel model, double loopWeight);
int releaseLanguageModel(LanguageModel model);
// The model in force from the next utterance on.
int setRecognizerModel(LanguageModel model);
LanguageModel recognizerModel();

int recognizerStartListening();
int recognizerStopListening();
bool isRecognizerListening();

// Receives each result on the main thread, from the top-level event loop.
void setRecognitionHandler(std::function<void(std::string_view text)> handler);

// Feeds audio as if the microphone had heard it (any sample rate; it is converted to 16 kHz).
void feedRecognizerAudio(const PcmAudio& audio);

// Results waiting for delivery.
int pendingRecognitionResults();

} // namespace platform
