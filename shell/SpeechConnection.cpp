/*
 * Fills three tables of hooks with small lambdas: the shell's upper hooks and the game logic's
 * hooks lead to speech, and the speech hooks lead back to the shell's globals. Entries of the
 * first two go through fill, so one set earlier wins, while the speech hooks are assigned outright
 * on each call. The lambdas capture nothing and read the globals when they run, so they see later
 * changes of dialog, language model or quitting flag.
 */
#include "shell/SpeechConnection.h"

#include "model/Flags.h"
#include "model/Services.h"
#include "platform/gui/ImageCursor.h"
#include "shell/EndSession.h"
#include "shell/ShellHooks.h"
#include "shell/ShellRecords.h"
#include "speech/PhraseSets.h"
#include "speech/SpeechCode.h"
#include "speech/SpeechHooks.h"
#include "speech/SpeechRecognition.h"
#include "speech/SpeechReset.h"

namespace {

// A step already filled (by a test, or by a subsystem that wants its own) is left as it is.
template <typename F, typename G>
void fill(std::function<F>& entry, G&& step)
{
    if (!entry) entry = std::forward<G>(step);
}

} // namespace

void connectShellAndSpeech()
{
    shell::UpperHooks& up = shell::upper();
    fill(up.initSpeech, [] { initSpeech(); });
    fill(up.speakString, [](std::string_view text) { speakString(text); });
    fill(up.loadPhraseSets, [] { loadPhraseSets(); });
    fill(up.installRecognitionHandler, [] { installRecognitionHandler(); });
    fill(up.isSpeechRecognitionAvailable, [] { return isSet(isSpeechRecognitionAvailable()); });
    fill(up.openSpeechRecognizer, [] { return static_cast<int>(openSpeechRecognizer()); });
    fill(up.speechRecognitionOn, [] { return static_cast<int>(speechRecognitionOn()); });
    fill(up.speechRecognitionOff, [] { speechRecognitionOff(); });
    fill(up.closeSpeechRecognition, [] { closeSpeechRecognition(); });
    fill(up.startListening, [] { startListening(); });
    fill(up.speechRecognitionActive, [] { return isSet(gSpeechRecognitionActive); });
    fill(up.waitForNextSpeech, [] { gWaitForSpeech = kTrue; });
    // Only points gActiveLanguageModel at the first model; the two steps after it go through
    // speech's install functions instead.
    fill(up.useBoardLanguageModel, [] { gActiveLanguageModel = gLanguageModels[0]; });
    fill(up.restorePreviousLanguageModel, [] { installLanguageModel(gPreviousLanguageModel); });
    fill(up.useSimpleDialogLanguageModel, [] { installLanguageModelSlot(srmodel::_simpleDialogModel); });

    // Runs before the two fills below, so a listening step that is already in the logic hooks by
    // then is kept.
    installSpeechServices();
    services::Hooks& logic = services::hooks();
    fill(logic.startListening, [] { startListening(); });
    fill(logic.stopListening, [] { stopListening(); });

    speech::Hooks& sp = speech::hooks();
    sp.activeDialog = [] { return static_cast<int>(gActiveDialog); };
    sp.setActiveDialog = [](int window) { gActiveDialog = static_cast<std::int16_t>(window); };
    sp.previousDialog = [] { return static_cast<int>(gPreviousDialog); };
    sp.setPreviousDialog = [](int window) { gPreviousDialog = static_cast<std::int16_t>(window); };
    sp.setDialogButtonLive = [](int button, bool live) {
        // Only buttons 1 and 2 have a live flag here; other numbers are ignored, which keeps the
        // index inside the record.
        if (button >= 1 && button <= 2) gDialogButtonLive[button] = toFlag(live);
    };
    sp.setArrowCursor = [] { platform::setArrowCursor(); };
    sp.quitting = [] { return isSet(gQuitting); };
}
