// Speech output: the voices and the voices menu, the choice of the voice (the saved one, else one of four
// known voices, else the first), one speech channel, speaking a text with a guard against speech that does
// not finish, stopping, and the alert of synthesis errors.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/Flags.h"
#include "platform/core/ShortString.h"
#include "platform/media/SpeechOutput.h"

namespace speechout {
// The menu the voices are listed in (the preferences' voices pop-up).
inline constexpr std::int16_t _speechMenu = 13;
inline constexpr std::int16_t _synthesisMissing = -240;
// buildVoiceMenu's marker of a voice that could not be described.
inline constexpr std::int16_t _voiceNotDescribed = 999;
} // namespace speechout

// The channel in use (0 when none), made for the chosen voice.
extern platform::SpeechChannel gSpeechChannel;
// Speech synthesis is present and a channel could be made (255).
extern Flag gSpeechAvailable;
// The voices menu: item n is voice n.
extern std::int16_t gVoicesMenu;
// The voice fetched last (its index) and its description.
extern int gVoiceSpec;
extern platform::VoiceDescription gVoiceDescription;
// The text handed to the synthesizer last.
extern platform::Str255 gLastSpokenText;
// A caller that wants speakString to wait until its text is spoken sets it; speakString clears it.
extern Flag gWaitForSpeech;
// The text the speech alert shows.
extern platform::Str63 gSpeechAlertText;

std::int16_t initSpeech();
std::int16_t isSpeechSynthesisAvailable();
std::int16_t buildVoiceMenu();
std::int16_t chooseVoice(int count);
std::int16_t findVoiceByName(std::string_view name, int count);
std::int16_t chooseDefaultVoice(int count);
std::int16_t selectVoice(int index);
std::int16_t setVoice(int index);
std::int16_t loadVoice(int index);
std::int16_t readVoiceDescription();
std::int16_t speakString(std::string_view text);
std::int16_t stopSpeaking();
std::int16_t reportSpeechError(int kind, int status);
// The text of a speech error kind.
std::string_view speechErrorText(int kind);
// Disposes the channel (the menu rebuild makes a new one).
void disposeSpeechChannel();

void resetSpeechOutputRecords();
