/*
 * Keeps the user's settings between runs as text lines made of a key, blanks and a value. One
 * table pairs a key with a function that turns live globals into text and one that tests a value
 * and stores it. Writing walks the table from top to bottom; reading looks up a line's key in the
 * same table and runs its handler. A value that fails its test usually leaves the global alone, so
 * defaults belong in place before reading. SettingsReadState carries facts from one line to the
 * next, and finishPreferenceReading has to run after the last line.
 */
#include "files/Preferences.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "board/BoardCoordinates.h"
#include "board/BoardImageSet.h"
#include "dialogs/FastPlay.h"
#include "board/BoardLoading.h"
#include "files/FileLocations.h"
#include "model/MatchState.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "model/Stats.h"
#include "platform/core/Clock.h"
#include "platform/core/Folders.h"
#include "platform/core/NumberText.h"

namespace {

using Value = std::string_view;

// One line of the table: the key, its separator, how it is written and how it is read.
struct PrefKey {
    // Compared letter by letter, case included, so the spelling is part of the file format. It
    // must not be empty, because applyPreferenceLine looks at its last character; a trailing blank
    // marks an entry that is not read.
    const char* key;
    int blanks;
    std::function<std::string()> write;    // the value text; null: never written
    std::function<void(const SettingsLine&, SettingsReadState&)> read;   // null: never read
};

// A text value on one line: line breaks and other control characters but tabs become blanks.
std::string oneLine(std::string_view text)
{
    std::string out(text);
    // The cast to unsigned char keeps UTF-8 text whole: where char is signed, byte 0xC3 is -61,
    // which would count as below 0x20 and turn into a blank.
    for (char& c : out)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) c = ' ';
    return out;
}

std::string number(long long value) { return platform::numToString(value); }
std::string flag(Flag value) { return platform::numToString(static_cast<std::int8_t>(value)); }

// Text that acceptFlag refuses leaves the target as it was. The result is 0 either way; the int
// return gives the handlers the signature that via expects.
int storeFlag(std::string_view value, Flag& target)
{
    if (std::optional<Flag> f = acceptFlag(value)) target = *f;
    return 0;
}

int storeRoundedFlag(std::string_view value, Flag& target)
{
    if (std::optional<Flag> f = acceptRoundedFlag(value)) target = *f;
    return 0;
}

// The result of acceptRange is narrowed to the field's type without another check, so low and high
// must both fit in Field. A refused value changes nothing.
template <typename Field>
int storeInRange(std::string_view value, Field& target, long long low, long long high)
{
    if (std::optional<long long> n = acceptRange(value, low, high)) target = static_cast<Field>(*n);
    return 0;
}

// A named handler of the value text as a line of the table.
auto via(int (*handler)(std::string_view))
{
    // The handler's result is dropped. Handlers that need the key, the reading state or the line's
    // text field instead of its value get a lambda of their own in the table.
    return [handler](const SettingsLine& line, SettingsReadState&) { handler(line.value); };
}

// The limits are those of the field's type: for a signed 16-bit field 40000 is refused instead of
// wrapping to -25536. The target is captured by reference and the table lives until the program
// ends, so pass only an object that lasts as long, such as a global.
template <typename Field>
auto numberField(Field& target)
{
    return [&target](const SettingsLine& line, SettingsReadState&) {
        std::optional<long long> n = wholePartIn(numberReading(line.value), std::numeric_limits<Field>::min(),
                                                 std::numeric_limits<Field>::max());
        if (n) target = static_cast<Field>(*n);
    };
}

// Longer names are cut at a character boundary, in the file and when read back.
platform::Str255 limitedName(std::string_view text)
{
    return text.substr(0, platform::utf8CutLength(text, players::_nameLimit));
}

// The user's own move method: board set-up gives side 0 a method of its own while it runs.
int userMoveMethod()
{
    // A method outside 1 to 6 would be refused by setMoveMethodPref when read back, so the one in
    // gMoving is written in its place. Reading stores into gMoving.moveMethod, not into
    // gPlayers[0].
    int method = gPlayers[0].moveMethod;
    if (isSet(gBoardSetupMode) || method < 1 || method > 6) method = gMoving.moveMethod;
    return method;
}

platform::Rect16 windowRectToWrite()
{
    if (std::optional<platform::Rect16> content = services::boardWindowRectToSave()) return *content;
    return gSavedWindowRect;
}

