// The settings records: rules, moving, options, sound and speech, and the tutor, with their defaults.
#pragma once

#include <cstdint>
#include <string>

#include "model/Flags.h"
#include "platform/core/Rect16.h"
#include "platform/core/ShortString.h"

struct RulesRec {
    Flag cubeUsed = kFalse;
    std::int16_t autoDoublesMax = 0;     // 0..7
    Flag noBackgammons = kFalse;         // backgammons score as gammons
    std::int16_t whoRollsFirst = 0;      // 1..3
    std::int16_t skillLevel = 0;         // 1..5
    std::int16_t personality = 0;        // 1..4 (4 drawn at random per request)
    Flag offerConcessions = kFalse;
    Flag jacobyRule = kFalse;
    Flag beaversAllowed = kFalse;
    Flag fiveMenPerPoint = kFalse;

    friend bool operator==(const RulesRec&, const RulesRec&) = default;
};

struct MovingRec {
    std::uint8_t moveMethod = 0;         // 1..6
    Flag automaticMoves = kFalse;
    Flag showPossibleMoves = kFalse;
    Flag clickAfterYourMove = kFalse;
    Flag clickAfterComputerMove = kFalse;
    std::int16_t pieceSpeed = 0;         // 2..11, or 20
    std::int16_t moveDelay = 0;          // 0..7, index into gMoveDelaySeconds
    std::int16_t playDirection = 0;      // direction of play of the board, 0 or 1
    Flag automaticPass = kFalse;
    Flag smartPlacement = kFalse;

    friend bool operator==(const MovingRec&, const MovingRec&) = default;
};

struct OptionsRec {
    Flag automaticRolls = kFalse;
    Flag rollButtonLeft = kFalse;
    Flag fourDiceOnDoubles = kFalse;
    Flag saveGameOnExit = kFalse;
    Flag loadGameOnStartup = kFalse;
    Flag fastPlay = kFalse;
    Flag autoRoll = kFalse;
    std::int16_t pieceColour = 0;        // 0 or 1
    Flag diceFromFile = kFalse;
    Flag askToSwapDice = kFalse;
    Flag manualDice = kFalse;
    Flag screenBlack = kFalse;           // full-screen mode is on (key SCREENBLACK)
    Flag showPipCount = kFalse;

    friend bool operator==(const OptionsRec&, const OptionsRec&) = default;
};

struct SoundSpeechRec {
    Flag sound = kFalse;
    std::int16_t diceSoundLength = 0;    // 3 or 4
    Flag pieceSound = kFalse;
    Flag diceSound = kFalse;
    Flag beepSound = kFalse;
    Flag speech = kFalse;
    Flag speakDice = kFalse;
    Flag speakComputerDice = kFalse;
    Flag speakHumanDice = kFalse;
    Flag shortDiceMessage = kFalse;
    platform::Str63 voiceName;
    std::int16_t voiceMenuItem = 0;
    Flag speechRecognition = kFalse;
    Flag speakMoveErrors = kFalse;
    std::int16_t soundLevel = 0;         // 1..10

    friend bool operator==(const SoundSpeechRec&, const SoundSpeechRec&) = default;
};

// The tutor's two settings among the state of its grading of the current move.
struct TutorRec {
    Flag tutorActive = kFalse;
    Flag tutorActiveBeforeTwoHumans = kFalse;
    Flag moveCompletion = kFalse;        // read by the move-completion check (beep on a good move)
    Flag gradeShown = kFalse;            // the grade picture is on the board
    std::int16_t verdict = 0;            // 2 until graded, 1 good, 0 not good
    std::int16_t displayMode = 0;        // 1..5
    Flag reviewShown = kFalse;
    std::int16_t gradeKind = 0;          // 3 until graded; 1 best, 2 good, 4 poor
    Flag graded = kFalse;

    friend bool operator==(const TutorRec&, const TutorRec&) = default;
};

extern RulesRec gRules;              // rules of single games and money play
extern RulesRec gMatchRules;         // rules of match play
extern MovingRec gMoving;
extern OptionsRec gOptions;
extern SoundSpeechRec gSoundSpeech;
extern TutorRec gTutor;

// Whole copies kept while fast play, Auto Play, Auto Finish or a rollout changes the settings.
extern SoundSpeechRec gSoundSpeechSaved;
extern MovingRec gMovingSaved;
extern OptionsRec gOptionsSaved;
extern TutorRec gTutorSaved;

// The default rules (of both gRules and gMatchRules).
RulesRec defaultRules();
// Every stated default, the match rules, play type, cube maximum, previous winner and preferred board.
// Leaves automatic rolls, ask to swap dice, manual dice, speech recognition and the voice menu item alone.
void setDefaultOptions();
void setBeginnerOptions();

// Window and update-check settings that the preferences file keeps between runs.
extern Flag gDrawerOpen;                      // the score drawer is (to be) open
extern platform::Rect16 gSavedWindowRect;     // the board window's content, screen coordinates
extern Flag gDontShowNewerVersion;
extern platform::Str15 gLastShownDate;        // "MM/dd/yy" of the last newer-version notice
extern platform::Str63 gPrefsBoardName;       // the board name as last read from the preferences
extern std::string gBoardFilePath;            // the board file in use, its path whole

void resetSettingsRecords();
