#include "files/Preferences.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "board/BoardCoordinates.h"
#include "board/BoardImageSet.h"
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
    const char* key;
    int blanks;
    std::function<std::string()> write;    // the value text; null: never written
    std::function<void(const SettingsLine&, SettingsReadState&)> read;   // null: never read
};

// A text value on one line: line breaks and other control characters but tabs become blanks.
std::string oneLine(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) c = ' ';
    return out;
}

std::string number(long long value) { return platform::numToString(value); }
std::string flag(Flag value) { return platform::numToString(static_cast<std::int8_t>(value)); }

auto flagField(Flag& target)
{
    return [&target](const SettingsLine& line, SettingsReadState&) {
        if (std::optional<Flag> f = acceptFlag(line.value)) target = *f;
    };
}

auto roundedFlagField(Flag& target)
{
    return [&target](const SettingsLine& line, SettingsReadState&) {
        if (std::optional<Flag> f = acceptRoundedFlag(line.value)) target = *f;
    };
}

template <typename Field>
auto rangeField(Field& target, long long low, long long high)
{
    return [&target, low, high](const SettingsLine& line, SettingsReadState&) {
        if (std::optional<long long> n = acceptRange(line.value, low, high)) target = static_cast<Field>(*n);
    };
}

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
    int method = gPlayers[0].moveMethod;
    if (isSet(gBoardSetupMode) || method < 1 || method > 6) method = gMoving.moveMethod;
    return method;
}

platform::Rect16 windowRectToWrite()
{
    if (std::optional<platform::Rect16> content = services::boardWindowContentRect()) return *content;
    return gSavedWindowRect;
}

void setBoardNamePref(std::string_view value)
{
    gPrefsBoardName = value;
    if (value == "builtInLargeBoard") gBoardKind = boards::_boardKindBuiltInMedium;
    else if (value == "builtInSmallBoard") gBoardKind = boards::_boardKindBuiltInSmall;
    else gBoardKind = boards::_boardKindFile;
    gBoardName = value;
}

void setWindowCornerPref(const SettingsLine& line, bool horizontal, SettingsReadState& state)
{
    std::optional<double> x = numberReading(line.value);
    int screen = horizontal ? services::mainScreenWidth() : mainScreenHeight();
    bool passes = x && *x >= 0 && *x < screen;
    if (passes) {
        auto whole = static_cast<std::int16_t>(static_cast<long long>(*x));
        (horizontal ? gSavedWindowRect.left : gSavedWindowRect.top) = whole;
    }
    (horizontal ? state.horizontalCorner : state.verticalCorner) = passes;
}

void setWindowFarCornerPref(const SettingsLine& line, bool horizontal, const SettingsReadState& state)
{
    if (!(horizontal ? state.horizontalCorner : state.verticalCorner)) return;
    std::optional<long long> n = wholePartIn(numberReading(line.value), std::numeric_limits<std::int16_t>::min(),
                                             std::numeric_limits<std::int16_t>::max());
    if (n) (horizontal ? gSavedWindowRect.right : gSavedWindowRect.bottom) = static_cast<std::int16_t>(*n);
}