void setBoardNamePref(std::string_view value)
{
    // gBoardName is the copy that the table writes back. The two built-in names must match
    // exactly; any other text, the empty one included, selects a board from a file.
    gPrefsBoardName = value;
    if (value == "builtInLargeBoard") gBoardKind = boards::_boardKindBuiltInMedium;
    else if (value == "builtInSmallBoard") gBoardKind = boards::_boardKindBuiltInSmall;
    else gBoardKind = boards::_boardKindFile;
    gBoardName = value;
}

// A count of games: 0 or more.
void setGamesStartedPref(std::string_view value)
{
    std::optional<long long> n = wholePartIn(numberReading(value), 0, std::numeric_limits<std::int32_t>::max());
    if (n) gGamesStarted = static_cast<std::int32_t>(*n);
}

// The path is taken whole or not at all; the board file is then looked for there at start-up.
void setBoardFilePathPref(std::string_view value)
{
    if (!settingsTextFits(value)) return;
    gBoardFilePath = value;
    gBoardFileUrl = value;
}

// Takes the left or top edge when it lies on the main screen, and notes in the state whether it
// did. setWindowFarCornerPref looks at that note, so a bad near edge keeps the whole axis as it
// was.
void setWindowCornerPref(const SettingsLine& line, bool horizontal, SettingsReadState& state)
{
    std::optional<double> x = numberReading(line.value);
    int screen = horizontal ? services::mainScreenWidth() : mainScreenHeight();
    // The comparison is made on the double, before anything is cut off: -0.5 is refused although
    // it would cut to 0, and with a screen 1080 high 700.6 is stored as 700. An unreadable number
    // also fails.
    bool passes = x && *x >= 0 && *x < screen;
    if (passes) {
        auto whole = static_cast<std::int16_t>(static_cast<long long>(*x));
        (horizontal ? gSavedWindowRect.left : gSavedWindowRect.top) = whole;
    }
    (horizontal ? state.horizontalCorner : state.verticalCorner) = passes;
}

// The right or bottom edge counts only after the near edge of the same axis has passed, which
// keeps a new far edge from joining an old near one. The table writes X1 and Y1 ahead of X2 and
// Y2, the order this needs. A refused X1 still lets Y1 and Y2 through.
void setWindowFarCornerPref(const SettingsLine& line, bool horizontal, const SettingsReadState& state)
{
    if (!(horizontal ? state.horizontalCorner : state.verticalCorner)) return;
    std::optional<long long> n = wholePartIn(numberReading(line.value), std::numeric_limits<std::int16_t>::min(),
                                             std::numeric_limits<std::int16_t>::max());
    if (n) (horizontal ? gSavedWindowRect.right : gSavedWindowRect.bottom) = static_cast<std::int16_t>(*n);
}

