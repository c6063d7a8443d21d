/*
 * Opens the speech recognizer, builds ten language models from the phrase sets, and switches
 * listening on and off. The setting drives openAndSwitchOn, which opens the recognizer, builds the
 * models, starts listening and shows the feedback window; closeSpeechRecognition undoes this. A
 * model is chosen by putting it in gActiveLanguageModel, and it reaches the recognizer only while
 * recognition is active or during opening. Heard text comes back through the result handler to
 * handleRecognitionDone and on to handleSpokenCommand. gSpeechRecognitionActive must be set before
 * listening can start or stop, and gListening keeps either from being done twice.
 */
#include "speech/SpeechRecognition.h"

#include "board/BoardImageSet.h"
#include "model/ProgramConstants.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Windows.h"
#include "speech/SpeechHooks.h"
#include "speech/SpokenCommands.h"
#include "speech/SpokenMoves.h"

int gRecognitionSystem = 0;
int gSpeechRecognizer = 0;
platform::BoundedArray<speech::ModelRef, 0, 9> gLanguageModels;
// A model reference, not a slot number; languageModelSlot turns it back into a slot.
speech::ModelRef gActiveLanguageModel = 0;
speech::ModelRef gPreviousLanguageModel = 0;
Flag gSpeechRecognitionActive = kFalse;
Flag gListening = kFalse;
// Accepted starts minus stops: 0 when idle and 1 while listening. A value outside that range
// brings up the mismatch message.
std::int16_t gListenBalance = 0;
std::int16_t gSpeechErrorCode = 0;
platform::Str31 gSpeechErrorText;

using speech::recognizerCalls;

