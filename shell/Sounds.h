// The game's named sounds: their volume in step with the sound level, one sound after another without
// overlap, and the dice shaken on the board while the dice sound plays.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/BoundedArray.h"
#include "platform/core/ShortString.h"

namespace sounds {
inline constexpr int _pieceSound = 0;
inline constexpr int _barPieceSound = 1;
inline constexpr int _traySound = 2;
inline constexpr int _diceSound = 3;
inline constexpr int _shortDiceSound = 4;
inline constexpr int _soundCount = 8;
} // namespace sounds

struct SoundEntry {
    platform::Str31 name;
    int sound = 0;            // the platform's loaded sound, 0 for none
    float maxSeconds = 0.0f;  // the longest the game waits on it
};

// Entries 0 to 7 are used, 8 to 10 stay empty.
extern platform::BoundedArray<SoundEntry, 0, 10> gSoundTable;
extern float gSoundVolume;
extern std::int16_t gLastSoundStarted;

void loadSounds();
void initSoundTable();
void applySoundLevel();
// level 0 (sound off) to 9 from the sound-level submenu; apply false takes the stored state as it is.
void setSoundLevel(int level, bool apply);
void setSoundVolume(int level);
void playSoundAfterPrevious(int soundIndex);
void playSoundAndWait(int soundIndex);
// Draws one frame of two random dice on the board (the dice drawing installs it).
void setRandomDiceFrameDrawer(std::function<void()> drawer);
// Puts playSoundAfterPrevious and playSoundAndWait onto the game logic's hooks.
void installSoundServiceHooks();

void resetSoundRecords();