// Built once, at the first call, and shared by reading and writing. The order of the entries is
// the order of the lines in the file. The write lambdas look at the globals when they run, not
// when the table is built. An entry may work one way only: CURRENTVERSION is just written, and
// tutorMode is just read, into the same flag as TUTORACTIVE.
const std::vector<PrefKey>& keyTable()
{
    // The mixed case of SHOWROLLLeftBUTTON and tutorMode counts; respelling them would make
    // existing files lose that setting. Readers of names, paths and the date use the line's text
    // field, the numeric ones its value field.
    static const std::vector<PrefKey> table = {
        {"LANGUAGE", 2, [] { return number(gLanguage); }, via(setLanguagePref)},
        {"CURRENTVERSION ", 0, [] { return oneLine(gVersionText.view()); }, nullptr},
        {"GAMESSTARTED", 2, [] { return number(gGamesStarted); },
         [](const SettingsLine& l, SettingsReadState&) { setGamesStartedPref(l.value); }},
        {"BOARDNAME", 2, [] { return oneLine(gBoardName.view()); },
         [](const SettingsLine& l, SettingsReadState&) { setBoardNamePref(l.text); }},
        {"PREFERREDDEFAULTBOARD", 1, [] { return number(gPreferredDefaultBoard); },
         numberField(gPreferredDefaultBoard)},
        {"BOARDFILEPATH", 2, [] { return oneLine(gBoardFilePath); },
         [](const SettingsLine& l, SettingsReadState&) { setBoardFilePathPref(l.text); }},
        {"MOVEMETHOD", 2, [] { return number(userMoveMethod()); }, via(setMoveMethodPref)},
        {"DICESOUND", 2, [] { return flag(gSoundSpeech.diceSound); }, via(setDiceSoundPref)},
        {"DICESOUNDLENGTH", 2, [] { return number(gSoundSpeech.diceSoundLength); },
         via(setDiceSoundLengthPref)},
        {"SOUND", 2, [] { return flag(gSoundSpeech.sound); }, via(setSoundPref)},
        {"SOUNDLEVEL", 2, [] { return number(gSoundSpeech.soundLevel); }, via(setSoundLevelPref)},
        {"PIECESOUND", 2, [] { return flag(gSoundSpeech.pieceSound); }, via(setPieceSoundPref)},
        {"BEEPSOUND", 2, [] { return flag(gSoundSpeech.beepSound); }, via(setBeepSoundPref)},
        {"SKILLLEVEL", 2, [] { return number(gRules.skillLevel); }, via(setSkillLevelPref)},
        {"PERSONALITY", 2, [] { return number(gRules.personality); }, via(setPersonalityPref)},
        {"CUBEUSED", 2, [] { return flag(gRules.cubeUsed); }, via(setCubeUsedPref)},
        {"AUTODOUBLEMAX", 2, [] { return number(gRules.autoDoublesMax); }, via(setAutoDoubleMaxPref)},
        {"BEAVERSALLOWED", 2, [] { return flag(gRules.beaversAllowed); }, via(setBeaversAllowedPref)},
        {"JACOBYRULE", 2, [] { return flag(gRules.jacobyRule); }, via(setJacobyRulePref)},
        {"NOBACKGAMMON", 2, [] { return flag(gRules.noBackgammons); }, via(setNoBackgammonPref)},
        {"WHOROLLSFIRST", 2, [] { return number(gRules.whoRollsFirst); }, via(setWhoRollsFirstPref)},
        {"OFFERCONCESSIONS", 2, [] { return flag(gRules.offerConcessions); }, via(setOfferConcessionsPref)},
        {"PIECESPEED", 2, [] { return number(gMoving.pieceSpeed); }, via(setPieceSpeedPref)},
        {"MOVEDELAY", 2, [] { return number(gMoving.moveDelay); }, via(setMoveDelayPref)},
        {"CLICKAFTERYOURMOVE", 2, [] { return flag(gMoving.clickAfterYourMove); },
         [](const SettingsLine& l, SettingsReadState&) { setClickAfterMovePref(l.value, l.key); }},
        {"CLICKAFTERCOMPUTERMOVE", 2, [] { return flag(gMoving.clickAfterComputerMove); },
         [](const SettingsLine& l, SettingsReadState&) { setClickAfterMovePref(l.value, l.key); }},
        {"AUTOMATICROLLS", 2, [] { return flag(gOptions.automaticRolls); }, via(setAutomaticRollsPref)},
        {"AUTOMOVES", 2, [] { return flag(gMoving.automaticMoves); }, via(setAutoMovesPref)},
        {"AUTOPASS", 2, [] { return flag(gMoving.automaticPass); }, via(setAutoPassPref)},
        {"SMARTPLACEMENT", 2, [] { return flag(gMoving.smartPlacement); }, via(setSmartPlacementPref)},
        {"SCREENBLACK", 2, [] { return flag(gOptions.screenBlack); }, via(setScreenBlackPref)},
        {"PLAYDIRECTION", 2, [] { return number(gMoving.playDirection); }, via(setPlayDirectionPref)},
        {"PIECECOLOR", 2, [] { return number(gOptions.pieceColour); }, via(setPieceColorPref)},
        {"SPEECH", 2, [] { return flag(gSoundSpeech.speech); },
         [](const SettingsLine& l, SettingsReadState& s) {
             // Marked even when the value is refused: finishPreferenceReading then judges by
             // whatever speech setting is in force.
             s.speechRead = true;
             setSpeechPref(l.value);
         }},
        {"SPEAKMOVEERRORS", 2, [] { return flag(gSoundSpeech.speakMoveErrors); },
         [](const SettingsLine& l, SettingsReadState& s) {
             s.speechRead = true;
             setSpeakMoveErrorsPref(l.value);
         }},
        {"VOICENAME", 2, [] { return oneLine(gSoundSpeech.voiceName.view()); },
         [](const SettingsLine& l, SettingsReadState&) { gSoundSpeech.voiceName = l.text; }},
        {"SPEECHRECOGNITION", 2, [] { return flag(gSoundSpeech.speechRecognition); },
         via(setSpeechRecognitionPref)},
        {"SPEAKDICE", 2, [] { return flag(gSoundSpeech.speakDice); }, via(setSpeakDicePref)},
        {"SPEAKHUMANDICE", 2, [] { return flag(gSoundSpeech.speakHumanDice); }, via(setSpeakHumanDicePref)},
        {"SPEAKCOMPUTERDICE", 2, [] { return flag(gSoundSpeech.speakComputerDice); },
         via(setSpeakComputerDicePref)},
        {"SHORTDICEMESSAGE", 2, [] { return flag(gSoundSpeech.shortDiceMessage); }, via(setShortDiceMessagePref)},
        {"DISPLAY4ONDOUBLES", 2, [] { return flag(gOptions.fourDiceOnDoubles); },
         via(setDisplay4OnDoublesPref)},
        {"SAVEGAMEONEXIT", 2, [] { return flag(gOptions.saveGameOnExit); }, via(setSaveGameOnExitPref)},
        {"LOADGAMEONSTARTUP", 2, [] { return flag(gOptions.loadGameOnStartup); },
         via(setLoadGameOnStartupPref)},
        {"FASTPLAY", 2, [] { return flag(gOptions.fastPlay); }, via(setFastPlayPref)},
        {"AUTOROLL", 2, [] { return flag(gOptions.autoRoll); }, via(setAutoRollPref)},
        {"SHOWPIPCOUNT", 2, [] { return flag(gOptions.showPipCount); }, via(setShowPipCountPref)},
        {"TUTORACTIVE", 2, [] { return flag(gTutor.tutorActive); }, via(setTutorActivePref)},
        {"TUTORDISPLAY", 2, [] { return number(gTutor.displayMode); }, via(setTutorDisplayPref)},
        {"SHOWROLLLeftBUTTON", 2, [] { return flag(gOptions.rollButtonLeft); }, via(setShowRollLeftButtonPref)},
        {"USEFILEDICE", 2, [] { return flag(gOptions.diceFromFile); }, via(setUseFileDicePref)},
        {"ASKTOSWAPDICE", 2, [] { return flag(gOptions.askToSwapDice); }, via(setAskToSwapDicePref)},
        {"PLAYERNAME0", 2, [] { return oneLine(limitedName(gPlayers[0].name.view()).view()); },
         [](const SettingsLine& l, SettingsReadState&) { gPlayers[0].name = limitedName(l.text); }},
        {"PLAYERNAME1", 2, [] { return oneLine(limitedName(gPlayers[1].name.view()).view()); },
         [](const SettingsLine& l, SettingsReadState&) { gPlayers[1].name = limitedName(l.text); }},
        {"WINDOWX1", 2, [] { return number(windowRectToWrite().left); },
         [](const SettingsLine& l, SettingsReadState& s) { setWindowCornerPref(l, true, s); }},
        {"WINDOWY1", 2, [] { return number(windowRectToWrite().top); },
         [](const SettingsLine& l, SettingsReadState& s) { setWindowCornerPref(l, false, s); }},
        {"WINDOWX2", 2, [] { return number(windowRectToWrite().left + windowRectToWrite().width()); },
         [](const SettingsLine& l, SettingsReadState& s) { setWindowFarCornerPref(l, true, s); }},
        {"WINDOWY2", 2, [] { return number(windowRectToWrite().top + windowRectToWrite().height()); },
         [](const SettingsLine& l, SettingsReadState& s) { setWindowFarCornerPref(l, false, s); }},
        {"SHOWPOSSIBLEMOVES", 2, [] { return flag(gMoving.showPossibleMoves); }, via(setShowPossibleMovesPref)},
        {"DRAWEROPEN", 2, [] { return flag(gDrawerOpen); },
         via(setDrawerOpenPref)},
        {"PREVIOUSGAMEWINNER", 2, [] { return number(gSessionStats.header); }, via(setPreviousGameWinnerPref)},
        {"DONTSHOWNEWERVERSION", 1, [] { return flag(gDontShowNewerVersion); }, via(setDontShowNewerVersionPref)},
        {"LASTSHOWNDATE", 1, [] { return oneLine(gLastShownDate.view()); },
         [](const SettingsLine& l, SettingsReadState&) { setLastShownDatePref(l.text); }},
        {"PLAYTYPE", 1, [] { return number(gPlayType); }, via(setPlayTypePref)},
        {"tutorMode", 2, nullptr, via(setTutorActivePref)},
    };
    return table;
}