namespace {

// Indexed by slot, as are kRejection and gLanguageModels, so the three must keep the same order.
// Slots are not phrase set kinds: the end-game phrases are set 13, but the end-game model's name
// stands at slot 6.
constexpr const char* kModelNames[10] = {
    "<roll set>", "<done set>", "<move set>", "<suggest set>", "<simpleDialog set>",
    "<complexDialog set>", "<endGame set>", "<concedeMultiple set>", "<matchPlay set>", "<newerVersion set>",
};

std::int16_t status16(int status) { return static_cast<std::int16_t>(status); }

// How readily each model's recognizer rejects speech that fits none of its phrases (the weight of the phone
// loop that competes with them), by slot, measured on the shipped phrases in the four voices: the end-of-game
// window, which quits on one word, rejects more; the cube and resignation dialogs less, or "Accept" is lost.
constexpr double kRejection[10] = {1e-6, 1e-6, 1e-6, 1e-6, 1e-6, 5e-7, 1e-5, 1e-6, 1e-6, 1e-6};

// A phrase that quits, ends a match or drops a double wins only on a clear hearing; "Accept" (take a double,
// resign, agree to the opponent's resignation) on a clearer one than the rest, as clear as the four voices
// allow. Measured like the rejection above.
double phraseWeight(int kind, std::string_view command)
{
    // The set and the command name must both match. The command is compared rather than the spoken
    // phrase, so new wording in a text file keeps its weight, while a renamed command falls back
    // to 1.0.
    if ((kind == phrase::_common2Set && command == "Quit program") ||
        (kind == phrase::_endGameSet && (command == "Quit" || command == "End Match Play")) ||
        (kind == phrase::_common6Set && command == "Decline"))
        return 1e-3;
    if (kind == phrase::_common6Set && command == "Accept") return 0.3;
    return 1.0;
}

void recordError(int status, std::string_view text)
{
    gSpeechErrorCode = status16(status);
    gSpeechErrorText = text;
}

// Phrases first..last of a set, each a plain text item; the status of the last one.
std::int16_t addEntries(speech::ModelRef model, int kind, int first, int last)
{
    std::int16_t status = 0;
    const PhraseSetRec& set = gPhraseSets[kind];
    // With last below first, as for a set with no lines of its own, nothing is added and the
    // status stays 0.
    for (int n = first; n <= last && n <= phrase::_maxEntries; ++n)
        status = status16(recognizerCalls().addPhrase(model, set.entries[n].phrase.view(),
                                                      phraseWeight(kind, set.entries[n].command.view())));
    return status;
}

// buildModel counts on a set's own phrases filling entries 1 to count, with the include lines
// after them: with a count of 3, phrases are 1 to 3 and includes start at 4. The clamp keeps a
// count outside 0 to 14 from running past the entries.
int ownCount(int kind) { return std::clamp<int>(gPhraseSets[kind].count, 0, phrase::_maxEntries); }

std::int16_t newModel(int slot)
{
    speech::ModelRef model = 0;
    std::int16_t status = status16(recognizerCalls().newModel(kModelNames[slot], model));
    gLanguageModels[slot] = model;
    if (status == 0 && recognizerCalls().setRejection) recognizerCalls().setRejection(model, kRejection[slot]);
    return status;
}

std::int16_t buildModel(int slot)
{
    newModel(slot);
    speech::ModelRef m = gLanguageModels[slot];
    std::int16_t s = 0;
    // The roll and move models take their own phrases by the set's count and follow its include
    // lines, so their text files decide what they hear. The other slots are put together here from
    // fixed entry numbers: a fourth line in the suggestions set would not be heard until the range
    // 1 to 3 grows.
    switch (slot) {
    case srmodel::_rollModel:
        s = addEntries(m, phrase::_rollSet, 1, ownCount(phrase::_rollSet));
        s = addPhraseSetToModel(m, gPhraseSets[phrase::_rollSet], ownCount(phrase::_rollSet) + 1);
        break;
    case srmodel::_moveModel:
        for (int row = 1; row <= 25; ++row) s = status16(recognizerCalls().addPhrase(m, gRowNames[row].view(), 1.0));
        s = addEntries(m, phrase::_moveSet, 1, ownCount(phrase::_moveSet));
        s = addPhraseSetToModel(m, gPhraseSets[phrase::_moveSet], ownCount(phrase::_moveSet) + 1);
        break;
    case srmodel::_doneModel:
        addInfoSetToModel(m);
        addCommon2SetToModel(m);
        addCommon3SetToModel(m);
        addCommon4SetToModel(m);
        s = addCommon5SetToModel(m);
        break;
    case srmodel::_suggestModel:
        addEntries(m, phrase::_suggestionsSet, 1, 3);
        addInfoSetToModel(m);
        addCommon3SetToModel(m);
        s = addCommon5SetToModel(m);
        break;
    case srmodel::_concedeMultipleModel:
        addEntries(m, phrase::_concedeMultipleSet, 1, 3);
        addInfoSetToModel(m);
        s = addCommon5SetToModel(m);
        break;
    case srmodel::_simpleDialogModel: s = addEntries(m, phrase::_simpleDialogSet, 1, 4); break;
    case srmodel::_complexDialogModel:
        addInfoSetToModel(m);
        addBeaverSetToModel(m);
        s = addCommon6SetToModel(m);
        break;
    case srmodel::_endGameModel:
        addEntries(m, phrase::_endGameSet, 1, 9);
        s = addCommon5SetToModel(m);
        break;
    case srmodel::_matchPlayModel:
        addEntries(m, phrase::_matchPlaySet, 1, 13);
        s = addCommon5SetToModel(m);
        break;
    case srmodel::_newerVersionModel:
        addEntries(m, phrase::_newerVersionSet, 1, 3);
        s = addCommon5SetToModel(m);
        break;
    default: break;
    }
    return s;
}

void showMismatch()
{
    showStatusMessage(" start/stop listen count mismatch" + platform::numToString(gListenBalance), true);
}

} // namespace

