#include "platform/media/SpeechRecognizer.h"

#include <pocketsphinx/pocketsphinx.h>

#include <QAudioDevice>
#include <QAudioSource>
#include <QCoreApplication>
#include <QEvent>
#include <QMediaDevices>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/PrivateEvents.h"
#include "platform/gui/EventPump.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/RecognizerWords.h"
#include "platform/media/SpokenForm.h"

namespace platform {

namespace {

constexpr int kCaptureRate = 16000;
// An utterance is cut off after this long, and silence is restarted after this long.
constexpr std::size_t kLongestUtterance = 12 * kCaptureRate;
constexpr std::size_t kLongestSilence = 30 * kCaptureRate;
constexpr std::size_t kChunk = 512;

const QEvent::Type kResultEvent = static_cast<QEvent::Type>(QEvent::User + 733);

std::string modelFolder() { return std::string(POCKETSPHINX_MODELDIR) + "/en-us"; }
std::string acousticModel() { return modelFolder() + "/en-us"; }
std::string dictionaryFile() { return modelFolder() + "/cmudict-en-us.dict"; }

struct Model {
    std::string name;
    std::vector<std::pair<std::string, std::string>> phrases;  // spoken form, text as added
    bool registered = false;  // the decoder holds the current grammar
};

class Delivery : public QObject {
protected:
    void customEvent(QEvent* event) override;
};

struct Recognizer {
    ps_decoder_t* decoder = nullptr;
    std::map<int, Model> models;
    int nextModel = 1;
    int active = 0;
    int inDecoder = 0;  // the model the decoder searches with
    bool inUtterance = false;
    bool heardSpeech = false;
    bool settled = false;  // the voice detection has heard the quiet once
    std::size_t utteranceSamples = 0;
    std::unique_ptr<QAudioSource> capture;
    QIODevice* captureDevice = nullptr;
};

Recognizer gRecognizer;
std::deque<std::string> gResults;
std::function<void(std::string_view)> gHandler;
QPointer<Delivery> gDelivery;

bool fileOpens(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

std::string lookupPhones(const std::string& word)
{
    if (!gRecognizer.decoder) return {};
    char* phones = ps_lookup_word(gRecognizer.decoder, word.c_str());
    if (!phones) return {};
    std::string out(phones);
    std::free(phones);
    return out;
}

void postDelivery()
{
    if (!QCoreApplication::instance()) return;
    if (!gDelivery) {
        gDelivery = new Delivery;
        gDelivery->setParent(QCoreApplication::instance());
    }
    QCoreApplication::postEvent(gDelivery, new QEvent(kResultEvent));
}

void Delivery::customEvent(QEvent* event)
{
    if (event->type() != kResultEvent || gResults.empty()) return;
    // Results are commands: they wait while a pause, an animation, a modal window or another handler runs,
    // and count as a handler themselves, so nothing runs inside them either.
    if (privateEvents().nestingDepth() > 0 || handlerDepth() > 0) {
        QTimer::singleShot(20, this, [] { postDelivery(); });
        return;
    }
    std::string text = std::move(gResults.front());
    gResults.pop_front();
    if (auto handler = gHandler) {
        HandlerScope scope;
        handler(text);
    }
    if (!gResults.empty()) postDelivery();
}

std::string grammarFor(const Model& model)
{
    std::string jsgf = "#JSGF V1.0;\ngrammar phrases;\npublic <phrase> = ";
    bool first = true;
    for (const auto& [spoken, text] : model.phrases) {
        if (!first) jsgf += " | ";
        jsgf += spoken;
        first = false;
    }
    return jsgf + ";\n";
}

std::string searchName(int model) { return "model" + std::to_string(model); }

// Hands the model in force to the decoder; only between utterances.
bool applyModel()
{
    Recognizer& r = gRecognizer;
    auto it = r.models.find(r.active);
    if (it == r.models.end() || it->second.phrases.empty()) return false;
    Model& model = it->second;
    std::string name = searchName(r.active);
    if (!model.registered) {
        if (ps_set_jsgf_string(r.decoder, name.c_str(), grammarFor(model).c_str()) < 0) {
            devLog("recognizer grammar rejected for model " + model.name);
            return false;
        }
        model.registered = true;
        r.inDecoder = 0;
    }
    if (r.inDecoder != r.active) {
        if (ps_set_search(r.decoder, name.c_str()) < 0) return false;
        r.inDecoder = r.active;
    }
    return true;
}

bool modelChanged()
{
    const Recognizer& r = gRecognizer;
    if (r.active != r.inDecoder) return true;
    auto it = r.models.find(r.active);
    return it != r.models.end() && !it->second.registered;
}

// A fresh decoder's voice detection has no idea of the room's noise yet and takes the first hiss for
// speech; one quiet second, decoded and thrown away, settles it.
void settleVoiceDetection()
{
    Recognizer& r = gRecognizer;
    std::vector<std::int16_t> hiss(kCaptureRate);
    std::uint32_t noise = 2463534242u;
    for (std::int16_t& v : hiss) {
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        v = static_cast<std::int16_t>(static_cast<int>(noise % 17) - 8);
    }
    if (ps_start_utt(r.decoder) < 0) return;
    ps_process_raw(r.decoder, hiss.data(), hiss.size(), FALSE, FALSE);
    ps_end_utt(r.decoder);
    r.settled = true;
}

void abandonUtterance()
{
    Recognizer& r = gRecognizer;
    if (r.inUtterance) ps_end_utt(r.decoder);
    r.inUtterance = false;
    r.heardSpeech = false;
    r.utteranceSamples = 0;
}

std::string phraseForHypothesis(const char* hypothesis)
{
    if (!hypothesis || !*hypothesis) return std::string(kRejectedUtterance);
    auto it = gRecognizer.models.find(gRecognizer.inDecoder);
    if (it == gRecognizer.models.end()) return std::string(kRejectedUtterance);
    std::string heard = spokenForm(hypothesis);
    for (const auto& [spoken, text] : it->second.phrases)
        if (spoken == heard) return text;
    return std::string(kRejectedUtterance);
}

void finishUtterance()
{
    Recognizer& r = gRecognizer;
    ps_end_utt(r.decoder);
    r.inUtterance = false;
    r.heardSpeech = false;
    r.utteranceSamples = 0;
    gResults.push_back(phraseForHypothesis(ps_get_hyp(r.decoder, nullptr)));
    postDelivery();
}

void processCaptured(const std::int16_t* samples, std::size_t count)
{
    Recognizer& r = gRecognizer;
    if (!r.decoder) return;
    // The program's own sounds and speech are not commands.
    if (isOwnAudioSounding()) {
        abandonUtterance();
        r.settled = false;  // it may have been cut off mid-speech
        return;
    }
    for (std::size_t at = 0; at < count; at += kChunk) {
        std::size_t n = std::min(kChunk, count - at);
        // A new model in force takes over an utterance that has not heard speech yet.
        if (r.inUtterance && !r.heardSpeech && modelChanged()) abandonUtterance();
        if (!r.inUtterance) {
            if (!applyModel()) return;
            if (!r.settled) settleVoiceDetection();
            if (ps_start_utt(r.decoder) < 0) return;
            r.inUtterance = true;
        }
        ps_process_raw(r.decoder, samples + at, n, FALSE, FALSE);
        r.utteranceSamples += n;
        if (ps_get_in_speech(r.decoder)) {
            r.heardSpeech = true;
            if (r.utteranceSamples > kLongestUtterance) finishUtterance();
        } else if (r.heardSpeech) {
            finishUtterance();
        } else if (r.utteranceSamples > kLongestSilence) {
            abandonUtterance();
        }
    }
}

} // namespace

std::string recognizerDictionaryFile() { return dictionaryFile(); }

bool recognitionModelFilesPresent()
{
    return fileOpens(acousticModel() + "/mdef") && fileOpens(acousticModel() + "/means") &&
           fileOpens(dictionaryFile());
}

bool speechRecognitionAvailable()
{
    if (!recognitionModelFilesPresent() || !QCoreApplication::instance()) return false;
    return !QMediaDevices::defaultAudioInput().isNull();
}

int openRecognizer()
{
    Recognizer& r = gRecognizer;
    if (r.decoder) return kRecognitionOk;
    if (!recognitionModelFilesPresent()) return kRecognitionNotAvailable;
    std::string hmm = acousticModel(), dict = dictionaryFile();
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-dict", dict.c_str(),
                                   "-logfn", "/dev/null", "-samprate", "16000",
                                   // Wider beams than the defaults, and a shorter lead-in before speech: measured best
                                   // on spoken commands.
                                   "-beam", "1e-60", "-wbeam", "1e-50", "-vad_prespeech", "10", nullptr);
    if (!config) return kRecognitionNotAvailable;
    r.decoder = ps_init(config);
    cmd_ln_free_r(config);
    if (!r.decoder) return kRecognitionNotAvailable;
    return kRecognitionOk;
}

void closeRecognizer()
{
    Recognizer& r = gRecognizer;
    recognizerStopListening();
    if (r.decoder) {
        abandonUtterance();
        ps_free(r.decoder);
    }
    r = Recognizer{};
    gResults.clear();
}

bool isRecognizerOpen() { return gRecognizer.decoder != nullptr; }

int newLanguageModel(std::string_view name, LanguageModel& model)
{
    model = 0;
    if (!gRecognizer.decoder) return kRecognitionNotOpen;
    model = gRecognizer.nextModel++;
    gRecognizer.models[model].name = std::string(name);
    return kRecognitionOk;
}

int addPhraseToModel(LanguageModel model, std::string_view phrase)
{
    Recognizer& r = gRecognizer;
    if (!r.decoder) return kRecognitionNotOpen;
    auto it = r.models.find(model);
    if (it == r.models.end()) return kRecognitionBadModel;
    std::vector<std::string> words = spokenWords(phrase);
    if (words.empty()) return kRecognitionUnknownWords;
    for (const std::string& word : words) {
        if (!lookupPhones(word).empty()) continue;
        std::string phones = pronunciationForMissingWord(word, lookupPhones);
        if (phones.empty() || ps_add_word(r.decoder, word.c_str(), phones.c_str(), FALSE) < 0) {
            devLog("recognizer cannot pronounce \"" + word + "\" in \"" + std::string(phrase) + "\"");
            return kRecognitionUnknownWords;
        }
    }
    it->second.phrases.emplace_back(spokenForm(phrase), std::string(phrase));
    it->second.registered = false;
    return kRecognitionOk;
}

int releaseLanguageModel(LanguageModel model)
{
    Recognizer& r = gRecognizer;
    auto it = r.models.find(model);
    if (it == r.models.end()) return kRecognitionBadModel;
    if (r.active == model) {
        abandonUtterance();
        r.active = 0;
    }
    r.models.erase(it);
    return kRecognitionOk;
}

int setRecognizerModel(LanguageModel model)
{
    Recognizer& r = gRecognizer;
    if (!r.decoder) return kRecognitionNotOpen;
    auto it = r.models.find(model);
    if (it == r.models.end()) return kRecognitionBadModel;
    if (it->second.phrases.empty()) return kRecognitionEmptyModel;
    r.active = model;
    return kRecognitionOk;
}

LanguageModel recognizerModel() { return gRecognizer.active; }

int recognizerStartListening()
{
    Recognizer& r = gRecognizer;
    if (!r.decoder) return kRecognitionNotOpen;
    if (r.capture) return kRecognitionAlreadyListening;
    if (!QCoreApplication::instance()) return kRecognitionNoAudioInput;
    QAudioDevice input = QMediaDevices::defaultAudioInput();
    if (input.isNull()) return kRecognitionNoAudioInput;
    QAudioFormat format;
    format.setSampleRate(kCaptureRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!input.isFormatSupported(format)) return kRecognitionCaptureFailed;
    r.capture = std::make_unique<QAudioSource>(input, format);
    r.captureDevice = r.capture->start();
    if (!r.captureDevice || r.capture->state() == QAudio::StoppedState) {
        r.capture.reset();
        r.captureDevice = nullptr;
        return kRecognitionCaptureFailed;
    }
    QObject::connect(r.captureDevice, &QIODevice::readyRead, r.captureDevice, [] {
        Recognizer& rec = gRecognizer;
        if (!rec.captureDevice) return;
        QByteArray bytes = rec.captureDevice->readAll();
        processCaptured(reinterpret_cast<const std::int16_t*>(bytes.constData()),
                        static_cast<std::size_t>(bytes.size()) / 2);
    });
    return kRecognitionOk;
}

int recognizerStopListening()
{
    Recognizer& r = gRecognizer;
    if (!r.capture) return kRecognitionNotListening;
    r.capture->stop();
    r.capture.reset();
    r.captureDevice = nullptr;
    if (r.decoder) abandonUtterance();
    return kRecognitionOk;
}

bool isRecognizerListening() { return gRecognizer.capture != nullptr; }

void setRecognitionHandler(std::function<void(std::string_view text)> handler) { gHandler = std::move(handler); }

void feedRecognizerAudio(const PcmAudio& audio)
{
    PcmAudio heard = audio.sampleRate == kCaptureRate ? audio : resampleAudio(audio, kCaptureRate);
    processCaptured(heard.samples.data(), heard.samples.size());
}

int pendingRecognitionResults() { return static_cast<int>(gResults.size()); }

} // namespace platform