std::string preferencesFolderFile()
{
    std::string folder;
    findFolderURL(files::FolderType::preferences, folder);
    return platform::joinPath(folder, preferencesFileName());
}

} // namespace

std::string preferencesFileName() { return gProductName.str() + " Preferences"; }

int setLanguagePref(std::string_view value)
{
    std::optional<long long> n = acceptRange(value, 1, 8);
    // The number test comes first, since *n may be read only when n holds a value. A menu item of
    // 99 refuses the language, and the present one stays.
    if (n && services::languageMenuItem(static_cast<int>(*n)) != 99) gLanguage = static_cast<std::int16_t>(*n);
    return 0;
}

int setLastShownDatePref(std::string_view value)
{
    // Reads two characters from a fixed position; text that ends before it, or that is not a
    // number, gives 0, and 0 fails the range tests below. The test on the position is needed
    // because substr throws when it starts past the end.
    auto part = [](std::string_view text, std::size_t from) {
        return from < text.size() ? integerReading(text.substr(from, 2)).value_or(0) : 0;
    };
    std::string today = platform::todayText();
    // In 05/17/23 the day 17 stands at position 3 and the year 23 at position 6, and the year is
    // compared with the two characters at the same place in today's date. Text that fails a test
    // is replaced by today's date, not ignored as in the simple handlers.
    long long month = integerReading(value).value_or(0);
    long long day = part(value, 3);
    long long year = part(value, 6);
    long long thisYear = part(today, 6);
    // No date is what a file written before any notice holds: it reads back as no date.
    if (value.empty())
        gLastShownDate.clear();
    else if (month >= 1 && month <= 12 && day >= 1 && day <= 366 && year >= 1 && year <= thisYear)
        gLastShownDate = value;
    else
        gLastShownDate = today;
    return 0;
}

