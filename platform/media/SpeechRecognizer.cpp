#include "platform/media/SpeechRecognizer.h"

#include <pocketsphinx/pocketsphinx.h>
#include <sphinxbase/fsg_model.h>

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
// An utterance is cut off after this long, and silence is restarted after this long: kept going through
// twenty seconds of quiet, the voice detection cuts the next phrase in two.
constexpr std::size_t kLongestUtterance = 12 * kCaptureRate;
constexpr std::size_t kLongestSilence = 5 * kCaptureRate;
// What is kept from before the voice detection noticed speech, for the decoding of the whole utterance.
constexpr std::size_t kLeadIn = kCaptureRate / 2;
// The end of the quiet that closed an utterance, which the listener settles on before the next.
constexpr std::size_t kRoomQuiet = 2 * kCaptureRate / 5;
constexpr std::size_t kChunk = 512;
constexpr std::size_t kFirstHearing = kCaptureRate;
// Speech found this soon after the program's own sound or speech stopped began under it: only its end was
// heard, which must not pass for a phrase.
constexpr std::size_t kCutInWindow = 3 * kCaptureRate / 10;

// The phone loop, measured with the accuracy and rejection tests: each phone of it weighs this much, and
// it goes round again with this probability.
constexpr double kLoopPhoneWeight = 0.2;
constexpr double kLoopRepeat = 0.97;
// Fewer frames (10 ms) per phone than this is a noise that the search bent onto a phrase, not speech.
constexpr double kFewestFramesPerPhone = 3.8;
// Nor is a phrase over in less than this: a cough or a burst of hiss bends onto "two" or "Info" in a tenth
// of a second, where the quickest of the four voices takes a fifth for any phrase.
constexpr int kFewestPhraseFrames = 18;
// The acoustic model's phones, without silence and the noise fillers.
const char* const kLoopPhones[] = {"AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH", "EH", "ER", "EY",
                                   "F",  "G",  "HH", "IH", "IY", "JH", "K",  "L",  "M",  "N",  "NG", "OW", "OY",
                                   "P",  "R",  "S",  "SH", "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH"};
constexpr const char* kLoopWordPrefix = "phoneloop_";

const QEvent::Type kResultEvent = static_cast<QEvent::Type>(QEvent::User + 733);

std::string modelFolder() { return std::string(POCKETSPHINX_MODELDIR) + "/en-us"; }
std::string acousticModel() { return modelFolder() + "/en-us"; }
std::string dictionaryFile() { return modelFolder() + "/cmudict-en-us.dict"; }

struct Phrase {
    std::string spoken;  // the lower-case dictionary words
    std::string text;    // as added
    double weight = 1.0;
};

struct Model {
    std::string name;
    std::vector<Phrase> phrases;
    double rejection = kUsualRejection;
    bool registered = false;  // the judging decoder holds the current grammar
};

class Delivery : public QObject {
protected:
    void customEvent(QEvent* event) override;
};

struct Recognizer {
    // Follows the microphone and finds where utterances begin and end; what it recognises is not used.
    ps_decoder_t* listener = nullptr;
    // Decodes each whole utterance against the model in force.
    ps_decoder_t* judge = nullptr;
    std::map<int, Model> models;
    int nextModel = 1;
    int active = 0;
    int inJudge = 0;  // the model the judge searches with
    bool inUtterance = false;
    bool heardSpeech = false;
    bool settled = false;       // the listener's voice detection has heard the quiet once
    bool judgeSettled = false;
    std::size_t utteranceSamples = 0;
    std::size_t sinceOwnAudio = kCutInWindow;  // samples heard since the program's own audio last sounded
    bool cutIn = false;                        // the utterance began under the program's own audio
    std::vector<std::int16_t> kept;  // the utterance so far, with a little from before it
    std::vector<std::int16_t> roomQuiet;
    std::vector<std::int16_t> firstHeard;  // the capture until the room's quiet is known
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
    if (!gRecognizer.judge) return {};
    char* phones = ps_lookup_word(gRecognizer.judge, word.c_str());
    if (!phones) return {};
    std::string out(phones);
    std::free(phones);
    return out;
}

int phoneCount(const std::string& word)
{
    std::string phones = lookupPhones(word);
    return phones.empty() ? 0 : 1 + static_cast<int>(std::count(phones.begin(), phones.end(), ' '));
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

std::string probability(double p)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", p);
    return text;
}

