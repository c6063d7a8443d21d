// The fuzz program: every reader of the program's files is given seeded mutations of files the program
// writes itself, and checked beyond what the sanitizers see: no bounds alert, no input over a second, a
// refused saved game leaves every record as it was, and what a reader accepted, saved again and read
// back, gives the same text.
//
//   bg_fuzz [--reader NAME|all] [--inputs N | --times N] [--seed S] [--corpus DIR] [--failures DIR]
//                                  N inputs per reader, or N times each reader's CI budget
//   bg_fuzz --make-corpus DIR      writes the seed files with the program's own writers
//   bg_fuzz --list                 names the readers
//
// Every file of the corpus is run as it stands first, so an input that once failed stays a test.

#include <QApplication>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "board/BoardCoordinates.h"
#include "board/BoardFilePictures.h"
#include "board/BoardImageSet.h"
#include "board/BoardImages.h"
#include "board/BoardLoading.h"
#include "board/BoardWindowServices.h"
#include "board/DiceDrawing.h"
#include "board/BoardHooks.h"
#include "dialogs/FastPlay.h"
#include "files/FileLocations.h"
#include "files/FileServices.h"
#include "files/Preferences.h"
#include "files/SavedGame.h"
#include "files/SessionFiles.h"
#include "files/SettingsFile.h"
#include "model/DiceReports.h"
#include "model/DiceTable.h"
#include "model/MatchPlay.h"
#include "model/MatchState.h"
#include "model/MessageTable.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/BoundedArray.h"
#include "platform/core/Folders.h"
#include "platform/core/Random.h"
#include "platform/core/RuntimeAlert.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/TextFile.h"
#include "platform/gui/MenuFile.h"
#include "shell/Help.h"
#include "shell/UpdateCheck.h"
#include "speech/PhraseSets.h"
#include "tests/fuzz/Mutator.h"
#include "tests/support/FreshStart.h"
#include "tests/support/RecordsSnapshot.h"
#include "tests/support/Reset.h"
#include "tests/support/SavedGamePositions.h"
#include "tests/support/TestDirs.h"
#include "tests/support/TestEnvironment.h"

// The undefined-behaviour runtime is a library apart from the address runtime and never calls the death
// callback registered with the latter: it aborts instead of exiting, so that the signal handler keeps the input.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
// The first report ends the run, and ending it by abort raises SIGABRT, which is one of the
// signals installDeathHandlers catches.
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1:abort_on_error=1"; }

// Set by the address sanitizer's runtime when the program is built with it, absent otherwise.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace fs = std::filesystem;

