// Writes the game's short sounds as 16-bit mono WAV files. Every sound is synthesised from a fixed seed, so
// each build writes the same bytes. Usage: bg_sound_generator <output folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

// A small fixed generator of its own, so that the output never depends on the standard library's engines.
struct Noise {
    std::uint32_t state;
    explicit Noise(std::uint32_t seed) : state(seed) {}
    double next()  // -1 .. 1
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
    double uniform(double low, double high) { return low + (next() + 1.0) * 0.5 * (high - low); }
};

Samples silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0); }

// Adds one damped mode (a decaying sine) starting at `at` seconds.
void addMode(Samples& out, double at, double frequency, double amplitude, double decaySeconds)
{
    auto start = static_cast<std::size_t>(at * kRate);
    auto length = static_cast<std::size_t>(decaySeconds * 7.0 * kRate);
    for (std::size_t i = 0; i < length && start + i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double attack = std::min(1.0, t / 0.0008);
        out[start + i] += amplitude * attack * std::exp(-t / decaySeconds) * std::sin(2.0 * kPi * frequency * t);
    }
}

// A short burst of high-passed noise: the contact of two hard surfaces.
void addClick(Samples& out, double at, double amplitude, double seconds, Noise& noise)
{
    auto start = static_cast<std::size_t>(at * kRate);
    auto length = static_cast<std::size_t>(seconds * kRate);
    double previous = 0.0;
    for (std::size_t i = 0; i < length && start + i < out.size(); ++i) {
        double n = noise.next();
        double t = static_cast<double>(i) / length;
        out[start + i] += amplitude * (n - previous) * 0.5 * (1.0 - t) * (1.0 - t);
        previous = n;
    }
}

// A wooden knock: a click and a few inharmonic modes of the board.
void addKnock(Samples& out, double at, double amplitude, double pitch, Noise& noise)
{
    addClick(out, at, amplitude * 0.9, 0.004, noise);
    addMode(out, at, 620.0 * pitch, amplitude * 0.55, 0.018);
    addMode(out, at, 1480.0 * pitch, amplitude * 0.35, 0.011);
    addMode(out, at, 2630.0 * pitch, amplitude * 0.20, 0.006);
    addMode(out, at, 230.0 * pitch, amplitude * 0.25, 0.025);
}

// A die against the cup or another die: brighter and smaller than a knock.
void addTick(Samples& out, double at, double amplitude, Noise& noise)
{
    addClick(out, at, amplitude, 0.002, noise);
    addMode(out, at, noise.uniform(2600.0, 4200.0), amplitude * 0.4, 0.004);
    addMode(out, at, noise.uniform(900.0, 1300.0), amplitude * 0.25, 0.008);
}

// Dice shaken in a cup for `shakeSeconds`, then thrown: two dice land and bounce on the board.
Samples dice(double totalSeconds, double shakeSeconds, std::uint32_t seed)
{
    Noise noise(seed);
    Samples out = silence(totalSeconds);
    double t = 0.01;
    while (t < shakeSeconds) {
        // The shaking swells and fades in strokes of about a fifth of a second.
        double stroke = 0.5 + 0.5 * std::sin(2.0 * kPi * t / 0.2);
        addTick(out, t, 0.25 + 0.35 * stroke * noise.uniform(0.5, 1.0), noise);
        t += noise.uniform(0.012, 0.035);
    }
    for (int die = 0; die < 2; ++die) {
        double at = shakeSeconds + 0.04 + die * noise.uniform(0.025, 0.05);
        double amplitude = 0.9;
        double gap = noise.uniform(0.07, 0.09);
        for (int bounce = 0; bounce < 5 && at < totalSeconds - 0.06; ++bounce) {
            addKnock(out, at, amplitude, noise.uniform(0.95, 1.15) + die * 0.08, noise);
            at += gap;
            gap *= 0.62;
            amplitude *= 0.5;
        }
    }
    return out;
}

Samples knock(double seconds, double pitch, double amplitude, std::uint32_t seed)
{
    Noise noise(seed);
    Samples out = silence(seconds);
    addKnock(out, 0.002, amplitude, pitch, noise);
    return out;
}