// The model as a finite-state grammar: from state 0 to the final state 1 through one phrase, each entered
// with its share of the weights, or round the phone loop (states 2 and 3).
std::string grammarFor(const Model& model)
{
    double total = 0;
    for (const Phrase& p : model.phrases) total += p.weight;
    std::string arcs;
    auto arc = [&](int from, int to, double p, const std::string& word) {
        arcs += "T " + std::to_string(from) + " " + std::to_string(to) + " " + probability(p);
        if (!word.empty()) arcs += " " + word;
        arcs += "\n";
    };
    int states = 4;
    for (const Phrase& p : model.phrases) {
        std::vector<std::string> words = spokenWords(p.spoken);
        int from = 0;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const int to = i + 1 == words.size() ? 1 : states++;
            arc(from, to, i == 0 ? p.weight / total : 1.0, words[i]);
            from = to;
        }
    }
    arc(0, 2, model.rejection, "");
    for (const char* phone : kLoopPhones) arc(2, 3, kLoopPhoneWeight, std::string(kLoopWordPrefix) + phone);
    arc(3, 2, kLoopRepeat, "");
    arc(3, 1, 1.0 - kLoopRepeat, "");
    return "FSG_BEGIN phrases\nN " + std::to_string(states) + "\nS 0\nF 1\n" + arcs + "FSG_END\n";
}

std::string searchName(int model) { return "model" + std::to_string(model); }

bool registerGrammar(Model& model, const std::string& name)
{
    Recognizer& r = gRecognizer;
    std::string text = grammarFor(model);
    std::FILE* file = fmemopen(text.data(), text.size(), "r");
    if (!file) return false;
    fsg_model_t* fsg = fsg_model_read(file, ps_get_logmath(r.judge), cmd_ln_float32_r(ps_get_config(r.judge), "-lw"));
    std::fclose(file);
    if (!fsg) return false;
    const bool added = ps_set_fsg(r.judge, name.c_str(), fsg) >= 0;
    fsg_model_free(fsg);
    return added;
}

// Hands the model in force to the judge.
bool applyModel()
{
    Recognizer& r = gRecognizer;
    auto it = r.models.find(r.active);
    if (it == r.models.end() || it->second.phrases.empty()) return false;
    Model& model = it->second;
    const std::string name = searchName(r.active);
    if (!model.registered) {
        if (!registerGrammar(model, name)) {
            devLog("recognizer grammar rejected for model " + model.name);
            return false;
        }
        model.registered = true;
        r.inJudge = 0;
    }
    if (r.inJudge != r.active) {
        if (ps_set_search(r.judge, name.c_str()) < 0) return false;
        r.inJudge = r.active;
    }
    return true;
}

std::vector<std::int16_t> quietHiss()
{
    std::vector<std::int16_t> hiss(kCaptureRate);
    std::uint32_t noise = 2463534242u;
    for (std::int16_t& v : hiss) {
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        v = static_cast<std::int16_t>(static_cast<int>(noise % 17) - 8);
    }
    return hiss;
}

// A fresh decoder's voice detection has no idea of the room's noise yet and takes the first hiss for
// speech; one quiet second, decoded and thrown away, settles it. The listener settles again on the room's
// own quiet after each utterance, so that where the next one is found does not depend on the speech before.
void settle(ps_decoder_t* decoder, bool wholeUtterance, const std::vector<std::int16_t>& quiet)
{
    std::vector<std::int16_t> second;
    if (quiet.empty()) second = quietHiss();
    while (second.size() < static_cast<std::size_t>(kCaptureRate)) second.insert(second.end(), quiet.begin(), quiet.end());
    if (ps_start_utt(decoder) < 0) return;
    ps_process_raw(decoder, second.data(), second.size(), FALSE, wholeUtterance ? TRUE : FALSE);
    ps_end_utt(decoder);
}

// The stretch of the given length with the least energy, on chunk boundaries.
std::vector<std::int16_t> quietestStretch(const std::vector<std::int16_t>& heard, std::size_t length)
{
    if (heard.size() <= length) return heard;
    std::size_t best = 0;
    double least = -1;
    for (std::size_t from = 0; from + length <= heard.size(); from += kChunk) {
        double energy = 0;
        for (std::size_t i = from; i < from + length; ++i) energy += static_cast<double>(heard[i]) * heard[i];
        if (least < 0 || energy < least) {
            least = energy;
            best = from;
        }
    }
    return std::vector<std::int16_t>(heard.begin() + best, heard.begin() + best + length);
}

void abandonUtterance()
{
    Recognizer& r = gRecognizer;
    if (r.inUtterance) ps_end_utt(r.listener);
    r.inUtterance = false;
    r.heardSpeech = false;
    r.cutIn = false;
    r.utteranceSamples = 0;
    r.kept.clear();
}

