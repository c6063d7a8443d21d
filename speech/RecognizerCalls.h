// The recognizer calls speech recognition makes, in one table so that tests can stand in for the
// microphone and the decoder. They start as the platform's recognizer.
#pragma once

#include <functional>
#include <string_view>

namespace speech {

using ModelRef = int;  // 0 is no model

struct RecognizerCalls {
    std::function<bool()> available;
    // The recognizer and its models are on the machine, whether or not there is a microphone to hear.
    std::function<bool()> installed;
    std::function<int()> open;
    std::function<bool()> isOpen;
    std::function<void()> close;
    std::function<int(std::string_view name, ModelRef& model)> newModel;
    // The weight is the phrase's share against the model's other phrases: below 1 it must be heard clearly.
    std::function<int(ModelRef model, std::string_view phrase, double weight)> addPhrase;
    // How readily the model rejects what fits none of its phrases.
    std::function<int(ModelRef model, double rejection)> setRejection;
    std::function<int(ModelRef model)> releaseModel;
    std::function<int(ModelRef model)> setModel;
    std::function<int()> startListening;
    std::function<int()> stopListening;
    std::function<void(std::function<void(std::string_view text)>)> setResultHandler;
};

RecognizerCalls& recognizerCalls();
// Back to the platform's recognizer.
void usePlatformRecognizer();

} // namespace speech