// The add functions from here to the Beaver one take fixed entry ranges and serve both buildModel
// and the include lines, so a set contributes the same phrases either way. A phrase added beyond a
// range, such as a seventh info line, needs the range widened.
std::int16_t addInfoSetToModel(speech::ModelRef model) { return addEntries(model, phrase::_infoSet, 1, 6); }
std::int16_t addCommon2SetToModel(speech::ModelRef model) { return addEntries(model, phrase::_common2Set, 1, 3); }
std::int16_t addCommon3SetToModel(speech::ModelRef model) { return addEntries(model, phrase::_common3Set, 1, 2); }
std::int16_t addCommon4SetToModel(speech::ModelRef model) { return addEntries(model, phrase::_common4Set, 1, 1); }
std::int16_t addCommon5SetToModel(speech::ModelRef model) { return addEntries(model, phrase::_common5Set, 1, 1); }
std::int16_t addCommon6SetToModel(speech::ModelRef model) { return addEntries(model, phrase::_common6Set, 1, 2); }
std::int16_t addBeaverSetToModel(speech::ModelRef model) { return addEntries(model, phrase::_beaverSet, 1, 1); }

// Walks the entries from first to 14 and adds the set that each include line names. A command that
// matches no marker, an empty one included, is passed over. Only the start is compared, so text
// after the marker makes no difference. After 14 own phrases first is 15 and the loop does not
// run.
std::int16_t addPhraseSetToModel(speech::ModelRef model, const PhraseSetRec& set, int first)
{
    std::int16_t status = 0;
    for (int n = std::max(first, 1); n <= phrase::_maxEntries; ++n) {
        std::string_view command = set.entries[n].command.view();
        if (commandBeginsWith(command, "Set Info")) status = addInfoSetToModel(model);
        else if (commandBeginsWith(command, "Set Common 2")) status = addCommon2SetToModel(model);
        else if (commandBeginsWith(command, "Set Common 3")) status = addCommon3SetToModel(model);
        else if (commandBeginsWith(command, "Set Common 4")) status = addCommon4SetToModel(model);
        else if (commandBeginsWith(command, "Set Common 5")) status = addCommon5SetToModel(model);
        else if (commandBeginsWith(command, "Set Common 6")) status = addCommon6SetToModel(model);
        else if (commandBeginsWith(command, "Beaver")) status = addBeaverSetToModel(model);
    }
    return status;
}

std::int16_t buildLanguageModels()
{
    std::int16_t status = 0;
    // Each slot appears once; the status handed back is that of slot 9, the last one built.
    for (int slot : {0, 2, 1, 3, 7, 4, 5, 6, 8, 9}) status = buildModel(slot);
    gActiveLanguageModel = gLanguageModels[srmodel::_rollModel];
    return status;
}

Flag isSpeechRecognitionAvailable()
{
    if (recognizerCalls().available()) return kTrue;
    recordError(-1, "SR not available");
    return kFalse;
}

std::string speechRecognitionUnavailableText()
{
    const auto& installed = recognizerCalls().installed;
    if (installed && installed()) return "Speech Recognition needs a microphone, and none was found on this machine";
    return "Speech Recognition is not installed on this machine";
}

std::int16_t openSpeechRecognizer()
{
    bool recorded = false;
    // The steps run on after a failure, but only the first one is recorded and logged, so the
    // error text names where the trouble began rather than what followed from it.
    auto step = [&](int status, std::string_view text) {
        if (status != 0 && !recorded) {
            recorded = true;
            recordError(status, text);
            platform::devLog(text);
        }
        return status16(status);
    };
    int opened = recognizerCalls().open();
    gRecognitionSystem = opened == 0 ? 1 : 0;
    step(opened, "couldn't open SR");
    // The program shows its own feedback window; the recognizer has none to switch off.
    step(0, "couldn't set SR property");
    bool ready = recognizerCalls().isOpen();
    gSpeechRecognizer = ready ? 1 : 0;
    step(ready ? 0 : -1, "couldn't create new recognizer");
    step(buildLanguageModels(), "couldn't make a language model");
    // Must come between building the models and setModel: while recognition is not yet active
    // installLanguageModel only notes the choice, and the call below hands it to the recognizer.
    speech::selectSpeechModelForButtons();
    std::int16_t status = step(recognizerCalls().setModel(gActiveLanguageModel), "couldn't set language model");
    if (status != 0) platform::devLog("srStatus " + std::to_string(status));
    return status;
}