int setDrawerOpenPref(std::string_view value)
{
    // The wanted state is stored and applied, so reading the file twice leaves the drawer as it was saved.
    if (std::optional<Flag> f = acceptFlag(value)) {
        gDrawerOpen = *f;
        services::setDrawerOpen(isSet(*f));
    }
    return 0;
}

// The one-line handlers from here on bind a key to its global; storing and refusal are left to the
// store functions. setFastPlayPref records the flag and no more: loadPreferences calls
// resumeFastPlayAfterReading once the file has been read.
int setDiceSoundPref(std::string_view value) { return storeFlag(value, gSoundSpeech.diceSound); }
int setSoundPref(std::string_view value) { return storeFlag(value, gSoundSpeech.sound); }
int setPieceSoundPref(std::string_view value) { return storeFlag(value, gSoundSpeech.pieceSound); }
int setBeepSoundPref(std::string_view value) { return storeFlag(value, gSoundSpeech.beepSound); }
int setCubeUsedPref(std::string_view value) { return storeFlag(value, gRules.cubeUsed); }
int setBeaversAllowedPref(std::string_view value) { return storeFlag(value, gRules.beaversAllowed); }
int setJacobyRulePref(std::string_view value) { return storeFlag(value, gRules.jacobyRule); }
int setNoBackgammonPref(std::string_view value) { return storeFlag(value, gRules.noBackgammons); }
int setOfferConcessionsPref(std::string_view value) { return storeFlag(value, gRules.offerConcessions); }
int setAutomaticRollsPref(std::string_view value) { return storeFlag(value, gOptions.automaticRolls); }
int setAutoMovesPref(std::string_view value) { return storeFlag(value, gMoving.automaticMoves); }
int setAutoPassPref(std::string_view value) { return storeFlag(value, gMoving.automaticPass); }
int setSmartPlacementPref(std::string_view value) { return storeFlag(value, gMoving.smartPlacement); }
int setScreenBlackPref(std::string_view value) { return storeFlag(value, gOptions.screenBlack); }
int setSpeechPref(std::string_view value) { return storeFlag(value, gSoundSpeech.speech); }
int setSpeechRecognitionPref(std::string_view value) { return storeFlag(value, gSoundSpeech.speechRecognition); }
int setSpeakDicePref(std::string_view value) { return storeFlag(value, gSoundSpeech.speakDice); }
int setFastPlayPref(std::string_view value) { return storeFlag(value, gOptions.fastPlay); }
int setAutoRollPref(std::string_view value) { return storeFlag(value, gOptions.autoRoll); }
int setShowPipCountPref(std::string_view value) { return storeFlag(value, gOptions.showPipCount); }
int setTutorActivePref(std::string_view value) { return storeFlag(value, gTutor.tutorActive); }
int setShowRollLeftButtonPref(std::string_view value) { return storeFlag(value, gOptions.rollButtonLeft); }
int setUseFileDicePref(std::string_view value) { return storeFlag(value, gOptions.diceFromFile); }
int setAskToSwapDicePref(std::string_view value) { return storeFlag(value, gOptions.askToSwapDice); }
int setShowPossibleMovesPref(std::string_view value) { return storeFlag(value, gMoving.showPossibleMoves); }
int setDisplay4OnDoublesPref(std::string_view value) { return storeRoundedFlag(value, gOptions.fourDiceOnDoubles); }
int setSaveGameOnExitPref(std::string_view value) { return storeRoundedFlag(value, gOptions.saveGameOnExit); }
int setLoadGameOnStartupPref(std::string_view value) { return storeRoundedFlag(value, gOptions.loadGameOnStartup); }
// 1 to 6 are the same limits userMoveMethod uses when writing; change both together, or a method
// that is written could be refused when read back.
int setMoveMethodPref(std::string_view value) { return storeInRange(value, gMoving.moveMethod, 1, 6); }
int setDiceSoundLengthPref(std::string_view value) { return storeInRange(value, gSoundSpeech.diceSoundLength, 3, 4); }
int setSoundLevelPref(std::string_view value) { return storeInRange(value, gSoundSpeech.soundLevel, 1, 10); }
int setPersonalityPref(std::string_view value) { return storeInRange(value, gRules.personality, 1, 4); }
int setAutoDoubleMaxPref(std::string_view value) { return storeInRange(value, gRules.autoDoublesMax, 0, 7); }
int setWhoRollsFirstPref(std::string_view value) { return storeInRange(value, gRules.whoRollsFirst, 1, 3); }
int setMoveDelayPref(std::string_view value) { return storeInRange(value, gMoving.moveDelay, 0, 7); }
int setPlayDirectionPref(std::string_view value) { return storeInRange(value, gMoving.playDirection, 0, 1); }
int setPieceColorPref(std::string_view value) { return storeInRange(value, gOptions.pieceColour, 0, 1); }
int setTutorDisplayPref(std::string_view value) { return storeInRange(value, gTutor.displayMode, 1, 5); }