const std::vector<PrefKey>& keyTable()
{
    static const std::vector<PrefKey> table = {
        {"LANGUAGE", 2, [] { return number(gLanguage); },
         [](const SettingsLine& l, SettingsReadState&) { setLanguagePref(l.value); }},
        {"CURRENTVERSION ", 0, [] { return oneLine(gVersionText.view()); }, nullptr},
        {"GAMESSTARTED", 2, [] { return number(gGamesStarted); }, numberField(gGamesStarted)},
        {"BOARDNAME", 2, [] { return oneLine(gBoardName.view()); },
         [](const SettingsLine& l, SettingsReadState&) { setBoardNamePref(l.text); }},
        {"PREFERREDDEFAULTBOARD", 1, [] { return number(gPreferredDefaultBoard); },
         numberField(gPreferredDefaultBoard)},
        {"BOARDFILEPATH", 2, [] { return oneLine(gBoardFilePath.view()); },
         [](const SettingsLine& l, SettingsReadState&) { gBoardFilePath = l.text; }},
        {"MOVEMETHOD", 2, [] { return number(userMoveMethod()); }, rangeField(gMoving.moveMethod, 1, 6)},
        {"DICESOUND", 2, [] { return flag(gSoundSpeech.diceSound); }, flagField(gSoundSpeech.diceSound)},
        {"DICESOUNDLENGTH", 2, [] { return number(gSoundSpeech.diceSoundLength); },
         rangeField(gSoundSpeech.diceSoundLength, 3, 4)},
        {"SOUND", 2, [] { return flag(gSoundSpeech.sound); }, flagField(gSoundSpeech.sound)},
        {"SOUNDLEVEL", 2, [] { return number(gSoundSpeech.soundLevel); }, rangeField(gSoundSpeech.soundLevel, 1, 10)},
        {"PIECESOUND", 2, [] { return flag(gSoundSpeech.pieceSound); }, flagField(gSoundSpeech.pieceSound)},
        {"BEEPSOUND", 2, [] { return flag(gSoundSpeech.beepSound); }, flagField(gSoundSpeech.beepSound)},
        // A fraction below 1 would store level 0: only whole levels 1..5 are taken.
        {"SKILLLEVEL", 2, [] { return number(gRules.skillLevel); },
         [](const SettingsLine& l, SettingsReadState&) {
             std::optional<double> n = numberReading(l.value);
             if (n && *n >= 1 && *n < 6) gRules.skillLevel = static_cast<std::int16_t>(*n);
         }},
        {"PERSONALITY", 2, [] { return number(gRules.personality); }, rangeField(gRules.personality, 1, 4)},
        {"CUBEUSED", 2, [] { return flag(gRules.cubeUsed); }, flagField(gRules.cubeUsed)},
        {"AUTODOUBLEMAX", 2, [] { return number(gRules.autoDoublesMax); }, rangeField(gRules.autoDoublesMax, 0, 7)},
        {"BEAVERSALLOWED", 2, [] { return flag(gRules.beaversAllowed); }, flagField(gRules.beaversAllowed)},
        {"JACOBYRULE", 2, [] { return flag(gRules.jacobyRule); }, flagField(gRules.jacobyRule)},
        {"NOBACKGAMMON", 2, [] { return flag(gRules.noBackgammons); }, flagField(gRules.noBackgammons)},
        {"WHOROLLSFIRST", 2, [] { return number(gRules.whoRollsFirst); }, rangeField(gRules.whoRollsFirst, 1, 3)},
        {"OFFERCONCESSIONS", 2, [] { return flag(gRules.offerConcessions); }, flagField(gRules.offerConcessions)},
        {"PIECESPEED", 2, [] { return number(gMoving.pieceSpeed); },
         [](const SettingsLine& l, SettingsReadState&) {
             std::optional<long long> n = integerReading(l.value);
             if (n && ((*n >= 2 && *n <= 11) || *n == 20)) gMoving.pieceSpeed = static_cast<std::int16_t>(*n);
         }},
        {"MOVEDELAY", 2, [] { return number(gMoving.moveDelay); }, rangeField(gMoving.moveDelay, 0, 7)},
        {"CLICKAFTERYOURMOVE", 2, [] { return flag(gMoving.clickAfterYourMove); },
         flagField(gMoving.clickAfterYourMove)},
        {"CLICKAFTERCOMPUTERMOVE", 2, [] { return flag(gMoving.clickAfterComputerMove); },
         flagField(gMoving.clickAfterComputerMove)},
        {"AUTOMATICROLLS", 2, [] { return flag(gOptions.automaticRolls); }, flagField(gOptions.automaticRolls)},
        {"AUTOMOVES", 2, [] { return flag(gMoving.automaticMoves); }, flagField(gMoving.automaticMoves)},
        {"AUTOPASS", 2, [] { return flag(gMoving.automaticPass); }, flagField(gMoving.automaticPass)},
        {"SMARTPLACEMENT", 2, [] { return flag(gMoving.smartPlacement); }, flagField(gMoving.smartPlacement)},
        {"SCREENBLACK", 2, [] { return flag(gOptions.screenBlack); }, flagField(gOptions.screenBlack)},
        {"PLAYDIRECTION", 2, [] { return number(gMoving.playDirection); }, rangeField(gMoving.playDirection, 0, 1)},
        {"PIECECOLOR", 2, [] { return number(gOptions.pieceColour); }, rangeField(gOptions.pieceColour, 0, 1)},
        {"SPEECH", 2, [] { return flag(gSoundSpeech.speech); }, flagField(gSoundSpeech.speech)},
        {"SPEAKMOVEERRORS", 2, [] { return flag(gSoundSpeech.speakMoveErrors); },
         [](const SettingsLine& l, SettingsReadState&) {
             if (std::optional<Flag> f = acceptFlag(l.value)) {
                 gSoundSpeech.speakMoveErrors = *f;
                 if (gSoundSpeech.speech != kTrue) gSoundSpeech.speakMoveErrors = kFalse;
             }
         }},
        {"VOICENAME", 2, [] { return oneLine(gSoundSpeech.voiceName.view()); },
         [](const SettingsLine& l, SettingsReadState&) { gSoundSpeech.voiceName = l.text; }},
        {"SPEECHRECOGNITION", 2, [] { return flag(gSoundSpeech.speechRecognition); },
         flagField(gSoundSpeech.speechRecognition)},
        {"SPEAKDICE", 2, [] { return flag(gSoundSpeech.speakDice); }, flagField(gSoundSpeech.speakDice)},
        {"SPEAKHUMANDICE", 2, [] { return flag(gSoundSpeech.speakHumanDice); },
         [](const SettingsLine& l, SettingsReadState&) {
             if (std::optional<Flag> f = acceptFlag(l.value)) gSoundSpeech.speakHumanDice = gPlayers[0].speakRolls = *f;
         }},
        {"SPEAKCOMPUTERDICE", 2, [] { return flag(gSoundSpeech.speakComputerDice); },
         [](const SettingsLine& l, SettingsReadState&) {
             if (std::optional<Flag> f = acceptFlag(l.value))
                 gSoundSpeech.speakComputerDice = gPlayers[1].speakRolls = *f;
         }},
        {"SHORTDICEMESSAGE", 2, [] { return flag(gSoundSpeech.shortDiceMessage); },
         [](const SettingsLine& l, SettingsReadState&) {
             if (std::optional<Flag> f = acceptFlag(l.value))
                 gSoundSpeech.shortDiceMessage = gPlayers[0].shortDiceMessage = gPlayers[1].shortDiceMessage = *f;
         }},
        {"DISPLAY4ONDOUBLES", 2, [] { return flag(gOptions.fourDiceOnDoubles); },
         roundedFlagField(gOptions.fourDiceOnDoubles)},
        {"SAVEGAMEONEXIT", 2, [] { return flag(gOptions.saveGameOnExit); }, roundedFlagField(gOptions.saveGameOnExit)},
        {"LOADGAMEONSTARTUP", 2, [] { return flag(gOptions.loadGameOnStartup); },
         roundedFlagField(gOptions.loadGameOnStartup)},
        {"FASTPLAY", 2, [] { return flag(gOptions.fastPlay); }, flagField(gOptions.fastPlay)},
        {"AUTOROLL", 2, [] { return flag(gOptions.autoRoll); }, flagField(gOptions.autoRoll)},
        {"SHOWPIPCOUNT", 2, [] { return flag(gOptions.showPipCount); }, flagField(gOptions.showPipCount)},
        {"TUTORACTIVE", 2, [] { return flag(gTutor.tutorActive); }, flagField(gTutor.tutorActive)},
        {"TUTORDISPLAY", 2, [] { return number(gTutor.displayMode); }, rangeField(gTutor.displayMode, 1, 5)},
        {"SHOWROLLLeftBUTTON", 2, [] { return flag(gOptions.rollButtonLeft); }, flagField(gOptions.rollButtonLeft)},
        {"USEFILEDICE", 2, [] { return flag(gOptions.diceFromFile); }, flagField(gOptions.diceFromFile)},
        {"ASKTOSWAPDICE", 2, [] { return flag(gOptions.askToSwapDice); }, flagField(gOptions.askToSwapDice)},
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
        {"SHOWPOSSIBLEMOVES", 2, [] { return flag(gMoving.showPossibleMoves); }, flagField(gMoving.showPossibleMoves)},
        {"DRAWEROPEN", 2, [] { return flag(gDrawerOpen); },
         [](const SettingsLine& l, SettingsReadState&) { setDrawerOpenPref(l.value); }},
        {"PREVIOUSGAMEWINNER", 2, [] { return number(gSessionStats.header); },
         [](const SettingsLine& l, SettingsReadState&) {
             if (std::optional<long long> n = acceptRange(l.value, 0, 1)) gSessionStats.header = static_cast<std::int32_t>(*n);
         }},
        {"DONTSHOWNEWERVERSION", 1, [] { return flag(gDontShowNewerVersion); },
         [](const SettingsLine& l, SettingsReadState&) {
             if (acceptFlag(l.value)) gDontShowNewerVersion = kFalse;
         }},
        {"LASTSHOWNDATE", 1, [] { return oneLine(gLastShownDate.view()); },
         [](const SettingsLine& l, SettingsReadState&) { setLastShownDatePref(l.text); }},
        {"PLAYTYPE", 1, [] { return number(gPlayType); },
         [](const SettingsLine& l, SettingsReadState&) {
             std::optional<long long> n = acceptRange(l.value, 1, 3);
             gPlayType = n ? static_cast<std::uint8_t>(*n) : play::_singleGame;
         }},
        {"tutorMode", 2, nullptr, flagField(gTutor.tutorActive)},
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
    if (n && services::languageMenuItem(static_cast<int>(*n)) != 99) gLanguage = static_cast<std::int16_t>(*n);
    return 0;
}

int setLastShownDatePref(std::string_view value)
{
    auto part = [](std::string_view text, std::size_t from) {
        return from < text.size() ? integerReading(text.substr(from, 2)).value_or(0) : 0;
    };
    std::string today = platform::todayText();
    long long month = integerReading(value).value_or(0);
    long long day = part(value, 3);
    long long year = part(value, 6);
    long long thisYear = part(today, 6);
    if (month >= 1 && month <= 12 && day >= 1 && day <= 366 && year >= 1 && year <= thisYear)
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
    std::vector<std::string> lines;
    for (const PrefKey& entry : keyTable()) {
        if (!entry.write) continue;
        lines.push_back(std::string(entry.key) + std::string(static_cast<std::size_t>(entry.blanks), ' ') +
                        entry.write());
    }
    return settingsFileText(lines);
}

int loadPreferences()
{
    std::string path = settingsFilePath(preferencesFileName(), true);
    if (!platform::fileExists(path)) path = preferencesFolderFile();
    if (!platform::fileExists(path)) {
        gPreferredDefaultBoard = mainScreenHeight() >= prefs::_mediumBoardMinScreenHeight ? 1 : 2;
        return 0;
    }
    if (isModifierKeyDown(services::Modifier::command)) return 0;
    readKeyValueFile(path);
    return 0;
}

int writePreferences()
{
    writeSettingsFile(preferencesFileName(), preferencesText(), files::WriteNotice::oncePerQuit);
    return 0;
}