namespace {

// A check of this program failed for the input.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws instead of ending the process, so runOne can catch the fault, keep the input and go on
// with the next one. The caller's message is built before the call, even when the check passes.
void check(bool ok, const std::string& what)
{
    if (!ok) throw Fault(what);
}

// The first line where two texts part, for a report.
std::string whereTheyDiffer(const std::string& a, const std::string& b)
{
    // When one text is the beginning of the other, k stops at the length of the shorter one.
    std::size_t k = 0;
    while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
    auto around = [k](const std::string& t) {
        // The window is 60 bytes long and starts 30 before the difference: k = 100 shows bytes 70
        // to 129, k = 12 starts at 0. As k is never past the end of either text, substr cannot
        // throw here.
        std::size_t from = k < 30 ? 0 : k - 30;
        std::string piece = t.substr(from, 60);
        // Line ends and other control characters become bars so that the report stays on one line.
        // Without the unsigned cast the bytes of non-ASCII letters could compare as negative and
        // be replaced too.
        for (char& c : piece)
            if (static_cast<unsigned char>(c) < 0x20) c = '|';
        return "\"" + piece + "\"";
    };
    return "at byte " + std::to_string(k) + ": " + around(a) + " then " + around(b);
}

// Replaces the whole file and creates its folder when needed. Binary mode keeps the mutated bytes
// exactly as they are.
void writeBytes(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Both outcomes are fine for an input and are only counted for the summary. A fault is not a
// verdict: it leaves the reader as an exception.
enum class Verdict { accepted, refused };

// A reader under test: its seeds, made by the program's own writers or taken from its bundle, and one run.
struct Reader {
    // Also the name of the reader's corpus folder, the start of its failure file names and part of
    // its random seed, so a new name loses the old corpus and changes the inputs.
    std::string name;
    // Used when --inputs is not given, multiplied by --times: 150 with --times 4 makes 600 mutated
    // inputs, and the seeds themselves come on top.
    long ciInputs;                   // the budget of a CI run
    std::size_t hugeBytes;           // the size of the rare far-too-large input
    // Called when the corpus has no file for the reader, and by makeCorpus. It may leave the
    // program's records changed, so a run has to set up the state it needs by itself.
    std::function<std::vector<std::pair<std::string, std::string>>()> makeSeeds;   // file name, bytes
    // The index picks what surrounds the input, such as the kind of game or a damaged picture, so
    // the same bytes can take another path at another index.
    std::function<Verdict(const std::string& input, long index)> run;
};

// These three are set by prepareScratch, which must come before the first run. The bundle seeds
// are read from the real folder because runs overwrite files in the scratch copy.
std::string gResources;    // the scratch copy of the bundle that the bundle readers read
std::string gRealResources;
std::string gBoardFolder;  // the board file the board-folder reader is given

// Every record back to its start-up state, as the program starts again.
void startAfresh()
{
    // The defaults come first and the hooks after them. The hooks fix the screen at 1920 by 1200
    // and answer messages and the comment dialog at once, so no run depends on the display or
    // waits for a user.
    bgtest::startWithDefaults();
    auto& h = services::hooks();
    h.mainScreenWidth = [] { return 1920; };
    h.mainScreenHeight = [] { return 1200; };
    h.showStatusMessage = [](std::string_view, bool) {};
    h.showInformationMessage = [](std::string_view) {};
    h.enterCommentDialog = [](std::string_view, int) { return std::string(); };
}

// Walks the counters by number through statCounter, which gives the pair of values for both sides,
// so a counter added within _counterCount is checked without a change here.
void checkCountsAreCounts(const StatsRec& set, const char* which)
{
    for (int k = 0; k < stats::_counterCount; ++k)
        for (int side = 0; side <= 1; ++side)
            check((*statCounter(set, k))[side] >= 0, std::string(which) + " counter " + std::to_string(k) + " below 0");
}

// Shared by the three settings readers. It looks at all these records whichever file was read,
// since a line need not belong to the file it stands in.
void checkSettingsState()
{
    checkCountsAreCounts(gSessionStats, "session");
    checkCountsAreCounts(gRunningStats, "running");
    check(gGamesStarted >= 0, "games started below 0");
    check(gAggressiveGames[0] >= 0 && gAggressiveGames[1] >= 0, "a style count below 0");
    check(settingsTextFits(gBoardFilePath), "a board-file path the file cannot give back");
    check(!(isSet(gCrawfordGame) && isSet(gCrawfordGameOver)), "the Crawford game both on and over");
    // Fast play holds speech off for its own run: the user's own settings, which the file keeps, must agree.
    bool spokenErrorsWithoutSpeech = false;
    // The lambda only notes the result, and the check follows once the call has returned, so a
    // fault is never thrown while the user's settings are temporarily in force.
    withUserSettingsInForce([&spokenErrorsWithoutSpeech] {
        spokenErrorsWithoutSpeech = gSoundSpeech.speech != kTrue && gSoundSpeech.speakMoveErrors == kTrue;
    });
    check(!spokenErrorsWithoutSpeech, "spoken move errors without speech");
}

// ---- the key-value settings files ----

std::string prefsPath() { return settingsFilePath(preferencesFileName()); }

// A file whose reader never refuses it: read from a fresh start, checked, written again from what was read,
// and read back from a fresh start, which must write the same text.
struct KeptFile {
    // A function rather than a string, so that the path is worked out after each fresh start.
    std::function<std::string()> path;
    std::function<void()> read;
    std::function<std::string()> text;
    std::function<void()> checkState;
    const char* what;
};

// The comparison is between the first and the second written text, not with the input: a damaged
// input may lose lines on the first reading, but what was kept must then survive writing and
// reading unchanged.
void checkReadsBackAsWritten(const KeptFile& file, const std::string& input)
{
    startAfresh();
    writeBytes(file.path(), input);
    file.read();
    file.checkState();
    const std::string once = file.text();
    // Without this second fresh start, values left from the first reading would hide a setting
    // that the writer leaves out or the reader cannot take back.
    startAfresh();
    writeBytes(file.path(), once);
    file.read();
    const std::string twice = file.text();
    check(once == twice, std::string(file.what) + " read back differently: " + whereTheyDiffer(once, twice));
}

Verdict runPreferences(const std::string& input, long)
{
    checkReadsBackAsWritten({prefsPath, [] { loadPreferences(); }, preferencesText, checkSettingsState, "the preferences"},
                            input);
    // The reader gives no answer of its own here, so size alone decides the verdict: a file of
    // exactly the limit counts as accepted, one byte more as refused. The checks above have run in
    // both cases.
    return input.size() > settingsfile::_maxFileBytes ? Verdict::refused : Verdict::accepted;
}

Verdict runSessionInfo(const std::string& input, long index)
{
    // The kinds take turns by index: 0 gives 1, 1 gives 2, 2 gives 3 and 3 gives 1 again.
    const auto kind = static_cast<std::uint8_t>(1 + index % 3);
    startAfresh();
    gPlayType = kind;
    writeBytes(settingsFilePath(sessionInfoFileName(kind)), input);
    readSessionInfo();
    checkSettingsState();
    // The text is then written under the name for this kind and read back with it. If a file read
    // as kind 1 switches to kind 2, the second round must use the file of kind 2, or it would
    // compare different files.
    const std::uint8_t after = gPlayType;   // a PLAYTYPE line is read from any settings file
    const std::string once = sessionInfoText();
    // The fresh start also resets the play type, which is why it is set again before the second
    // reading.
    startAfresh();
    gPlayType = after;
    writeBytes(settingsFilePath(sessionInfoFileName(after)), once);
    readSessionInfo();
    const std::string twice = sessionInfoText();
    check(once == twice, "the session information read back differently: " + whereTheyDiffer(once, twice));
    return input.size() > settingsfile::_maxFileBytes ? Verdict::refused : Verdict::accepted;
}

Verdict runRunningStats(const std::string& input, long)
{
    checkReadsBackAsWritten({[] { return settingsFilePath(sessionfiles::_runningStats); }, [] { readRunningStats(); },
                             runningStatsText, checkSettingsState, "the running statistics"},
                            input);
    return input.size() > settingsfile::_maxFileBytes ? Verdict::refused : Verdict::accepted;
}

// ---- saved games ----

// The game in progress that a load replaces or, refused, must leave alone: side 0 in the middle of 6-1,
// in a single game, a match of 7 points or a money session.
void gameInProgress(std::uint8_t kind)
{
    // The kind and the match length are set after the fresh start, which would undo them, and
    // before the new game begins.
    startAfresh();
    gPlayType = kind;
    if (kind == play::_matchPlay) gMatchLength = 7;
    bgtest::newGameAtStart();
    bgtest::rollShowing(6, 1);
    // The move from 13 to 7 uses the 6 and leaves the 1 to be played, so a refused load must
    // preserve a half-finished turn as well as a board.
    bgtest::playOneMan(13, 7, 0);
    // A score other than the default makes a score that was wrongly reset show up in the snapshot.
    gSessionStats.pointsWon[1] = 2;
}

void checkLoadedGame()
{
    // Fills gSignedBoard from the loaded position: men of side 0 count as positive numbers, men of
    // side 1 as negative ones.
    convertBoardRowsBySide();
    for (int side = 0; side <= 1; ++side) {
        int men = 0;
        for (int place = 0; place <= 25; ++place) {
            const int count = gSignedBoard[place];
            if ((side == 0 && count > 0) || (side == 1 && count < 0)) men += count > 0 ? count : -count;
        }
        // Places 0 to 25 take in the bar but not the men borne off at 26 and 27, so fewer than 15
        // is normal. In the "bearing off" seed side 0 has 3 + 2 + 1 = 6 men and bears one off,
        // which leaves 5. A side with none left would have finished the game.
        check(men >= 1 && men <= 15, "a loaded side has " + std::to_string(men) + " men on the board");
        check(gSessionStats.pointsWon[side] >= 0, "a loaded score below 0");
    }
    if (gPlayType == play::_matchPlay)
        check(matchValuesAreValid(gMatchLength, gSessionStats.pointsWon[0], gSessionStats.pointsWon[1]),
              "a loaded match score that no match can have");
}

// Goes through the program's own saving to a file and returns the bytes of that file. The file
// stays on disk, and runSavedGameLoad relies on that when it loads "fuzzOnce" again.
std::string savedAgain(const char* name)
{
    gSaveFileName = name;
    saveGame(kFalse, kFalse, kFalse);
    return readBytes(settingsFilePath(name));
}

// Works on separate records without loading them into the game, so it needs no fresh start.
// Loading is the part of runSavedGameLoad.
Verdict runSavedGameParser(const std::string& input, long)
{
    SavedGameRec game;
    std::string reason;
    // The order matters: validation sees only a record whose text was parsed to the end.
    if (!parseSavedGameText(input, game, reason) || !validateSavedGame(game, false, reason)) return Verdict::refused;
    const std::string once = savedGameText(game);
    // A new record, so that nothing left from the first parse can cover for a value missing in the
    // written text.
    SavedGameRec again;
    check(parseSavedGameText(once, again, reason), "a game written from an accepted one does not parse: " + reason);
    check(validateSavedGame(again, false, reason), "a game written from an accepted one is refused: " + reason);
    const std::string twice = savedGameText(again);
    check(once == twice, "the saved game read back differently: " + whereTheyDiffer(once, twice));
    return Verdict::accepted;
}

Verdict runSavedGameLoad(const std::string& input, long index)
{
    const auto kind = static_cast<std::uint8_t>(1 + index % 3);
    gameInProgress(kind);
    writeBytes(settingsFilePath("fuzzGame"), input);
    // Taken after the game in progress is set up and just before the load, so any difference
    // afterwards comes from the load itself.
    const std::string before = bgtest::snapshotOfGameRecords();
    if (loadGame("fuzzGame", kFalse) != kTrue) {
        check(bgtest::snapshotOfGameRecords() == before, "a refused saved game changed the game in progress");
        return Verdict::refused;
    }
    checkLoadedGame();
    const std::string once = savedAgain("fuzzOnce");
    // The second load starts from the same game in progress as the first, not from the game just
    // loaded. Otherwise a value missing from the saved file would still be in the records and the
    // two texts would agree by accident.
    gameInProgress(kind);
    check(loadGame("fuzzOnce", kFalse) == kTrue, "a game saved from an accepted one is refused");
    const std::string twice = savedAgain("fuzzTwice");
    check(once == twice, "the saved game loaded again differs: " + whereTheyDiffer(once, twice));
    return Verdict::accepted;
}

// ---- the model's other files ----

void checkCountTable(const RollCountTable& counts, const char* which)
{
    // The tables are indexed by the dice themselves, from 1 to 6. Row 0 and column 0 exist only
    // for that and must stay at zero.
    for (int side = 0; side <= 1; ++side)
        for (int a = 0; a <= 6; ++a)
            for (int b = 0; b <= 6; ++b) {
                check(counts[side][a][b] >= 0, std::string(which) + ": a roll count below 0");
                if (a == 0 || b == 0) check(counts[side][a][b] == 0, std::string(which) + ": a count of die 0");
            }
    // Counts that are each valid can still add up past the 32-bit range: 2147483647 + 1 would wrap
    // to a negative number. The report is searched for a minus sign right after an equals sign to
    // catch that.
    const std::string report = diceRollsAnalysisText(counts);
    check(report.find("=-") == std::string::npos, std::string(which) + ": the report shows a negative total");
}

Verdict runDiceRolls(const std::string& input, long)
{
    checkReadsBackAsWritten({diceRollsPath, loadDiceRollsFile, diceRollsFileText,
                             [] { checkCountTable(gDiceRollCounts, "DiceRolls"); }, "the roll counts"},
                            input);
    // The loader gives no result to this function, so each input that passes the checks counts as
    // accepted.
    return Verdict::accepted;
}

Verdict runRandomDiceRolls(const std::string& input, long)
{
    startAfresh();
    const std::string reports = platform::joinPath(platform::homeFolder(), "reports");
    // Answers in place of the save dialog with a path below the scratch home. It is set after
    // startAfresh so that the fresh start cannot replace it.
    services::hooks().chooseSaveFile = [reports](const std::string&, const std::string& name) {
        return std::optional<std::string>(platform::joinPath(reports, name));
    };
    writeBytes(randomDiceRollsPath(), input);
    // The report's own outcome is not looked at: the call is made for the bounds alerts and the
    // time limit. The counts are then checked by counting the same input directly.
    writeRandomDiceRollsAnalysis();
    const RandomDiceCounts counts = countRandomDiceRolls(input);
    checkCountTable(counts.perSide, "Random Dice Rolls");
    return Verdict::accepted;
}

Verdict runMessages(const std::string& input, long)
{
    startAfresh();
    // The file name for language 1 has to go with gLanguage = 1 below, or the loader would read
    // another file than the mutated one.
    writeBytes(platform::joinPath(gResources, messageFileName(1)), input);
    gLanguage = 1;
    // The texts of the language shown before: a file that cannot be read must leave them all.
    for (int n = 1; n <= messages::_lastMessage; ++n) gMessages[n] = "shown " + std::to_string(n);
    // A copy of the whole table, taken after the marker texts are in place, to compare with after
    // a refusal.
    const auto shown = gMessages;
    if (!loadBundleGameMessages()) {
        for (int n = 0; n <= messages::_lastMessage; ++n)
            check(gMessages[n].view() == shown[n].view(), "a refused message file changed message " + std::to_string(n));
        return Verdict::refused;
    }
    // The test holds only for valid input, as broken characters in the file may rightly appear in
    // the messages. With valid input, a broken one means that a text was shortened between the
    // bytes of a character, such as between the two bytes of "é".
    if (platform::isValidUtf8(input))
        for (int n = 0; n <= messages::_lastMessage; ++n)
            check(platform::isValidUtf8(messageText(n)), "message " + std::to_string(n) + " is cut inside a character");
    return Verdict::accepted;
}

// ---- the board, the shell and speech ----

Verdict runBoardCoordinates(const std::string& input, long)
{
    startAfresh();
    writeBytes(boardResourcePath("mediumBoardCoordinates.txt"), input);
    // The argument 1 has to select the medium board, the file written just above.
    loadBundleBoardCoordinates(1);
    if (platform::isValidUtf8(input))
        check(platform::isValidUtf8(gBoardInfoName.view()) && platform::isValidUtf8(gBoardInfoAuthor.view()),
              "the board's name or author is cut inside a character");
    return Verdict::accepted;
}

// The board window stays open from one input to the next, as the program's does while boards are dropped.
void openBoardWindowOnce()
{
    // No fresh start happens between the inputs of this reader: the board from the last accepted
    // input is still on show when the next one comes.
    static bool open = false;
    if (open) return;
    open = true;
    startAfresh();
    gLanguage = 1;
    installBoardWindowServices();
    installDiceDrawingServices();
    // Fixed answers for what the board window asks of the rest of the program, so that it can draw
    // without a game being played.
    boardhooks::hooks().checkEndOfMove = [](int) { return 0; };
    boardhooks::hooks().cubePictureIndex = [] { return 8; };
    boardhooks::hooks().confirmMovePending = [] { return false; };
    boardhooks::hooks().appActive = [] { return true; };
    gPlayers[0].direction = 0;
    gPlayers[1].direction = 1;
    gPreferredDefaultBoard = 2;
    gBoardKind = 1;
    // Startup is flagged only around this first load of a built-in board. The later loads are made
    // as drops of a board file.
    gStartingUp = kTrue;
    loadBoardGraphics();
    gStartingUp = kFalse;
}

Verdict runBoardFolder(const std::string& input, long index)
{
    openBoardWindowOnce();
    // Puts the men back for each input, since openBoardWindowOnce makes its fresh start only the
    // first time.
    setupStartPosition();
    writeBytes(platform::joinPath(gBoardFolder, "2000.txt"), input);
    // One input in eight also has a damaged picture: cut short, with flipped bits, or gone.
    struct Damage {
        // An empty path means that no picture was touched. Otherwise the destructor writes the
        // kept bytes back on every way out of the function, a thrown fault included, so that one
        // input's damage does not reach the next.
        std::string path, kept;
        ~Damage()
        {
            if (!path.empty()) writeBytes(path, kept);
        }
    } damage;
    // Indexes 7, 15, 23 and so on.
    if (index % 8 == 7) {
        const char* const pictures[] = {"3000", "3001", "3100", "3101", "3102", "3202", "3400", "3401", "3500", "3502", "3900"};
        // Seeded with the index alone, so the same index always damages the same picture in the
        // same way.
        std::mt19937 rng(static_cast<unsigned>(index));
        damage.path = platform::joinPath(gBoardFolder, std::string(pictures[rng() % std::size(pictures)]) + ".png");
        damage.kept = readBytes(damage.path);
        std::string bytes = damage.kept;
        switch (rng() % 3) {
        // The new length lies between 0 and the full size, so this case can also leave the picture
        // whole or empty.
        case 0: bytes.resize(rng() % (bytes.size() + 1)); break;
        case 1:
            // Up to 16 single bits are flipped. The places are drawn independently, so two flips
            // may hit the same bit and cancel out.
            for (int k = 0; k < 16 && !bytes.empty(); ++k) bytes[rng() % bytes.size()] ^= static_cast<char>(1 << (rng() % 8));
            break;
        default: bytes.clear(); break;
        }
        // No bytes means that the file is removed, not left empty. This also covers a cut to
        // length 0 above.
        if (bytes.empty()) fs::remove(damage.path);
        else writeBytes(damage.path, bytes);
    }
    const std::string shownName = gBoardName.str();
    const std::int16_t shownKind = gBoardKind;
    // Kept only to compare addresses. It must not be read through after the load, which may have
    // released that board.
    const platform::Offscreen* shownBoard = gBoardGWorld.get();
    // From here to the flag the settings are those of a dropped board folder: name, place and kind
    // are set before the load, and the flag is up only while it runs.
    gBoardName = "Fuzz Board";
    gBoardFileUrl = gBoardFolder;
    gBoardKind = boards::_boardKindFile;
    gFileDropped = kTrue;
    const bool loaded = loadBoardGraphics();
    gFileDropped = kFalse;
    if (!loaded) {
        // Refused: the board on show stays, as the drop handler's caller leaves the name to put back.
        check(gBoardGWorld.get() == shownBoard, "a refused board folder changed the board shown");
        // Puts back the name and kind of the board still shown, so that the next input remembers
        // the right ones.
        gBoardName = shownName;
        gBoardKind = shownKind;
        return Verdict::refused;
    }
    // The result of the load alone does not tell which board is now shown. The name does, since
    // falling back to a built-in board would change it.
    check(gBoardName.view() == "Fuzz Board", "a board folder that passed the check was swapped for a built-in board");
    return Verdict::accepted;
}

Verdict runMenus(const std::string& input, long)
{
    startAfresh();
    writeBytes(platform::menuResourcePath("MenuBarEnglish"), input);
    platform::MenuResource resource;
    std::string error;
    const bool ok = platform::loadMenuResource("MenuBarEnglish", resource, error);
    // A refusal must bring an error text with it; an accepted file may leave it empty.
    check(ok || !error.empty(), "a menu file refused without a reason");
    return ok ? Verdict::accepted : Verdict::refused;
}

Verdict runPhraseSets(const std::string& input, long)
{
    startAfresh();
    const std::string name(phraseSetName(phrase::_rollSet));
    writeBytes(platform::joinPath(gResources, name + ".txt"), input);
    // A set read before: a file that cannot be read must leave it.
    PhraseSetRec set;
    // Entries are numbered from 1. Each gets its own marker, so a single changed entry can be
    // named.
    for (int n = 1; n <= phrase::_maxEntries; ++n) {
        set.entries[n].command = "Kept";
        set.entries[n].phrase = "kept " + std::to_string(n);
    }
    const std::int16_t count = readPhraseSetFile(name, set);
    check(count >= 0 && count <= phrase::_maxEntries, "a phrase set of " + std::to_string(count) + " entries");
    // Entry 1 still holding both its markers is taken as the sign of a refusal. Then the other
    // entries must be untouched as well, since a half-read set must not mix with the old one.
    if (set.entries[1].command.view() == "Kept" && set.entries[1].phrase.view() == "kept 1") {
        for (int n = 1; n <= phrase::_maxEntries; ++n)
            check(set.entries[n].phrase.view() == "kept " + std::to_string(n), "a refused phrase set changed entry " + std::to_string(n));
        return Verdict::refused;
    }
    return Verdict::accepted;
}

Verdict runHelpTitles(const std::string& input, long)
{
    startAfresh();
    writeBytes(platform::joinPath(gResources, "Help Titles.txt"), input);
    // The titles read before: a file that cannot be read must leave them all.
    for (int topic = 0; topic <= help::_lastTopic; ++topic)
        for (int language = 0; language <= help::_lastTitledLanguage; ++language)
            gHelpTitles[topic][language] = "kept " + std::to_string(topic) + "/" + std::to_string(language);
    // A copy of all topics in all languages, so that a refusal after some titles were already read
    // is noticed too.
    const auto kept = gHelpTitles;
    if (!loadHelpTitles()) {
        for (int topic = 0; topic <= help::_lastTopic; ++topic)
            for (int language = 0; language <= help::_lastTitledLanguage; ++language)
                check(gHelpTitles[topic][language].view() == kept[topic][language].view(), "a refused help-titles file changed a title");
        return Verdict::refused;
    }
    // As with the messages, only valid input lets a broken character be blamed on shortening.
    if (platform::isValidUtf8(input))
        for (int topic = 0; topic <= help::_lastTopic; ++topic)
            for (int language = 0; language <= help::_lastTitledLanguage; ++language)
                check(platform::isValidUtf8(gHelpTitles[topic][language].view()), "a help title is cut inside a character");
    return Verdict::accepted;
}

Verdict runUpdateNote(const std::string& input, long)
{
    startAfresh();
    // The version the program takes itself to be. The seeds offer newer ones such as 9.0.0, and
    // one seed holds exactly 8.9.9, the case of equal versions.
    gVersionText = "8.9.9";
    const bool found = parseVersionsText(input);
    if (platform::isValidUtf8(input))
        check(platform::isValidUtf8(gLatestVersionText.view()) && platform::isValidUtf8(gLatestVersionNote.view()),
              "the newer version or its note is cut inside a character");
    // Finding no newer version is an ordinary outcome and is counted as refused.
    return found ? Verdict::accepted : Verdict::refused;
}

// ---- the seeds, made by the program's own writers ----

std::vector<std::pair<std::string, std::string>> preferenceSeeds()
{
    std::vector<std::pair<std::string, std::string>> seeds;
    startAfresh();
    seeds.emplace_back("defaults", preferencesText());
    gLanguage = 3;
    gGamesStarted = 1234;
    // The comma, the spaces and the accented letters further down try the characters that a
    // key-value line could confuse or cut.
    gBoardName = "Marble, Green";
    gBoardFilePath = "/home/ann/Boards/Marble, Green";
    gRules.skillLevel = 2;
    gRules.beaversAllowed = kTrue;
    gMoving.pieceSpeed = 20;
    gSoundSpeech.speech = kFalse;
    // Goes with speech being off: checkSettingsState faults spoken move errors without speech.
    gSoundSpeech.speakMoveErrors = kFalse;
    gSoundSpeech.voiceName = "Zoë";
    gPlayers[0].name = "Ünal";
    gPlayers[1].name = "Tavrenix";
    gSavedWindowRect = {60, 100, 700, 900};
    gDrawerOpen = kTrue;
    gLastShownDate = "03/14/24";
    gPlayType = play::_matchPlay;
    seeds.emplace_back("changed", preferencesText());
    // Fast play on holds speech off while the file keeps the user's speech and spoken move errors.
    startAfresh();
    turnFastPlayOn();
    seeds.emplace_back("fast play", preferencesText());
    return seeds;
}

// Each value tells its counter and side: with base 3, counter 2 of side 1 gets 3 + 20 + 1 = 24.
// Swapped or shifted counters are thus easy to see in the file.
void fillCounters(StatsRec& set, int base)
{
    for (int k = 0; k < stats::_counterCount; ++k)
        for (int side = 0; side <= 1; ++side) (*statCounter(set, k))[side] = base + 10 * k + side;
}

std::vector<std::pair<std::string, std::string>> sessionSeeds()
{
    std::vector<std::pair<std::string, std::string>> seeds;
    for (std::uint8_t kind = 1; kind <= 3; ++kind) {
        startAfresh();
        gPlayType = kind;
        gMatchLength = 7;
        gCrawfordRule = kTrue;
        // Only the seed of kind 2 has the Crawford game on, while all three carry the match length
        // and the rule.
        gCrawfordGame = kind == 2 ? kTrue : kFalse;
        gSessionStats.header = 1;
        fillCounters(gSessionStats, 3);
        seeds.emplace_back(sessionInfoFileName(kind), sessionInfoText());
    }
    return seeds;
}

std::vector<std::pair<std::string, std::string>> runningSeeds()
{
    std::vector<std::pair<std::string, std::string>> seeds;
    startAfresh();
    seeds.emplace_back("zero", runningStatsText());
    fillCounters(gRunningStats, 100);
    // The largest signed 32-bit value, so that changing or adding a digit goes past the range. It
    // replaces what fillCounters wrote and has to come after it.
    gRunningStats.pointsWon[1] = std::numeric_limits<std::int32_t>::max();
    gAggressiveGames[0] = 12;
    gAggressiveGames[1] = 3;
    seeds.emplace_back("counted", runningStatsText());
    return seeds;
}

std::vector<std::pair<std::string, std::string>> savedGameSeeds()
{
    std::vector<std::pair<std::string, std::string>> seeds;
    // Takes the game as it stands at the moment of the call, so each position must be complete
    // before it is saved.
    auto save = [&seeds](const char* name, const std::string& comment) {
        seeds.emplace_back(name, savedGameText(savedGameFromGame(comment)));
    };
    startAfresh();
    bgtest::newGameAtStart();
    save("start", "");
    bgtest::rollShowing(5, 2);
    // The man from 13 to 8 uses the 5; the 2 is still open in the saved turn.
    bgtest::playOneMan(13, 8, 0);
    save("mid-turn", "Five-two, the first man played");
    startAfresh();
    bgtest::newGameAtStart();
    // Positive men belong to side 0 and negative ones to side 1, with their bars at 25 and 0. Both
    // sides add up to 15: 2 + 5 + 3 + 5 and 1 + 5 + 3 + 5 + 1.
    bgtest::setSignedPosition({{25, 2}, {13, 5}, {8, 3}, {6, 5}, {0, -1}, {12, -5}, {17, -3}, {19, -5}, {3, -1}});
    bgtest::rollShowing(4, 4);
    gCube.value = 4;
    gCube.owner = 1;
    gSessionStats.pointsWon[0] = 3;
    gSessionStats.pointsWon[1] = 5;
    save("men on the bar", "Ünal's doubles");
    startAfresh();
    bgtest::newGameAtStart();
    bgtest::setSignedPosition({{6, 3}, {5, 2}, {1, 1}, {19, -4}, {24, -2}});
    bgtest::rollShowing(6, 3);
    // Place 26 takes the borne-off men of side 0: the 6 is used from point 6 and the 3 is left to
    // play.
    bgtest::playOneMan(6, 26, 0);
    save("bearing off", "");
    return seeds;
}

std::vector<std::pair<std::string, std::string>> diceRollsSeeds()
{
    std::vector<std::pair<std::string, std::string>> seeds;
    startAfresh();
    seeds.emplace_back("zero", diceRollsFileText());
    // Each count shows its place in the table: side 1 with dice 3 and 5 gets 1000 + 30 + 5 = 1035.
    for (int side = 0; side <= 1; ++side)
        for (int a = 1; a <= 6; ++a)
            for (int b = 1; b <= 6; ++b) gDiceRollCounts[side][a][b] = side * 1000 + a * 10 + b;
    // A count that is valid by itself but overflows a 32-bit total as soon as another count is
    // added, which is what checkCountTable looks for in the report.
    gDiceRollCounts[1][6][6] = std::numeric_limits<std::int32_t>::max();
    seeds.emplace_back("counted", diceRollsFileText());
    return seeds;
}

std::vector<std::pair<std::string, std::string>> randomDiceSeeds()
{
    startAfresh();
    // A fixed seed gives the same rolls in every run. Otherwise the mutated inputs of this reader
    // could not be repeated from --seed.
    platform::seedRandom(7);
    makeRandomDiceRollsFile();
    return {{"rolls", randomDiceRollsText()}};
}

// Seeds taken from the bundle: our own files, as the program reads them.
std::function<std::vector<std::pair<std::string, std::string>>()> bundleSeeds(std::vector<std::string> files)
{
    // The list of files is copied into the function, but the real bundle folder is looked up only
    // when it is called. The reader table can therefore be built before prepareScratch has set
    // that folder, as it is for --list.
    return [files] {
        std::vector<std::pair<std::string, std::string>> seeds;
        for (const std::string& file : files)
            seeds.emplace_back(fs::path(file).filename().string(), readBytes(platform::joinPath(gRealResources, file)));
        return seeds;
    };
}

std::vector<std::pair<std::string, std::string>> updateNoteSeeds()
{
    // The last entry has characters of two, three and four bytes, so a text can be cut inside each
    // length. Its literal is split before the 9 because a hex escape takes in every hex digit that
    // follows, and the 9 would become part of it.
    return {{"entry", "RavUZ 9.0.0XXNew boards and faster rollouts.X"},
            {"among others", "Other 1.2XXnotesXRavUZ=8.9.9XLast 3.0X"},
            {"no note", "RavUZ 9.1X"},
            {"words of every length", "RavUZ\xc3\xa9" "9.0.0.1\xe2\x82\xac" "XXNeue Bretter f\xc3\xbcr \xc3\x9cnal \xf0\x9f\x8e\xb2X"}};
}

const std::vector<Reader>& readers()
{
    // Each row gives the name, the CI budget, the size of the huge input, the seeds and the run.
    // Sizes are shifted to mebibytes: 6u << 20 is 6291456 bytes. The two saved-game readers share
    // their seeds, and the row order is the order of running and listing.
    static const std::vector<Reader> all = {
        {"preferences", 2000, 6u << 20, preferenceSeeds, runPreferences},
        {"session-info", 2000, 6u << 20, sessionSeeds, runSessionInfo},
        {"running-stats", 2000, 6u << 20, runningSeeds, runRunningStats},
        {"saved-game-parser", 4000, 1u << 20, savedGameSeeds, runSavedGameParser},
        {"saved-game-load", 1500, 1u << 20, savedGameSeeds, runSavedGameLoad},
        {"messages", 1500, 2u << 20, bundleSeeds({"English Game Messages.txt"}), runMessages},
        {"dice-rolls", 2000, 2u << 20, diceRollsSeeds, runDiceRolls},
        {"random-dice-rolls", 1000, 2u << 20, randomDiceSeeds, runRandomDiceRolls},
        {"board-coordinates", 2000, 2u << 20, bundleSeeds({"boards/mediumBoardCoordinates.txt",
                                                           "boards/smallBoardCoordinates.txt"}),
         runBoardCoordinates},
        {"board-folder", 150, 1u << 20, bundleSeeds({"boards/mediumBoardCoordinates.txt"}), runBoardFolder},
        {"menus", 2000, 2u << 20, bundleSeeds({"menus/MenuBarEnglish.txt"}), runMenus},
        {"phrase-sets", 2000, 1u << 20, bundleSeeds({"English SR Roll Set.txt", "English SR Move Set.txt",
                                                     "English SR Common 2 Set.txt"}),
         runPhraseSets},
        {"help-titles", 2000, 1u << 20, bundleSeeds({"Help Titles.txt"}), runHelpTitles},
        {"update-note", 4000, 1u << 20, updateNoteSeeds, runUpdateNote},
    };
    return all;
}

// ---- running ----

struct Options {
    std::string reader = "all";
    // Zero is a valid choice and runs the seeds alone.
    long inputs = -1;   // -1: the reader's CI budget, `times` over
    long times = 1;
    // Mixed with each reader's name in runReader, so the readers do not share one random sequence.
    std::uint64_t seed = 1;
    std::string corpus;
    std::string failures = "fuzz-failures";
    std::string makeCorpus;
    bool list = false;
};

std::vector<std::string> corpusFiles(const Options& options, const Reader& reader)
{
    std::vector<std::string> files;
    if (options.corpus.empty()) return files;
    const fs::path folder = fs::path(options.corpus) / reader.name;
    // A reader without a corpus folder is no error: the error code stops the iterator from
    // throwing, the list stays empty, and runReader makes the seeds itself.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    // The order in which a folder lists its files is not fixed. Sorting keeps the input numbers
    // and the mutator's choices the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// The input being run, kept where a dying process can still write it out: a sanitizer's report, a crash
// signal and the alarm of an input that never ends all leave it in the failures folder.
const std::string* gCurrentInput = nullptr;
// Filled before the input runs, because a signal handler must not allocate memory to build a path.
char gCurrentPath[4096] = {};

// Called from a signal handler or as the sanitizer's death callback, when the heap may be damaged
// or locked. It therefore uses only plain system calls and memory already in place, with no
// streams or new strings.
void keepCurrentInput()
{
    // Outside an input there is nothing to keep: runOne clears the pointer as soon as the reader
    // has returned.
    if (gCurrentInput == nullptr || gCurrentPath[0] == '\0') return;
    const int fd = ::open(gCurrentPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    std::size_t done = 0;
    // One write may take only part of the bytes, so it goes on from where the last one stopped and
    // gives up on an error.
    while (done < gCurrentInput->size()) {
        const ssize_t n = ::write(fd, gCurrentInput->data() + done, gCurrentInput->size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    const char note[] = "bg_fuzz: the input that ended the run is kept in ";
    // The length leaves out the closing zero byte. The result is stored only to satisfy the
    // compiler, as nothing could be done about a failure here.
    [[maybe_unused]] ssize_t w = ::write(2, note, sizeof note - 1);
    w = ::write(2, gCurrentPath, std::strlen(gCurrentPath));
    w = ::write(2, "\n", 1);
}

void onFatalSignal(int signal)
{
    // Comes first, while the process still exists. After that the default action is put back and
    // the signal raised again, so the process ends as it would have without a handler. The alarm
    // is passed on as SIGABRT, whose own handler keeps the input once more.
    keepCurrentInput();
    if (signal == SIGALRM) {
        const char note[] = "bg_fuzz: an input ran for more than two minutes\n";
        [[maybe_unused]] ssize_t w = ::write(2, note, sizeof note - 1);
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal == SIGALRM ? SIGABRT : signal);
}

void installDeathHandlers()
{
    // The weak symbol is null in a build without the address sanitizer, and calling it then would
    // crash.
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(keepCurrentInput);
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGALRM}) ::signal(signal, onFatalSignal);
}

// Counts the calling thread only; work done in other threads does not show in it.
double cpuSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One input: false when a check failed, with the input kept in the failures folder.
bool runOne(const Options& options, const Reader& reader, const std::string& input, long index,
            const std::string& recipe, std::map<Verdict, long>& verdicts)
{
    // The name holds the reader and the input's number, such as messages-17. A later run with the
    // same folder writes over the file of the same number.
    const std::string kept = platform::joinPath(options.failures, reader.name + "-" + std::to_string(index));
    std::snprintf(gCurrentPath, sizeof gCurrentPath, "%s", kept.c_str());
    gCurrentInput = &input;
    ::alarm(120);
    std::string fault;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds();
    try {
        // The reader runs before the count goes up, so an input that throws is counted neither as
        // accepted nor as refused. One that is only too slow has both a verdict and a fault.
        ++verdicts[reader.run(input, index)];
    } catch (const platform::RangeAlertError& alert) {
        // Kept apart from the other exceptions so that the report tells a bad index from a failed
        // check.
        fault = std::string("bounds alert: ") + alert.what();
    } catch (const std::exception& e) {
        fault = e.what();
    }
    // The processor time the input took: a busy machine slows the clock on the wall, not this.
    const double cpu = cpuSeconds() - cpuStart;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::alarm(0);
    // The input belongs to the caller, so the pointer must not outlive this run. The alarm is
    // already off at this point.
    gCurrentInput = nullptr;
    // The time limits apply only when nothing else failed, so they never replace the first cause.
    // With 0.4 s of processor time and 12 s in all an input passes; one that merely waits is
    // caught by the 30 s limit.
    if (fault.empty() && (cpu > 1.0 || wall > 30.0))
        fault = "took " + std::to_string(cpu) + " s of processor time, " + std::to_string(wall) + " s in all";
    if (fault.empty()) return true;
    writeBytes(kept, input);
    std::cout << "FAULT " << reader.name << " input " << index << " (" << recipe << "): " << fault
              << "\n  kept in " << kept << "\n";
    return false;
}

int runReader(const Options& options, const Reader& reader)
{
    std::vector<std::string> seeds;
    std::vector<std::string> names;
    for (const std::string& file : corpusFiles(options, reader)) {
        seeds.push_back(readBytes(file));
        names.push_back(fs::path(file).filename().string());
    }
    // Files of the corpus replace the made seeds and are not added to them.
    if (seeds.empty())
        for (auto& [name, bytes] : reader.makeSeeds()) {
            seeds.push_back(bytes);
            names.push_back(name);
        }
    std::map<Verdict, long> verdicts;
    long faults = 0;
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t k = 0; k < seeds.size(); ++k)
        if (!runOne(options, reader, seeds[k], static_cast<long>(k), "corpus " + names[k], verdicts)) ++faults;
    const long inputs = options.inputs >= 0 ? options.inputs : reader.ciInputs * options.times;
    std::uint64_t seed = options.seed;
    // The name is folded into the seed, with overflow simply wrapping round. A reader run alone
    // therefore gets the same inputs as in a run of all readers with the same --seed and corpus.
    for (char c : reader.name) seed = seed * 131 + static_cast<unsigned char>(c);
    fuzz::Mutator mutator(seed, seeds, reader.hugeBytes);
    for (long n = 0; n < inputs; ++n) {
        // Must come before the recipe is asked for below, which tells how this latest input was
        // made.
        const std::string input = mutator.next();
        // Numbering goes on after the seeds: with 3 seeds the first mutated input is number 3, so
        // no two inputs of a reader share a failure file.
        if (!runOne(options, reader, input, static_cast<long>(seeds.size()) + n, mutator.recipe(), verdicts)) ++faults;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << reader.name << ": " << seeds.size() + static_cast<std::size_t>(inputs) << " inputs ("
              << seeds.size() << " of them the seeds as they stand), " << verdicts[Verdict::accepted] << " accepted, "
              << verdicts[Verdict::refused] << " refused, " << faults << " faults, " << seconds << " s\n";
    return faults == 0 ? 0 : 1;
}

int makeCorpus(const std::string& folder)
{
    for (const Reader& reader : readers()) {
        for (auto& [name, bytes] : reader.makeSeeds()) {
            // The seed names serve as file names with spaces and slashes replaced: "men on the
            // bar" becomes men-on-the-bar. The layout, one folder for each reader, is the one
            // corpusFiles looks for.
            std::string file = name;
            for (char& c : file)
                if (c == ' ' || c == '/') c = '-';
            writeBytes((fs::path(folder) / reader.name / file).string(), bytes);
        }
    }
    return 0;
}

Options parseOptions(int argc, char** argv)
{
    Options options;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        // Moves k on by reference, so the loop does not take the value for the next option. An
        // option at the end without its value throws, as std::stol and std::stoull do for text
        // that is no number, and main turns all of these into exit code 2.
        auto value = [&]() -> std::string {
            if (k + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
            return argv[++k];
        };
        if (arg == "--reader") options.reader = value();
        else if (arg == "--inputs") options.inputs = std::stol(value());
        else if (arg == "--times") options.times = std::stol(value());
        else if (arg == "--seed") options.seed = std::stoull(value());
        else if (arg == "--corpus") options.corpus = value();
        else if (arg == "--failures") options.failures = value();
        else if (arg == "--make-corpus") options.makeCorpus = value();
        else if (arg == "--list") options.list = true;
        else throw std::invalid_argument("unknown argument " + arg);
    }
    return options;
}

// A scratch home and a scratch bundle, with the pictures of a board file copied from the real bundle.
void prepareScratch()
{
    // Scratch files in memory where the system has a memory file system: the run then times the readers,
    // not a busy disk.
    std::error_code ec;
    // A TMPDIR set by the user is respected. This must happen before the scratch folders below are
    // made.
    if (std::getenv("TMPDIR") == nullptr && fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) {
        ::setenv("TMPDIR", "/dev/shm", 1);
        // A run that died left its scratch there: take away those of runs no longer alive.
        for (const auto& entry : fs::directory_iterator("/dev/shm", ec)) {
            const std::string name = entry.path().filename().string();
            const std::string prefix = "tavrenix-tests-";
            // The inner folder marks the scratch as one of this program's, so that folders of
            // other test programs with the same prefix are left alone.
            if (name.rfind(prefix, 0) != 0 || !fs::exists(entry.path() / "fuzz-resources", ec)) continue;
            // The process number follows the prefix; reading stops at the first character that is
            // no digit, and a name without a number gives 0.
            const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
            // Signal 0 sends nothing and only asks whether the process exists. ESRCH is required
            // because a live process of another user also makes the call fail, with a different
            // error. Number 0 is ruled out as it would mean our own process group.
            if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove_all(entry.path(), ec);
        }
    }
    bgtest::useScratchHome("fuzz");
    // Must be read before the environment variable below points the program at the scratch bundle,
    // or the real folder would be lost.
    gRealResources = platform::resourcesFolder();
    gResources = bgtest::makeScratchFolder("fuzz-resources");
    ::setenv("TAVRENIX_RESOURCES", gResources.c_str(), 1);
    gBoardFolder = bgtest::makeScratchFolder("fuzz-board/Fuzz Board");
    // Maps the number that a board file uses for each picture to its file in the bundle; the copy
    // is named by number, such as 3000.png. The 2000.txt beside them is missing here because
    // runBoardFolder writes it for each input.
    const std::pair<int, const char*> pictures[] = {
        {3000, "boardM.png"},         {3001, "rowNumberPictureCWM.png"}, {3003, "rowNumberPictureCCWM.png"},
        {3100, "DarkPieceM.png"},     {3101, "LightPieceM.png"},         {3102, "PieceMaskM.png"},
        {3200, "DarkTrayPieceM.png"}, {3201, "LightTrayPieceM.png"},     {3202, "TrayPieceMaskM.png"},
        {3400, "DoublingCubesM.png"}, {3401, "DoublingCubeMaskM.png"},   {3500, "DarkDiceM.png"},
        {3501, "LightDiceM.png"},     {3502, "DieMaskM.png"},            {3900, "MoveLightM.png"},
        {3901, "MoveLightMaskM.png"}};
    const fs::path from = fs::path(gRealResources) / "boards";
    for (const auto& [id, file] : pictures)
        fs::copy_file(from / file, fs::path(gBoardFolder) / (std::to_string(id) + ".png"),
                      fs::copy_options::overwrite_existing);
    // The built-in boards the board window starts with.
    fs::copy(from, fs::path(gResources) / "boards", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

} // namespace

int main(int argc, char** argv)
{
    // Comes before the QApplication below, which reads its environment when it is created.
    bgtest::setTestEnvironmentDefaults();
    Options options;
    try {
        // Parsing comes before any scratch folder is made, so a wrong argument or --list leaves
        // nothing behind.
        options = parseOptions(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "bg_fuzz: " << e.what() << "\n";
        return 2;
    }
    if (options.list) {
        for (const Reader& reader : readers()) std::cout << reader.name << "\n";
        return 0;
    }
    prepareScratch();
    installDeathHandlers();
    QApplication app(argc, argv);
    // Makes a bounds alert throw, so that runOne can catch it as a fault of that one input and the
    // run goes on.
    platform::setRangeAlertHandler(platform::throwingRangeAlertHandler);
    int result = 0;
    if (!options.makeCorpus.empty()) {
        result = makeCorpus(options.makeCorpus);
    } else {
        fs::create_directories(options.failures);
        bool found = false;
        for (const Reader& reader : readers()) {
            if (options.reader != "all" && options.reader != reader.name) continue;
            found = true;
            // A fault in one reader does not stop the others, and its 1 stays in the exit code.
            // The program ends with 0 for no faults, 1 for faults and 2 for wrong arguments or an
            // unknown reader.
            result |= runReader(options, reader);
        }
        if (!found) {
            std::cerr << "bg_fuzz: no reader " << options.reader << " (--list names them)\n";
            result = 2;
        }
    }
    return result;
}