// A fraction below 1 would store level 0: only whole levels 1..5 are taken.
int setSkillLevelPref(std::string_view value)
{
    std::optional<double> n = numberReading(value);
    // The whole part is stored, so 5.9 becomes 5, while 0.9 and 6 are refused.
    if (n && *n >= 1 && *n < 6) gRules.skillLevel = static_cast<std::int16_t>(*n);
    return 0;
}

int setPieceSpeedPref(std::string_view value)
{
    std::optional<long long> n = integerReading(value);
    // Speeds run from 2 to 11, with 20 as a separate accepted value: 12 or 19 leaves the old
    // speed.
    if (n && ((*n >= 2 && *n <= 11) || *n == 20)) gMoving.pieceSpeed = static_cast<std::int16_t>(*n);
    return 0;
}

int setClickAfterMovePref(std::string_view value, std::string_view key)
{
    return storeFlag(value, key == "CLICKAFTERYOURMOVE" ? gMoving.clickAfterYourMove : gMoving.clickAfterComputerMove);
}

// Without speech there are no spoken move errors; the reader applies that once the file is read.
int setSpeakMoveErrorsPref(std::string_view value)
{
    if (std::optional<Flag> f = acceptFlag(value)) gSoundSpeech.speakMoveErrors = *f;
    return 0;
}

void finishPreferenceReading(const SettingsReadState& state)
{
    // Has to wait for the end of the file: with SPEAKMOVEERRORS on in one line and SPEECH off in a
    // later one, a check made at the first line would miss the conflict. Without either key in the
    // file nothing is changed here.
    if (state.speechRead && gSoundSpeech.speech != kTrue) gSoundSpeech.speakMoveErrors = kFalse;
}