// A man hit and put on the bar: the knock of the man landing, with the hit man's click just before it.
Samples barPiece()
{
    Noise noise(31);
    Samples out = silence(0.1);
    addTick(out, 0.002, 0.4, noise);
    addKnock(out, 0.018, 1.0, 0.8, noise);
    return out;
}

// A man dropped into the tray: a hollow, lower knock.
Samples trayPiece()
{
    Noise noise(47);
    Samples out = silence(0.1);
    addClick(out, 0.002, 0.5, 0.003, noise);
    addMode(out, 0.002, 410.0, 0.6, 0.02);
    addMode(out, 0.002, 1130.0, 0.3, 0.012);
    addMode(out, 0.002, 190.0, 0.35, 0.03);
    return out;
}

// The doubling cube set down: a heavier block of wood.
Samples cube()
{
    Noise noise(59);
    Samples out = silence(0.18);
    addKnock(out, 0.002, 1.0, 0.7, noise);
    addKnock(out, 0.045, 0.35, 0.72, noise);
    return out;
}

// A soft tone with a gentle attack and decay.
void addTone(Samples& out, double at, double frequency, double amplitude, double seconds)
{
    auto start = static_cast<std::size_t>(at * kRate);
    auto length = static_cast<std::size_t>(seconds * kRate);
    for (std::size_t i = 0; i < length && start + i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double envelope = std::min(1.0, t / 0.006) * std::exp(-t / (seconds * 0.35));
        double wave = std::sin(2.0 * kPi * frequency * t) + 0.2 * std::sin(4.0 * kPi * frequency * t);
        out[start + i] += amplitude * envelope * wave;
    }
}

Samples beep()
{
    Samples out = silence(0.1);
    addTone(out, 0.0, 880.0, 0.5, 0.1);
    return out;
}

// The alert: a rising two-note chime.
Samples alert()
{
    Samples out = silence(0.32);
    addTone(out, 0.0, 660.0, 0.45, 0.16);
    addTone(out, 0.11, 990.0, 0.45, 0.21);
    return out;
}

// Softens the top end (the noise clicks are otherwise harsh), then scales to the given peak, with a short
// fade so that no sound ends with a click.
std::vector<std::int16_t> finish(Samples s, double peak)
{
    const double smoothing = 1.0 - std::exp(-2.0 * kPi * 5500.0 / kRate);
    double low = 0.0;
    for (double& v : s) {
        low += smoothing * (v - low);
        v = low;
    }
    double highest = 0.0;
    for (double v : s) highest = std::max(highest, std::fabs(v));
    double gain = highest > 0.0 ? peak / highest : 0.0;
    std::size_t fade = std::min<std::size_t>(s.size() / 4, kRate / 200);
    std::vector<std::int16_t> out(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        double v = s[i] * gain;
        if (i >= s.size() - fade) v *= static_cast<double>(s.size() - i) / fade;
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    }
    return out;
}

void putLE(std::string& bytes, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool writeWav(const std::string& path, const std::vector<std::int16_t>& samples)
{
    std::string bytes = "RIFF";
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    putLE(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    putLE(bytes, 16, 4);
    putLE(bytes, 1, 2);            // PCM
    putLE(bytes, 1, 2);            // mono
    putLE(bytes, kRate, 4);
    putLE(bytes, kRate * 2, 4);    // bytes per second
    putLE(bytes, 2, 2);            // bytes per frame
    putLE(bytes, 16, 2);           // bits per sample
    bytes += "data";
    putLE(bytes, dataBytes, 4);
    for (std::int16_t v : samples) putLE(bytes, static_cast<std::uint16_t>(v), 2);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    struct Sound { const char* name; Samples samples; double peak; };
    const Sound sounds[] = {
        {"Piece", knock(0.09, 1.0, 1.0, 11), 0.6},
        {"Barpiece", barPiece(), 0.7},
        {"Tray", trayPiece(), 0.55},
        {"Dice", dice(1.4, 1.0, 23), 0.65},
        {"Dice2", dice(0.48, 0.22, 29), 0.65},
        {"Cube", cube(), 0.7},
        {"simpleBeep2", beep(), 0.4},
        {"Alert", alert(), 0.45},
        {"silent", silence(0.1), 0.0},
    };
    for (const Sound& sound : sounds) {
        std::string path = folder + "/" + sound.name + ".wav";
        if (!writeWav(path, finish(sound.samples, sound.peak))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