// The phrase the judge heard, or the rejection: the phone loop won, or the phrase's words took less time
// than their phones need.
std::string judgedPhrase()
{
    Recognizer& r = gRecognizer;
    const std::string rejected(kRejectedUtterance);
    const char* hypothesis = ps_get_hyp(r.judge, nullptr);
    if (!hypothesis || !*hypothesis) return rejected;
    auto it = r.models.find(r.inJudge);
    if (it == r.models.end()) return rejected;
    const std::string heard = spokenForm(hypothesis);
    const Phrase* found = nullptr;
    for (const Phrase& p : it->second.phrases)
        if (p.spoken == heard) {
            found = &p;
            break;
        }
    if (!found) return rejected;
    int frames = 0, phones = 0;
    for (ps_seg_t* seg = ps_seg_iter(r.judge); seg; seg = ps_seg_next(seg)) {
        const char* word = ps_seg_word(seg);
        // Silence, fillers and the grammar's empty steps.
        if (!word || !*word || word[0] == '<' || word[0] == '[' || word[0] == '(') continue;
        int first = 0, last = 0;
        ps_seg_frames(seg, &first, &last);
        frames += last - first + 1;
        phones += phoneCount(word);
    }
    if (frames < kFewestFramesPerPhone * phones || frames < kFewestPhraseFrames) return rejected;
    return found->text;
}

std::string judgeUtterance()
{
    Recognizer& r = gRecognizer;
    if (!applyModel()) return std::string(kRejectedUtterance);
    if (!r.judgeSettled) {
        settle(r.judge, true, {});
        r.judgeSettled = true;
    }
    if (ps_start_utt(r.judge) < 0) return std::string(kRejectedUtterance);
    // Decoded as a whole, each utterance is normalised over itself rather than over what came before.
    ps_process_raw(r.judge, r.kept.data(), r.kept.size(), FALSE, TRUE);
    ps_end_utt(r.judge);
    return judgedPhrase();
}

void finishUtterance()
{
    Recognizer& r = gRecognizer;
    ps_end_utt(r.listener);
    r.inUtterance = false;
    r.heardSpeech = false;
    r.utteranceSamples = 0;
    gResults.push_back(r.cutIn ? std::string(kRejectedUtterance) : judgeUtterance());
    r.cutIn = false;
    if (r.kept.size() > kRoomQuiet) {
        r.roomQuiet.assign(r.kept.end() - kRoomQuiet, r.kept.end());
        r.settled = false;
    }
    r.kept.clear();
    postDelivery();
}

void processCaptured(const std::int16_t* samples, std::size_t count)
{
    Recognizer& r = gRecognizer;
    if (!r.listener) return;
    // The program's own sounds and speech are not commands.
    if (isOwnAudioSounding()) {
        abandonUtterance();
        r.settled = false;  // it may have been cut off mid-speech
        r.firstHeard.clear();
        r.sinceOwnAudio = 0;
        return;
    }
    // Measured against a quiet quieter than the microphone's own hiss, the voice detection would take the
    // hiss for speech: until an utterance has ended on the room's quiet, the quietest of the first second
    // heard stands for it, and that second is then listened to as usual.
    if (r.roomQuiet.empty() && !r.inUtterance) {
        r.firstHeard.insert(r.firstHeard.end(), samples, samples + count);
        if (r.firstHeard.size() < kFirstHearing) return;
        r.roomQuiet = quietestStretch(r.firstHeard, kRoomQuiet);
        const std::vector<std::int16_t> heard = std::move(r.firstHeard);
        r.firstHeard.clear();
        processCaptured(heard.data(), heard.size());
        return;
    }
    for (std::size_t at = 0; at < count; at += kChunk) {
        const std::size_t n = std::min(kChunk, count - at);
        if (!r.inUtterance) {
            if (r.models.find(r.active) == r.models.end()) return;
            if (!r.settled) {
                settle(r.listener, false, r.roomQuiet);
                r.settled = true;
            }
            if (ps_start_utt(r.listener) < 0) return;
            r.inUtterance = true;
        }
        ps_process_raw(r.listener, samples + at, n, FALSE, FALSE);
        r.kept.insert(r.kept.end(), samples + at, samples + at + n);
        r.utteranceSamples += n;
        r.sinceOwnAudio = std::min(r.sinceOwnAudio + n, kCutInWindow);
        if (ps_get_in_speech(r.listener)) {
            if (!r.heardSpeech && r.sinceOwnAudio < kCutInWindow) r.cutIn = true;
            r.heardSpeech = true;
            if (r.utteranceSamples > kLongestUtterance) finishUtterance();
        } else if (r.heardSpeech) {
            finishUtterance();
        } else {
            if (r.kept.size() > kLeadIn) r.kept.erase(r.kept.begin(), r.kept.end() - kLeadIn);
            if (r.utteranceSamples > kLongestSilence) abandonUtterance();
        }
    }
}