std::int16_t closeSpeechRecognition()
{
    speechRecognitionOff();
    bool trouble = false;
    for (int slot = 0; slot <= 9; ++slot) {
        if (gLanguageModels[slot] != 0 && recognizerCalls().releaseModel(gLanguageModels[slot]) != 0) trouble = true;
        // Cleared even when the release failed, so no model is released twice and
        // languageModelSlot finds no old reference.
        gLanguageModels[slot] = 0;
    }
    gActiveLanguageModel = 0;
    gPreviousLanguageModel = 0;
    recognizerCalls().close();
    gSpeechRecognizer = 0;
    gRecognitionSystem = 0;
    if (speech::quitting()) return 0;
    if (trouble) {
        showStatusMessage("Had trouble stopping Speech Recognition", true);
        return 0;
    }
    std::string text = "Speech Recognition is off";
    if (gSpeechErrorCode != 0)
        text += ": error" + platform::numToString(gSpeechErrorCode) + "-" + gSpeechErrorText.str();
    showStatusMessage(text, true);
    return 0;
}

std::int16_t startListening()
{
    if (gSpeechRecognitionActive != kTrue || gListening != kFalse) return srmodel::_nothingDone;
    std::int16_t status = status16(recognizerCalls().startListening());
    // A recognizer that refused is not listening: marking it so would block every later start.
    if (status != 0) return status;
    ++gListenBalance;
    gListening = kTrue;
    if (gListenBalance > 1) showMismatch();
    return status;
}

std::int16_t stopListening()
{
    if (gSpeechRecognitionActive != kTrue || gListening != kTrue) return srmodel::_nothingDone;
    std::int16_t status = status16(recognizerCalls().stopListening());
    --gListenBalance;
    // Cleared whatever the recognizer answered; left set, it would make startListening refuse
    // every later start.
    gListening = kFalse;
    if (gListenBalance < 0) showMismatch();
    return status;
}

std::int16_t speechRecognitionOn()
{
    // startListening does nothing unless this flag is set, so it goes up first and is taken back
    // on failure.
    gSpeechRecognitionActive = kTrue;
    pauseSeconds(0.5);
    std::int16_t r = startListening();
    if (r != 0) {
        gSpeechRecognitionActive = kFalse;
        recordError(r, "couldn't start listening");
        return r;
    }
    showStatusMessage("Started Listening", true);
    gSpeechRecognitionActive = kTrue;
    speech::selectSpeechModelForButtons();
    openSpeechFeedbackWindow();
    // Selected after the feedback window has opened, so that the board is the window left
    // selected.
    if (platform::windowExists(speech::_boardWindow)) platform::selectWindow(speech::_boardWindow);
    return 0;
}

std::int16_t speechRecognitionOff()
{
    // stopListening needs the active flag, so the flag is cleared after it. The recognizer and its
    // models stay open, which lets toggleSpeechRecognition start again without building them.
    if (gSpeechRecognitionActive != kFalse) {
        if (gListening != kFalse) stopListening();
        closeSpeechFeedbackWindow();
        if (!speech::quitting()) showStatusMessage("Stopped Listening", true);
    }
    gSpeechRecognitionActive = kFalse;
    return 0;
}

std::int16_t installRecognitionHandler()
{
    recognizerCalls().setResultHandler([](std::string_view text) { handleRecognitionDone(0, text); });
    return 0;
}

std::int16_t handleRecognitionDone(int status, std::string_view text)
{
    if (status != 0) return status16(status);
    platform::Str255 heard = text;
    if (!gLastSpokenCommand.empty()) {
        showSpokenCommand(gSpokenMoveText, "");
        pauseSeconds(0.1);
    }
    handleSpokenCommand(heard.view());
    return 0;
}

void installLanguageModel(speech::ModelRef model)
{
    gActiveLanguageModel = model;
    if (gSpeechRecognitionActive == kTrue) recognizerCalls().setModel(model);
}

