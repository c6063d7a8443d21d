/*
 * Fills a table of callable entries with thin forwards to the platform's recognizer and hands out
 * one shared copy of it, so replacing an entry redirects every caller that goes through the table.
 */
#include "speech/RecognizerCalls.h"

#include "platform/media/SpeechRecognizer.h"

namespace speech {

namespace {
RecognizerCalls platformCalls()
{
    RecognizerCalls c;
    c.available = [] { return platform::speechRecognitionAvailable(); };
    c.installed = [] { return platform::recognitionModelFilesPresent(); };
    c.open = [] { return platform::openRecognizer(); };
    c.isOpen = [] { return platform::isRecognizerOpen(); };
    c.close = [] { platform::closeRecognizer(); };
    c.newModel = [](std::string_view name, ModelRef& model) { return platform::newLanguageModel(name, model); };
    c.addPhrase = [](ModelRef model, std::string_view phrase, double weight) {
        return platform::addPhraseToModel(model, phrase, weight);
    };
    c.setRejection = [](ModelRef model, double rejection) { return platform::setModelRejection(model, rejection); };
    c.releaseModel = [](ModelRef model) { return platform::releaseLanguageModel(model); };
    c.setModel = [](ModelRef model) { return platform::setRecognizerModel(model); };
    c.startListening = [] { return platform::recognizerStartListening(); };
    c.stopListening = [] { return platform::recognizerStopListening(); };
    c.setResultHandler = [](std::function<void(std::string_view)> handler) {
        platform::setRecognitionHandler(std::move(handler));
    };
    return c;
}
} // namespace

RecognizerCalls& recognizerCalls()
{
    // Built on the first call and kept for the life of the program. Callers get a reference, so an
    // entry replaced later takes effect at their next call through the table.
    static RecognizerCalls calls = platformCalls();
    return calls;
}

// Overwrites the whole table in place, so references taken earlier stay valid.
void usePlatformRecognizer() { recognizerCalls() = platformCalls(); }

} // namespace speech
