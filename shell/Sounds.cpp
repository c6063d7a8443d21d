/*
 * Keeps a table of named platform sounds and plays or waits on them by index. initSoundTable fills
 * the handles and wait limits that the other functions read, so it has to come first. Starting and
 * waiting are separate: playSoundAfterPrevious starts a sound and notes it in gLastSoundStarted,
 * while playSoundAndWait starts nothing and only shakes the dice until the sound ends or its limit
 * passes. Both return at once when sound is off or the index is out of range.
 */
#include "shell/Sounds.h"

#include "model/GameState.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/gui/Menus.h"
#include "platform/media/NamedSounds.h"
#include "shell/MenuBar.h"
#include "shell/MenuState.h"

platform::BoundedArray<SoundEntry, 0, 10> gSoundTable;
float gSoundVolume = 1.0f;
std::int16_t gLastSoundStarted = 0;

namespace {

struct SoundName {
    const char* name;
    float maxSeconds;
};
// The position is the sound's index, so the order must match the constants in namespace sounds:
// entry 3, "Dice" with 1.5 seconds, is _diceSound.
constexpr SoundName kSounds[sounds::_soundCount] = {
    {"Piece", 0.1f}, {"Barpiece", 0.1f}, {"Tray", 0.1f},        {"Dice", 1.5f},
    {"Dice2", 0.5f}, {"simpleBeep2", 0.1f}, {"silent", 0.1f}, {"simpleBeep2", 0.1f},
};

std::function<void()> gDiceFrameDrawer;

bool soundOn()
{
    return gSoundSpeech.sound != kFalse;
}

bool validIndex(int index)
{
    return index >= 0 && index < sounds::_soundCount;
}

double secondsSince(std::int64_t startMs)
{
    return double(platform::elapsedMilliseconds() - startMs) / 1000.0;
}

void drawRandomDiceFrame()
{
    if (gDiceFrameDrawer) {
        gDiceFrameDrawer();
        return;
    }
    gDice[0].value = static_cast<std::int16_t>(platform::randomInRange(1, 6));
    gDice[1].value = static_cast<std::int16_t>(platform::randomInRange(1, 6));
    services::redrawDice();
}

} // namespace

void loadSounds()
{
    for (int i = 0; i < sounds::_soundCount; ++i) {
        gSoundTable[i].name = kSounds[i].name;
        gSoundTable[i].sound = platform::findNamedSound(kSounds[i].name);
    }
}

void initSoundTable()
{
    loadSounds();
    for (int i = 0; i < sounds::_soundCount; ++i) gSoundTable[i].maxSeconds = kSounds[i].maxSeconds;
}

void applySoundLevel()
{
    setSoundLevel(gSoundSpeech.soundLevel, false);
}

// With apply true, level 0 only switches sound off and leaves the stored level alone, so the
// volume below is still set from the last level chosen.
void setSoundLevel(int level, bool apply)
{
    if (apply) {
        // The old item is unchecked before the state changes, while soundLevelMenuItem can still
        // name it.
        if (gSoundLevelMenu != 0) platform::checkMenuItem(gSoundLevelMenu, soundLevelMenuItem(), false);
        if (level == 0) {
            gSoundSpeech.sound = kFalse;
        } else {
            gSoundSpeech.soundLevel = static_cast<std::int16_t>(level);
            gSoundSpeech.sound = kTrue;
        }
    }
    checkSoundLevelItem();
    setSoundVolume(gSoundSpeech.soundLevel);
}

// A tenth of the level, held between 0.1 and 1.0: level 5 gives 0.5, and level 0 gives 0.1, not
// silence.
void setSoundVolume(int level)
{
    float volume = float(level) / 10.0f;
    if (volume < 0.1f) volume = 0.1f;
    if (volume > 1.0f) volume = 1.0f;
    gSoundVolume = volume;
    for (int i = 0; i < sounds::_soundCount; ++i) platform::setNamedSoundVolume(gSoundTable[i].sound, volume);
}

void playSoundAfterPrevious(int soundIndex)
{
    if (!soundOn() || !validIndex(soundIndex)) return;
    int previous = gSoundTable[gLastSoundStarted].sound;
    std::int64_t start = platform::elapsedMilliseconds();
    // Gives the previous sound about a tenth of a second to end, looking every 10 ms, and then
    // cuts it off. The pause comes first, so even a finished sound costs one pause.
    do {
        pauseSeconds(0.01);
    } while (secondsSince(start) < 0.1 && platform::isSoundPlaying(previous));
    platform::stopSound(previous);
    platform::startSound(gSoundTable[soundIndex].sound);
    gLastSoundStarted = static_cast<std::int16_t>(soundIndex);
}

void playSoundAndWait(int soundIndex)
{
    if (!soundOn() || !validIndex(soundIndex)) return;
    Flag savedDoubles = gDoublesRolled;
    gDoublesRolled = kFalse;
    std::int16_t savedDie0 = gDice[0].value;
    std::int16_t savedDie1 = gDice[1].value;
    services::placeDice();
    std::int64_t start = platform::elapsedMilliseconds();
    const double limit = gSoundTable[soundIndex].maxSeconds;
    const int sound = gSoundTable[soundIndex].sound;
    // Each frame stays up for three pauses of 0.04 seconds, so a sound with a 1.5 second limit
    // shows about 13 frames at most. A sound that is not playing still gets one frame.
    for (;;) {
        drawRandomDiceFrame();
        for (int k = 0; k < 3; ++k)
            if (platform::isSoundPlaying(sound) || secondsSince(start) < limit) pauseSeconds(0.04);
        if (secondsSince(start) >= limit) break;
        if (!platform::isSoundPlaying(sound)) break;
    }
    gDoublesRolled = savedDoubles;
    services::placeDice();
    gDice[0].value = savedDie0;
    gDice[1].value = savedDie1;
}

void setRandomDiceFrameDrawer(std::function<void()> drawer)
{
    gDiceFrameDrawer = std::move(drawer);
}

void installSoundServiceHooks()
{
    auto& h = services::hooks();
    h.playSoundAfterPrevious = [](int sound) { playSoundAfterPrevious(sound); };
    h.playSoundAndWait = [](int sound) { playSoundAndWait(sound); };
}

void resetSoundRecords()
{
    gSoundTable = {};
    gSoundVolume = 1.0f;
    gLastSoundStarted = 0;
    gDiceFrameDrawer = nullptr;
}
