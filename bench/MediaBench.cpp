// Speech output and recognition speed: synthesis of a sentence, opening the recognizer, decoding one
// spoken command (as a multiple of real time).
#include <benchmark/benchmark.h>

#include "platform/media/SpeechOutput.h"
#include "platform/media/SpeechRecognizer.h"

namespace {

// Times speech synthesis and recognition, with no recorded sound needed: the decoding benchmark
// synthesizes its own spoken command and feeds it to a recognizer that knows these phrases. Two of
// the figures are seconds of audio per second of run time, so above 1 is faster than real time.
const char* const kCommands[] = {"Roll the dice", "Done", "Undo", "Double", "Take", "Pass", "Beaver",
                                 "Resign", "Yes", "No", "New game", "Play again", "Suggest a move"};

void BM_SynthesizeSentence(benchmark::State& state)
{
    int voice = platform::voiceIndexForName("Bruce");
    platform::PcmAudio audio;
    double seconds = 0;
    for (auto _ : state) {
        platform::synthesizeText(voice, "You rolled a six and a three.", audio);
        seconds += audio.seconds();
    }
    state.counters["audio_s_per_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SynthesizeSentence)->Unit(benchmark::kMillisecond);

void BM_OpenRecognizer(benchmark::State& state)
{
    for (auto _ : state) {
        platform::openRecognizer();
        // Closing within the loop makes the next pass open afresh; the figure therefore covers
        // both calls.
        platform::closeRecognizer();
    }
}
BENCHMARK(BM_OpenRecognizer)->Unit(benchmark::kMillisecond);

void BM_DecodeCommand(benchmark::State& state)
{
    platform::openRecognizer();
    platform::LanguageModel model = 0;
    platform::newLanguageModel("commands", model);
    for (const char* c : kCommands) platform::addPhraseToModel(model, c);
    platform::setRecognizerModel(model);
    platform::PcmAudio said;
    platform::synthesizeText(platform::voiceIndexForName("Bruce"), "Roll the dice", said);
    // Near-silent samples surround the phrase, half of sampleRate before it and a whole sampleRate
    // after: at 16000, 8000 and 16000 samples.
    said.samples.insert(said.samples.begin(), said.sampleRate / 2, 3);
    said.samples.insert(said.samples.end(), said.sampleRate, -3);
    double seconds = 0;
    for (auto _ : state) {
        platform::feedRecognizerAudio(said);
        seconds += said.seconds();
    }
    // For example, 3 seconds of audio decoded in 0.5 seconds give 6.
    state.counters["real_time_factor"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
    platform::closeRecognizer();
}
BENCHMARK(BM_DecodeCommand)->Unit(benchmark::kMillisecond);

} // namespace