int setSpeakHumanDicePref(std::string_view value)
{
    // Sets two copies at once, the option that the table writes and the flag of player 0; setting
    // only one would leave them apart. setSpeakComputerDicePref does the same for player 1.
    if (std::optional<Flag> f = acceptFlag(value)) gSoundSpeech.speakHumanDice = gPlayers[0].speakRolls = *f;
    return 0;
}

int setSpeakComputerDicePref(std::string_view value)
{
    if (std::optional<Flag> f = acceptFlag(value)) gSoundSpeech.speakComputerDice = gPlayers[1].speakRolls = *f;
    return 0;
}

int setShortDiceMessagePref(std::string_view value)
{
    if (std::optional<Flag> f = acceptFlag(value))
        gSoundSpeech.shortDiceMessage = gPlayers[0].shortDiceMessage = gPlayers[1].shortDiceMessage = *f;
    return 0;
}

int setPreviousGameWinnerPref(std::string_view value)
{
    if (std::optional<long long> n = acceptRange(value, 0, 1)) gSessionStats.header = static_cast<std::int32_t>(*n);
    return 0;
}

// Whichever value is read, the newer version is announced again.
int setDontShowNewerVersionPref(std::string_view value)
{
    if (acceptFlag(value)) gDontShowNewerVersion = kFalse;
    return 0;
}

int setPlayTypePref(std::string_view value)
{
    std::optional<long long> n = acceptRange(value, 1, 3);
    // Unlike the range handlers above, this one stores something in every case: a value outside 1
    // to 3 or unreadable text falls back to a single game instead of keeping the present play
    // type.
    gPlayType = n ? static_cast<std::uint8_t>(*n) : play::_singleGame;
    return 0;
}

// Searches the table from the top and stops at the first match. True means that the key is known,
// not that its value was accepted; handlers do not report a refusal.
bool applyPreferenceLine(const SettingsLine& line, SettingsReadState& state)
{
    for (const PrefKey& entry : keyTable()) {
        std::string_view key = entry.key;
        if (key.back() == ' ') continue;  // written only
        if (key != line.key) continue;
        if (entry.read) entry.read(line, state);
        return true;
    }
    return false;
}

std::string preferencesText()
{
    // Filled inside the callback, because the write lambdas read the globals at that moment, while
    // the user's own values are in force. The callback holds a reference to this vector, so it
    // must have run before the lines are joined below.
    std::vector<std::string> lines;
    // Fast play's forced values are not the user's: the file keeps the ones switching it off gives back.
    withUserSettingsInForce([&lines] {
        for (const PrefKey& entry : keyTable()) {
            if (!entry.write) continue;
            lines.push_back(std::string(entry.key) + std::string(static_cast<std::size_t>(entry.blanks), ' ') +
                            entry.write());
        }
    });
    return settingsFileText(lines);
}

int loadPreferences()
{
    // The settings folder comes first; the user's Preferences folder is tried only when no file is
    // there, so with a file in both places the second is ignored.
    std::string path = settingsFilePath(preferencesFileName(), true);
    if (!platform::fileExists(path)) path = preferencesFolderFile();
    if (!platform::fileExists(path)) {
        // A screen 1080 high gives 1 and one 900 high gives 2. Nothing else is set on this path,
        // so the remaining settings keep the values they had.
        gPreferredDefaultBoard = mainScreenHeight() >= prefs::_mediumBoardMinScreenHeight ? 1 : 2;
        return 0;
    }
    // Tested after the search for a file, so a start with Command held but no file still picks the
    // default board by height. With a file, the settings stay as they were before the call.
    if (isModifierKeyDown(services::Modifier::command)) return 0;
    readKeyValueFile(path);
    // Comes after the whole file: the file holds the user's own values, and a line read after fast
    // play had resumed could overwrite a value it forces.
    resumeFastPlayAfterReading();
    return 0;
}

int writePreferences()
{
    // A rollout forces its own rules, sounds and play type; the file written before it holds the user's.
    if (gPlayType == play::_rolloutPlay || isSet(gRolloutRunning)) return 0;
    writeSettingsFile(preferencesFileName(), preferencesText(), files::WriteNotice::oncePerQuit);
    return 0;
}