void installLanguageModelSlot(int slot)
{
    if (slot < 0 || slot > 9) return;
    installLanguageModel(gLanguageModels[slot]);
}

int languageModelSlot(speech::ModelRef model)
{
    // Unbuilt slots hold 0, so without this test model 0 would be found in slot 0 and pass for the
    // roll model.
    if (model == 0) return -1;
    for (int slot = 0; slot <= 9; ++slot)
        if (gLanguageModels[slot] == model) return slot;
    return -1;
}

void installDialogLanguageModel(int slot)
{
    // Holds one level only: a second dialog opened over the first, say slot 5 over slot 4,
    // replaces the model kept from before the first with that of slot 4.
    gPreviousLanguageModel = gActiveLanguageModel;
    installLanguageModelSlot(slot);
}

void restorePreviousLanguageModel() { installLanguageModel(gPreviousLanguageModel); }

namespace {

// Opens the recognizer and switches spoken commands on; the setting goes off when that fails.
void openAndSwitchOn(bool atStartup)
{
    if (isSpeechRecognitionAvailable() == kFalse) {
        gSoundSpeech.speechRecognition = kFalse;
        if (!atStartup) showInformationMessage(speechRecognitionUnavailableText());
        return;
    }
    if (openSpeechRecognizer() != 0) {
        closeSpeechRecognition();
        if (atStartup) platform::devLog("SR shutdown");
        return;
    }
    if (!atStartup) pauseSeconds(1.0);
    if (speechRecognitionOn() == 0) {
        if (atStartup) platform::devLog("SR Activated");
        return;
    }
    if (atStartup) platform::devLog("SR shutdown");
    gSoundSpeech.speechRecognition = kFalse;
    closeSpeechRecognition();
}

} // namespace

void startSpeechRecognitionAtStartup()
{
    // Installed even with the setting off, because speechRecognitionSettingChanged does not
    // install it when the setting is turned on later.
    installRecognitionHandler();
    if (gSoundSpeech.speechRecognition != kFalse) openAndSwitchOn(true);
}

void speechRecognitionSettingChanged()
{
    if (gSoundSpeech.speechRecognition != kFalse) openAndSwitchOn(false);
    else closeSpeechRecognition();
}

void toggleSpeechRecognition()
{
    if (gSoundSpeech.speechRecognition == kFalse) return;
    if (gSpeechRecognitionActive != kFalse) speechRecognitionOff();
    else speechRecognitionOn();
}

void openSpeechFeedbackWindow()
{
    using namespace platform;
    const int w = speech::_speechFeedbackWindow;
    if (windowExists(w)) closeWindow(w);
    // Centres the 150 by 25 window on a board image that starts at 0, 0: an image 800 wide and 600
    // high puts it at 325, 287, the half dropped.
    QPoint at((gBoardImageRect.right - 150) / 2, (gBoardImageRect.bottom - 25) / 2);
    if (!createWindow(w, WindowClass::overBoard, "", QSize(150, 25), WindowPlacement::fromBoard(at))) return;
    TextStyle small;
    small.size = 10;
    createStaticText(w, 3, QRect(1, 2, 150, 15), std::string(45, '_'), small);
    createStaticText(w, 7, QRect(1, -1, 145, 12), "Command - ", small);
    createStaticText(w, 6, QRect(1, 14, 133, 12), "", small);
    showWindow(w);
}

void closeSpeechFeedbackWindow()
{
    if (platform::windowExists(speech::_speechFeedbackWindow)) platform::closeWindow(speech::_speechFeedbackWindow);
}

void resetSpeechRecognitionRecords()
{
    // Only clears the records; models are not released and the recognizer is not closed, so
    // closeSpeechRecognition has to run first when one is open.
    gRecognitionSystem = 0;
    gSpeechRecognizer = 0;
    gLanguageModels.fill(0);
    gActiveLanguageModel = 0;
    gPreviousLanguageModel = 0;
    gSpeechRecognitionActive = kFalse;
    gListening = kFalse;
    gListenBalance = 0;
    gSpeechErrorCode = 0;
    gSpeechErrorText.clear();
}