// Wider beams than the defaults, and a short lead-in before speech: measured best on spoken commands. The
// listener waits half a second of quiet before it calls an utterance over; the judge keeps a fifth of one.
ps_decoder_t* newDecoder(const char* trailingFrames)
{
    const std::string hmm = acousticModel(), dict = dictionaryFile();
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-dict", dict.c_str(), "-logfn",
                                   "/dev/null", "-samprate", "16000", "-beam", "1e-60", "-wbeam", "1e-50",
                                   "-vad_prespeech", "10", "-vad_postspeech", trailingFrames, nullptr);
    if (!config) return nullptr;
    ps_decoder_t* decoder = ps_init(config);
    cmd_ln_free_r(config);
    return decoder;
}

bool setUpDecoders()
{
    Recognizer& r = gRecognizer;
    r.listener = newDecoder("50");
    r.judge = newDecoder("20");
    if (!r.listener || !r.judge) return false;
    if (ps_set_jsgf_string(r.listener, "listen", "#JSGF V1.0;\ngrammar listen;\npublic <any> = a;\n") < 0 ||
        ps_set_search(r.listener, "listen") < 0)
        return false;
    for (const char* phone : kLoopPhones)
        if (ps_add_word(r.judge, (std::string(kLoopWordPrefix) + phone).c_str(), phone, FALSE) < 0) return false;
    return true;
}

void freeDecoders()
{
    Recognizer& r = gRecognizer;
    if (r.listener) ps_free(r.listener);
    if (r.judge) ps_free(r.judge);
    r.listener = nullptr;
    r.judge = nullptr;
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
    if (r.listener) return kRecognitionOk;
    if (!recognitionModelFilesPresent()) return kRecognitionNotAvailable;
    if (!setUpDecoders()) {
        freeDecoders();
        return kRecognitionNotAvailable;
    }
    return kRecognitionOk;
}

void closeRecognizer()
{
    Recognizer& r = gRecognizer;
    recognizerStopListening();
    if (r.listener) abandonUtterance();
    freeDecoders();
    r = Recognizer{};
    gResults.clear();
}

bool isRecognizerOpen() { return gRecognizer.listener != nullptr; }

int newLanguageModel(std::string_view name, LanguageModel& model)
{
    model = 0;
    if (!gRecognizer.listener) return kRecognitionNotOpen;
    model = gRecognizer.nextModel++;
    gRecognizer.models[model].name = std::string(name);
    return kRecognitionOk;
}

int addPhraseToModel(LanguageModel model, std::string_view phrase, double weight)
{
    Recognizer& r = gRecognizer;
    if (!r.listener) return kRecognitionNotOpen;
    auto it = r.models.find(model);
    if (it == r.models.end()) return kRecognitionBadModel;
    std::vector<std::string> words = spokenWords(phrase);
    if (words.empty()) return kRecognitionUnknownWords;
    for (const std::string& word : words) {
        if (!lookupPhones(word).empty()) continue;
        std::string phones = pronunciationForMissingWord(word, lookupPhones);
        if (phones.empty() || ps_add_word(r.judge, word.c_str(), phones.c_str(), FALSE) < 0) {
            devLog("recognizer cannot pronounce \"" + word + "\" in \"" + std::string(phrase) + "\"");
            return kRecognitionUnknownWords;
        }
    }
    it->second.phrases.push_back({spokenForm(phrase), std::string(phrase), weight > 0 ? weight : 1.0});
    it->second.registered = false;
    return kRecognitionOk;
}

int setModelRejection(LanguageModel model, double loopWeight)
{
    auto it = gRecognizer.models.find(model);
    if (it == gRecognizer.models.end()) return kRecognitionBadModel;
    it->second.rejection = loopWeight;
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
    if (r.inJudge == model) r.inJudge = 0;
    r.models.erase(it);
    return kRecognitionOk;
}

int setRecognizerModel(LanguageModel model)
{
    Recognizer& r = gRecognizer;
    if (!r.listener) return kRecognitionNotOpen;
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
    if (!r.listener) return kRecognitionNotOpen;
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
    if (r.listener) abandonUtterance();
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
