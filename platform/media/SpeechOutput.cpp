/*
 * Speaks text by synthesizing it completely into memory and then handing the samples to the audio
 * output. The synthesizer starts on first use and its voice list is built once, so voice numbers
 * stay valid for the whole run. A channel is only a voice number plus the playback it started
 * last; whether it is busy is worked out by asking the audio output when someone calls. Engine,
 * channel table and channel counter are shared state with no locking here, so calls must not
 * overlap across threads.
 */
#include "platform/media/SpeechOutput.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/media/AudioOutput.h"

namespace platform {

namespace {

struct Engine {
    // Set before the start is attempted, so a failed start is not repeated on later calls.
    bool tried = false;
    int sampleRate = 0;  // 0 when the synthesizer could not start
    std::vector<VoiceDescription> voices;
    // Compared with the wanted voice to avoid selecting the same one again for each text.
    std::string selected;  // the engine voice selected last
};

struct Channel {
    int voice = 0;
    // The number startAudio gave, or 0 when nothing is known to be playing.
    int playback = 0;
};

struct Collector {
    std::vector<std::int16_t> samples;
};

std::map<int, Channel> gChannels;
// Numbers are not reused, even after a reset, so a stale channel number is refused instead of
// reaching a newer channel.
int gNextChannel = 1;

// The synthesizer calls this repeatedly with blocks of samples during one espeak_Synth call. The
// collector arrives through the user data of the events, and the last call carries a null block.
int collectSamples(short* wav, int count, espeak_EVENT* events)
{
    if (wav && count > 0 && events) {
        auto* collector = static_cast<Collector*>(events->user_data);
        if (collector) collector->samples.insert(collector->samples.end(), wav, wav + count);
    }
    // Zero tells the synthesizer to carry on; 1 would abort the text.
    return 0;
}

// The voice names the preferences have always used, given to English voices of the synthesizer.
struct KnownVoice { const char* name; const char* engineName; int gender; };
const KnownVoice kKnownVoices[] = {
    {"Bruce", "en-us+m3", 1},
    {"Ralph", "en-us+m7", 1},
    {"Fred", "en-us+m2", 1},
    {"kathy", "en-us+f2", 2},
};

const char* const kInterfaceGroups[] = {"English", "French", "German", "Italian", "Dutch", "Spanish"};

// Position in the interface languages, 0 for English to 5 for Spanish; all other groups share 6
// and are ordered by name in the sort.
int groupRank(const std::string& group)
{
    for (int i = 0; i < 6; ++i)
        if (group == kInterfaceGroups[i]) return i;
    return 6;
}

std::string displayName(const char* engineVoiceName)
{
    std::string name = engineVoiceName ? engineVoiceName : "";
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

// "English (America)" belongs to "English"; "Chinese (Mandarin, latin as English)" to "Chinese".
std::string groupOf(const std::string& name)
{
    std::size_t cut = name.find(" (");
    return cut == std::string::npos ? name : name.substr(0, cut);
}

std::string firstLanguage(const char* languages)
{
    // Pairs of a priority byte and a zero-ended language name.
    if (!languages || !languages[0]) return {};
    // Skips the priority byte and stops at the first zero, so later pairs in the list are ignored.
    return std::string(languages + 1);
}

Engine& engine()
{
    static Engine e;
    if (e.tried) return e;
    e.tried = true;
    // Synchronous mode makes espeak_Synth return only after the callback has received all samples.
    // Without the don't-exit flag the library would end the whole program when its data is
    // missing.
    int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        devLog("speech synthesizer did not start");
        return e;
    }
    e.sampleRate = rate;
    espeak_SetSynthCallback(collectSamples);

    // These go in ahead of the sorted list, which gives them the numbers 1 to 4.
    for (const KnownVoice& known : kKnownVoices) {
        VoiceDescription v;
        v.name = known.name;
        v.group = "English";
        v.language = "en-us";
        v.engineName = known.engineName;
        v.gender = known.gender;
        e.voices.push_back(v);
    }
    std::vector<VoiceDescription> others;
    for (const espeak_VOICE** list = espeak_ListVoices(nullptr); list && *list; ++list) {
        const espeak_VOICE* voice = *list;
        if (!voice->name || !voice->identifier) continue;
        VoiceDescription v;
        std::string name = displayName(voice->name);
        v.name = name;
        v.group = groupOf(name);
        v.language = firstLanguage(voice->languages);
        // The identifier is kept for selecting the voice, since the shown name has had its
        // underscores replaced.
        v.engineName = voice->identifier;
        v.gender = voice->gender;
        others.push_back(v);
    }
    // Groups of equal rank are compared by name, which keeps the voices of one language together:
    // "Chinese" and "Danish" both rank 6 and follow each other alphabetically.
    std::stable_sort(others.begin(), others.end(), [](const VoiceDescription& a, const VoiceDescription& b) {
        int ra = groupRank(a.group), rb = groupRank(b.group);
        if (ra != rb) return ra < rb;
        if (a.group != b.group) return a.group < b.group;
        return a.name.view() < b.name.view();
    });
    e.voices.insert(e.voices.end(), others.begin(), others.end());
    return e;
}

// Converts the 1-based voice number to a list position; null for 0, negative or too large numbers,
// and for every number when the synthesizer did not start.
const VoiceDescription* voiceAt(int index)
{
    Engine& e = engine();
    if (index < 1 || index > static_cast<int>(e.voices.size())) return nullptr;
    return &e.voices[static_cast<std::size_t>(index - 1)];
}

// Forgets a playback that has ended by itself. Nothing reports the end, so the busy queries call
// this before they look at the number.
void sweepChannel(Channel& channel)
{
    if (channel.playback != 0 && !isAudioPlaying(channel.playback)) channel.playback = 0;
}

} // namespace

int speechSynthesisStatus() { return engine().sampleRate > 0 ? kSpeechOk : kSpeechNoSynthesizer; }

int countVoices(int& count)
{
    count = 0;
    if (speechSynthesisStatus() != kSpeechOk) return kSpeechNoSynthesizer;
    count = static_cast<int>(engine().voices.size());
    return kSpeechOk;
}

int getVoiceDescription(int index, VoiceDescription& voice)
{
    if (speechSynthesisStatus() != kSpeechOk) return kSpeechNoSynthesizer;
    const VoiceDescription* found = voiceAt(index);
    if (!found) return kSpeechVoiceNotFound;
    voice = *found;
    return kSpeechOk;
}

int voiceIndexForName(std::string_view name)
{
    const auto& voices = engine().voices;
    for (std::size_t i = 0; i < voices.size(); ++i)
        if (voices[i].name.view() == name) return static_cast<int>(i + 1);
    return 0;
}

// A longer code must continue with a hyphen: "en" matches "en-us" but would not match "eng". As
// the list starts with the named voices, "en" gives 1.
int voiceIndexForLanguage(std::string_view language)
{
    const auto& voices = engine().voices;
    for (std::size_t i = 0; i < voices.size(); ++i) {
        std::string_view code = voices[i].language;
        if (code == language || (code.size() > language.size() && code.substr(0, language.size()) == language &&
                                 code[language.size()] == '-'))
            return static_cast<int>(i + 1);
    }
    return 0;
}

int newSpeechChannel(int voiceIndex, SpeechChannel& channel)
{
    channel = 0;
    if (speechSynthesisStatus() != kSpeechOk) return kSpeechNoSynthesizer;
    if (!voiceAt(voiceIndex)) return kSpeechVoiceNotFound;
    channel = gNextChannel++;
    // The voice was checked just above and the list does not change afterwards, so the stored
    // number stays good.
    gChannels[channel] = Channel{voiceIndex, 0};
    return kSpeechOk;
}

int disposeSpeechChannel(SpeechChannel channel)
{
    auto it = gChannels.find(channel);
    if (it == gChannels.end()) return kSpeechBadParameter;
    stopAudio(it->second.playback);
    gChannels.erase(it);
    return kSpeechOk;
}

// Clears the old samples first, so no failure leaves stale sound behind. An empty text still
// selects the voice and succeeds with no samples.
int synthesizeText(int voiceIndex, std::string_view text, PcmAudio& audio)
{
    audio.samples.clear();
    Engine& e = engine();
    if (e.sampleRate <= 0) return kSpeechNoSynthesizer;
    const VoiceDescription* voice = voiceAt(voiceIndex);
    if (!voice) return kSpeechVoiceNotFound;
    audio.sampleRate = e.sampleRate;
    if (e.selected != voice->engineName) {
        if (espeak_SetVoiceByName(voice->engineName.c_str()) != EE_OK) return kSpeechVoiceNotFound;
        // Recorded only after the selection succeeded, so a refused voice is tried again next
        // time.
        e.selected = voice->engineName;
    }
    if (text.empty()) return kSpeechOk;
    // The view need not end in a zero, which the synthesizer expects; the size passed below counts
    // that zero.
    std::string copy(text);
    Collector collector;
    // Plain UTF-8 text: no SSML and no phoneme flags, so that names and comments are never taken as markup.
    espeak_ERROR result = espeak_Synth(copy.c_str(), copy.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                                       nullptr, &collector);
    if (result != EE_OK) return kSpeechSynthesizerFailed;
    audio.samples = std::move(collector.samples);
    return kSpeechOk;
}

// The synthesis itself runs before this returns and only the playing is asynchronous, so a long
// text delays the caller. The old playback is stopped first, so the channel stays silent if
// synthesis fails.
int speakText(SpeechChannel channel, std::string_view text)
{
    auto it = gChannels.find(channel);
    if (it == gChannels.end()) return kSpeechBadParameter;
    stopAudio(it->second.playback);
    it->second.playback = 0;
    if (text.empty()) return kSpeechOk;
    PcmAudio audio;
    int status = synthesizeText(it->second.voice, text, audio);
    if (status != kSpeechOk) return status;
    it->second.playback = startAudio(audio);
    return kSpeechOk;
}

// The empty text takes the early return in speakText, after the stop and before any synthesis.
int stopSpeech(SpeechChannel channel) { return speakText(channel, {}); }

bool isChannelSpeaking(SpeechChannel channel)
{
    auto it = gChannels.find(channel);
    if (it == gChannels.end()) return false;
    sweepChannel(it->second);
    return it->second.playback != 0;
}

int speechBusy()
{
    int busy = 0;
    for (auto& [id, channel] : gChannels) {
        sweepChannel(channel);
        if (channel.playback != 0) ++busy;
    }
    return busy;
}

// The synthesizer and its voices are kept, so new channels can be opened straight away.
void resetSpeechOutput()
{
    for (auto& [id, channel] : gChannels) stopAudio(channel.playback);
    gChannels.clear();
}

} // namespace platform
