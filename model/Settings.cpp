/*
 * Holds the live settings records and the saved copies beside them, and fills them with stock
 * values. Two starting points exist: setDefaultOptions writes the ordinary defaults, and
 * setBeginnerOptions runs it first and then overrides a few fields. resetSettingsRecords instead
 * empties the records to their zero state. All three write the globals directly, so the new values
 * count from the next read.
 */
#include "model/Settings.h"

#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/ProgramConstants.h"
#include "model/Services.h"
#include "model/Stats.h"

RulesRec gRules;
RulesRec gMatchRules;
MovingRec gMoving;
OptionsRec gOptions;
SoundSpeechRec gSoundSpeech;
TutorRec gTutor;
SoundSpeechRec gSoundSpeechSaved;
MovingRec gMovingSaved;
OptionsRec gOptionsSaved;
TutorRec gTutorSaved;
Flag gDrawerOpen = kFalse;
platform::Rect16 gSavedWindowRect;
Flag gDontShowNewerVersion = kFalse;
platform::Str15 gLastShownDate;
platform::Str63 gPrefsBoardName;
std::string gBoardFilePath;

namespace {
constexpr int kMediumBoardMinScreenHeight = 1040;
}

RulesRec defaultRules()
{
    RulesRec r;
    r.cubeUsed = kTrue;
    r.autoDoublesMax = 0;
    r.noBackgammons = kFalse;
    r.whoRollsFirst = 1;
    r.skillLevel = 5;
    r.personality = 2;
    r.offerConcessions = kFalse;
    r.jacobyRule = kFalse;
    r.beaversAllowed = kFalse;
    r.fiveMenPerPoint = kFalse;
    return r;
}

void setDefaultOptions()
{
    // Each set gets its own copy, so a later change to one leaves the other alone.
    gRules = defaultRules();
    gMatchRules = defaultRules();

    gMoving.moveMethod = 2;
    gMoving.automaticMoves = kFalse;
    gMoving.showPossibleMoves = kTrue;
    gMoving.clickAfterYourMove = kFalse;
    gMoving.clickAfterComputerMove = kFalse;
    gMoving.pieceSpeed = 7;
    gMoving.moveDelay = 2;
    gMoving.playDirection = 0;
    gMoving.automaticPass = kFalse;
    gMoving.smartPlacement = kTrue;

    // Automatic rolls, ask to swap dice and manual dice keep their values.
    gOptions.rollButtonLeft = kFalse;
    gOptions.fourDiceOnDoubles = kTrue;
    gOptions.saveGameOnExit = kFalse;
    gOptions.loadGameOnStartup = kFalse;
    gOptions.fastPlay = kFalse;
    gOptions.autoRoll = kFalse;
    gOptions.pieceColour = 0;
    gOptions.diceFromFile = kFalse;
    gOptions.screenBlack = kFalse;
    gOptions.showPipCount = kFalse;

    // Speech recognition and the voice menu item keep their values.
    gSoundSpeech.sound = kTrue;
    gSoundSpeech.diceSoundLength = 3;
    gSoundSpeech.pieceSound = kTrue;
    gSoundSpeech.diceSound = kTrue;
    gSoundSpeech.beepSound = kTrue;
    gSoundSpeech.speech = kTrue;
    gSoundSpeech.speakDice = kFalse;
    gSoundSpeech.speakComputerDice = kFalse;
    gSoundSpeech.speakHumanDice = kFalse;
    gSoundSpeech.shortDiceMessage = kFalse;
    gSoundSpeech.voiceName = "Bruce";
    gSoundSpeech.speakMoveErrors = kTrue;
    gSoundSpeech.soundLevel = 8;

    // The other tutor fields, such as the verdict and grade of the current move, are left as they
    // are.
    gTutor.tutorActive = kFalse;
    gTutor.displayMode = 1;

    gPlayType = play::_singleGame;
    gCube.maximum = game::_cubeMaximum;
    // Only the previous winner is forgotten here; the session's counters stay.
    gSessionStats.header = kNone;
    // A height of 1040 gives board 1 and 1039 gives board 2. An unknown screen reports 0 and so
    // also gets board 2.
    gPreferredDefaultBoard = mainScreenHeight() >= kMediumBoardMinScreenHeight ? 1 : 2;
}

void setBeginnerOptions()
{
    // Must come first, since it would overwrite the values set below. Match rules keep the
    // ordinary defaults, so skill level is 1 in gRules but still 5 in gMatchRules.
    setDefaultOptions();
    gRules.skillLevel = 1;
    gRules.personality = 1;
    gRules.cubeUsed = kFalse;
    gOptions.autoRoll = kTrue;
    gMoving.automaticMoves = kTrue;
    gMoving.automaticPass = kTrue;
    gMoving.showPossibleMoves = kTrue;
    gMoving.pieceSpeed = 6;
    gTutor.tutorActive = kTrue;
    gTutor.displayMode = 1;
    gMoving.moveDelay = 1;
}

// Zero state is not the defaults: moveMethod becomes 0, outside its range 1..6, until
// setDefaultOptions runs. This also clears what setDefaultOptions keeps, such as manualDice and
// voiceMenuItem.
void resetSettingsRecords()
{
    gRules = RulesRec{};
    gMatchRules = RulesRec{};
    gMoving = MovingRec{};
    gOptions = OptionsRec{};
    gSoundSpeech = SoundSpeechRec{};
    gTutor = TutorRec{};
    gSoundSpeechSaved = SoundSpeechRec{};
    gMovingSaved = MovingRec{};
    gOptionsSaved = OptionsRec{};
    gTutorSaved = TutorRec{};
    gDrawerOpen = kFalse;
    gSavedWindowRect = {};
    gDontShowNewerVersion = kFalse;
    gLastShownDate.clear();
    gPrefsBoardName.clear();
    gBoardFilePath.clear();
}
