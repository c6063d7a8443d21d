/*
 * Carries the program from launch to its first game, then runs the event loop. runStartup loads
 * settings, menus, game data and the board, shows the window behind the splash, and passes control
 * to checkForName, which either opens the name dialog or goes on to finishStartup; that shows a
 * version notice or calls startFirstGame. gStartingUp stays set from the start of runStartup until
 * finishStartup. installShellServices provides the hooks these steps use, so it belongs before
 * runStartup. Many steps are optional hooks, some with a plain replacement here for when the hook
 * is empty.
 */
#include "shell/Startup.h"
#include "shell/FullScreen.h"

#include <random>
#include <string>

#include "analysis/PipCount.h"
#include "board/BoardCoordinates.h"
#include "board/BoardGeometry.h"
#include "board/DiceDrawing.h"
#include "board/BoardImages.h"
#include "board/BoardLoading.h"
#include "board/BoardWindowServices.h"
#include "board/BoardImageSet.h"
#include "engine/EngineTables.h"
#include "engine/EvaluationFactors.h"
#include "engine/OpeningBook.h"
#include "files/FileServices.h"
#include "files/Preferences.h"
#include "files/SavedGame.h"
#include "files/SessionFiles.h"
#include "flow/FlowRecords.h"
#include "model/Dice.h"
#include "model/DiceOnBoard.h"
#include "model/DiceTable.h"
#include "model/GameState.h"
#include "model/MatchPlay.h"
#include "model/MatchState.h"
#include "model/MessageTable.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/PrivateEvents.h"
#include "platform/core/Random.h"
#include "platform/gui/ApplicationLoop.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/EventPump.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Mouse.h"
#include "platform/gui/Pause.h"
#include "platform/gui/SystemUtilities.h"
#include "shell/UpdateCheck.h"
#include "platform/gui/WindowPicture.h"
#include "platform/gui/Windows.h"
#include "shell/MenuCommands.h"
#include "shell/ApplicationEvents.h"
#include "shell/BoardWindowEvents.h"
#include "shell/PrivateCommands.h"
#include "shell/ShellHooks.h"
#include "shell/ShellRecords.h"
#include "shell/FlowConnection.h"
#include "shell/MenuBar.h"
#include "shell/SpeechConnection.h"
#include "shell/ToolsConnection.h"
#include "shell/StatusLine.h"

// startFirstGame sets this when it asks for match play, and finishStartup then leaves the version
// notice out.
Flag gSkipVersionNotice = kFalse;
// Once set, finishStartup starts no game, so the notice and the first game do not come up
// together.
Flag gVersionNoticeShown = kFalse;
Flag gFirstGameStarted = kFalse;
// Maps language menu items to language numbers: initSettingsAndMenus maps items 1 to 6 to
// themselves and 7 to 10 to 0.
platform::BoundedArray<std::int16_t, 1, 10> gLanguageItemMap;

namespace {

constexpr int kWelcomeMessage = 1;
constexpr int kGreetingMessage = 109;
constexpr int kGameLoadedMessage = 142;
constexpr int kNewerVersionMessage = 229;
constexpr int kUpdateCheckDays = 90;
constexpr int kMatchPlay = 2;
constexpr int kSingleGame = 1;
constexpr std::size_t kLongestGreetedName = 31;
// Height added to the window below the board picture. The controls start 9 pixels into it and are
// 22 high, which leaves 8 pixels beneath them.
constexpr int kControlStripHeight = 39;

void giveEmptyNamesTheirDefaults()
{
    for (int side = 0; side <= 1; ++side)
        if (gPlayers[side].name.empty()) gPlayers[side].name = gDefaultPlayerNames[side].view();
}

// Reads at most count digits starting at from. A start past the end gives 0, and so does one
// character that is not a digit, even after good digits; a text that ends early gives the digits
// it has.
std::int16_t numberAt(std::string_view text, std::size_t from, std::size_t count)
{
    if (from >= text.size()) return 0;
    int value = 0;
    for (std::size_t k = from; k < text.size() && k < from + count; ++k) {
        const char c = text[k];
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return static_cast<std::int16_t>(value);
}

// The board load of start-up when the menus' board command is not there to do it: the built-in boards.
void loadStartupBoardWithoutMenus()
{
    // A kind that is not built in cannot be loaded this way, so it is replaced by the preferred
    // built-in board.
    if (gBoardKind != boards::_boardKindBuiltInMedium && gBoardKind != boards::_boardKindBuiltInSmall)
        gBoardKind = gPreferredDefaultBoard == 1 ? boards::_boardKindBuiltInMedium : boards::_boardKindBuiltInSmall;
    if (!loadBoardGraphics()) platform::devLog("the built-in board could not be loaded");
    setStatusTextSize();
}

void loadStartupBoard()
{
    // A board description's name (an ".xml" file) in the preferences is no preference: nothing reads
    // such a file, so the preferred built-in board is loaded without a word. An empty name names no
    // board file either.
    const std::string_view preferred = gPrefsBoardName.view();
    const bool description = preferred.size() >= 4 && preferred.substr(preferred.size() - 4) == ".xml";
    // An empty name is normal for the built-in boards; only a kind that needs a file is turned
    // back to a built-in one.
    const bool noFileNamed = preferred.empty() && gBoardKind != boards::_boardKindBuiltInMedium &&
                             gBoardKind != boards::_boardKindBuiltInSmall;
    if (description || noFileNamed) {
        gBoardKind = gPreferredDefaultBoard == 1 ? boards::_boardKindBuiltInMedium : boards::_boardKindBuiltInSmall;
        gBoardName.clear();
    }
    if (gBoardKind == boards::_boardKindBuiltInMedium) gPieceShadows = -1;
    // The load command takes a menu item, not a board kind: 4 for the medium built-in board, 5 for
    // the small one, and 3 for a board from a file.
    const int item = gBoardKind == boards::_boardKindBuiltInMedium  ? 4
                     : gBoardKind == boards::_boardKindBuiltInSmall ? 5
                                                                    : 3;
    if (shell::upper().handleLoadNewBoard)
        shell::upper().handleLoadNewBoard(item, 0);
    else
        loadStartupBoardWithoutMenus();
}

void drawBoardWindow()
{
    if (shell::upper().drawBoard) {
        shell::upper().drawBoard();
        return;
    }
    if (!platform::windowExists(windows::_boardWindow)) return;
    // The window gets a function instead of an image, so each call fetches whatever gBoardGWorld
    // holds at that moment.
    platform::setWindowPicture(windows::_boardWindow, [] { return gBoardGWorld.get(); });
    platform::flushWindowRect(windows::_boardWindow);
}

// Counts characters, not bytes, by skipping UTF-8 continuation bytes, whose top two bits are 10.
// "José" takes 5 bytes and counts as 4.
std::size_t utf8Length(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

std::int64_t wholeSecondsNow() { return platform::elapsedMilliseconds() / 1000; }

// Waits until the splash has had its time or the mouse is pressed. The clock gives whole seconds,
// so with a stamp of 10 the limit of 12.5 is passed when it reads 13; the real wait is therefore
// between two and three seconds.
void waitForSplashTime(std::int64_t stamp)
{
    bool mousePressed = false;
    // A monotonic clock: a start just before midnight waits as long as any other.
    while (stamp + 2.5 > static_cast<double>(wholeSecondsNow()) && !mousePressed) {
        // The press only ends the wait: it is taken in here and reaches no window.
        if (platform::mousePressedMeanwhile()) mousePressed = true;
        if (!mousePressed) platform::pauseSeconds(0.02);
    }
}

} // namespace

// Turns a month/day/year date into a rough day number for comparing dates. Day and year are read
// at fixed places, so all parts need two digits: "03/15/24" gives 24 * 365 + 3 * 31 + 15 = 8868.
// Every month counts as 31 days, so differences are approximate. A date without a slash has month
// 0, and an empty one gives 0.
int dayCountOf(std::string_view date)
{
    const std::size_t slash = date.find('/');
    const std::int16_t month = slash == std::string_view::npos ? 0 : numberAt(date, 0, slash);
    const std::int16_t day = numberAt(date, 3, 2);
    const std::int16_t year = numberAt(date, 6, 2);
    return year * 365 + month * 31 + day;
}

// Brings recognition up in three steps: available, opened, switched on. The last two answer 0 for
// success. A failure at the first or last step also clears the user's setting, while a failed
// opening closes the recognizer and leaves the setting as it was.
void startSpeechRecognition()
{
    shell::UpperHooks& up = shell::upper();
    if (!isSet(gSoundSpeech.speechRecognition)) return;
    if (!shell::ask(up.isSpeechRecognitionAvailable, false)) {
        gSoundSpeech.speechRecognition = kFalse;
        return;
    }
    if (shell::ask(up.openSpeechRecognizer, -1) != 0) {
        shell::call(up.closeSpeechRecognition);
        platform::devLog("SR shutdown");
        return;
    }
    if (shell::ask(up.speechRecognitionOn, -1) != 0) {
        platform::devLog("SR shutdown");
        gSoundSpeech.speechRecognition = kFalse;
        shell::call(up.closeSpeechRecognition);
        return;
    }
    platform::devLog("SR Activated");
}

// A check is due unless the user has switched the notice off, and even then once more than 90 days
// have passed since the last one shown.
bool updateCheckDue(std::string_view today)
{
    // Both halves are evaluated, as the notice's date test always runs.
    const bool daysPassed = daysPassedSince(today, kUpdateCheckDays) != 0;
    return !isSet(gDontShowNewerVersion) || daysPassed;
}

// Answers -1 for yes and 0 for no, so callers test against 0. The comparison is strict: with days
// at 90, a difference of 90 is still no and 91 is yes.
int daysPassedSince(std::string_view today, int days)
{
    return dayCountOf(today) - dayCountOf(gLastShownDate.view()) > days ? -1 : 0;
}

int daysPassedSinceLastShown(int days) { return daysPassedSince(platform::todayText(), days); }

void checkForNewerVersionAtStartup()
{
    shell::UpperHooks& up = shell::upper();
    if (!updateCheckDue(platform::todayText())) return;
    // The host is tried first, and the version is asked for only if it answers, so an unreachable
    // host ends the check here. A pingHost hook takes the place of the built-in test.
    const bool answers = up.pingHost ? up.pingHost(gUpdateHost.view(), 4) : updateHostAnswers(gUpdateHost.view(), 4);
    if (answers) shell::call(up.checkLatestVersion, -1);
}

// Loads settings, texts, players and menus. The order matters: defaults go in before the
// preferences so that stored values replace them, and the menu bar is built after both the
// preferences and the message texts are loaded.
void initSettingsAndMenus()
{
    gLanguage = 1;
    for (int item = 1; item <= 10; ++item) gLanguageItemMap[item] = static_cast<std::int16_t>(item <= 6 ? item : 0);
    gBoardName.clear();
    initConstantTables();
    setProgramConstants();
    setDefaultOptions();
    shell::call(shell::upper().readLanguageMenuFromNib);
    loadPreferences();
    loadMessagesAndDefaultNames();
    useToolkitLanguageOfInterface();
    setupPlayerInfo();
    readRunningStats();
    readSessionInfo();
    shell::call(shell::upper().buildMenuBar);
    shell::call(shell::upper().loadHelpTitles);
    // Has to follow the loading of the default names, or an empty player name would be filled with
    // nothing.
    giveEmptyNamesTheirDefaults();
    initEvaluationFactors();
    initSkillLevels();
}

// Sets up the position, dice, sounds and engine tables. It draws random dice, so the random
// generator must be seeded before this runs, as runStartup does.
void initGameData()
{
    setupStartPosition();
    // The start position is laid out for these directions; until a game starts (a match may wait for its
    // question first) the board and its pip counts show it so.
    gPlayers[0].direction = 0;
    gPlayers[1].direction = 1;
    doPipCount();
    fillDicePool();
    loadDiceRollsFile();
    giveEmptyNamesTheirDefaults();
    // Gives all four dice slots a value from 1 to 6, so each has a real face if it is drawn before
    // the first roll.
    for (int side = 0; side <= 1; ++side)
        for (int die = 0; die <= 1; ++die) gDiceSlots[side][die].value = static_cast<std::int16_t>(randomDie(6));
    services::showDiceSlots(false);
    // startFirstGame looks at this flag after loading a game, to tell one still waiting for its
    // opening roll from one under way.
    gGame.openingRollPending = kTrue;
    gGame.sideToMove = 0;
    gAppActive = -1;
    shell::call(shell::upper().markButtonShown, 13);
    shell::call(shell::upper().initSoundTable);
    shell::call(shell::upper().applySoundLevel);
    readEvaluationData();
    initOpeningMoves();
    initPersonalityFactors();
}

// Creates the board window only if loading the board has not already done so. Without a board size
// it takes 800 by 560, which with the control strip makes a window 599 high.
void ensureBoardWindow()
{
    if (platform::windowExists(windows::_boardWindow)) return;
    const int width = gBoardWidth > 0 ? gBoardWidth : 800;
    const int height = (gBoardHeight > 0 ? gBoardHeight : 560) + kControlStripHeight;
    platform::createWindow(windows::_boardWindow, platform::WindowClass::document, gProductName.view(),
                           QSize(width, height));
}

// Lays out the buttons and the status line in the strip below the board when no
// createBoardControls hook does it. It needs the board window and the message texts to exist
// already.
void createStartupBoardControls()
{
    const int window = windows::_boardWindow;
    const int width = gBoardWidth > 0 ? gBoardWidth : 800;
    const int top = (gBoardHeight > 0 ? gBoardHeight : 560) + 9;
    struct ButtonSpec {
        int id;
        int message;
        bool shown;
    };
    // Roll, Done, Suggestions, Pip Count, Help and Info, right to left from the window's right edge.
    const ButtonSpec buttons[] = {{3, 2, true}, {14, 155, false}, {10, 6, true}, {11, 8, true}, {9, 322, true},
                                  {13, 117, true}};
    int right = width - 8;
    for (const ButtonSpec& spec : buttons) {
        const std::string title(messageText(spec.message));
        const int buttonWidth = platform::textWidth(title, 0, 12) + 24;
        // right is where the next button ends. With right at 792, a button 50 wide moves it to 736
        // and sits from 742 to 792, leaving a gap of 6 before its neighbour. Button 14 starts
        // hidden and takes no room: it shares the left edge of button 3, which comes just before
        // it in the list.
        if (spec.id != 14) right -= buttonWidth + 6;
        const QRect rect(spec.id == 14 ? right + 6 : right + 6, top, buttonWidth, 22);
        // A control that already exists is kept, but its handler is still installed.
        if (!platform::controlExists(window, spec.id)) platform::createPushButton(window, spec.id, rect, title);
        installButtonHandler(window, spec.id);
        if (!spec.shown) platform::hideControl(window, spec.id);
    }
    // The status line takes the space left over, from 8 pixels in to where the last button's gap
    // begins.
    if (!platform::controlExists(window, statusline::_statusLineField)) {
        platform::TextStyle style;
        style.size = gStatusTextSize;
        platform::createEditField(window, statusline::_statusLineField, QRect(8, top, right - 8, 22),
                                  gStatusText.view(), false, style);
    }
}

// Runs the whole start-up in order and returns before the event loop begins. The name dialog or
// the version notice may still be open then, with the first game not yet started.
void runStartup()
{
    shell::UpperHooks& up = shell::upper();
    gStartingUp = kTrue;
    initSettingsAndMenus();
    if (isSet(gOptions.screenBlack)) {
        // The option is cleared before the toggle, so that toggling starts from off and ends in
        // full screen.
        gOptions.screenBlack = kFalse;
        shell::call(up.toggleFullScreen);
    }
    shell::call(up.showSplashScreen);
    shell::call(up.initSpeech);
    if (isSet(gSoundSpeech.speech))
        shell::call(up.speakString, std::string(messageText(kWelcomeMessage)) + " " + gProductName.str());
    shell::call(up.installMenuCallback);
    // Seeded before initGameData, which already fills the dice pool and rolls the dice slots.
    platform::seedRandom(std::random_device{}());
    initGameData();
    loadSmileyImages();

    // The board is loaded before the window is made, because the window and its controls take
    // their size from the board's.
    loadStartupBoard();
    ensureBoardWindow();
    shell::call(up.installDragHandlers);
    if (up.createBoardControls)
        up.createBoardControls();
    else
        createStartupBoardControls();

    // The menu bar was built before the board window existed; on Linux it sits in the window.
    restoreMainMenuBar();
    platform::selectWindow(windows::_boardWindow);
    // The backdrop went up before the board had a place.
    placeFullScreenHint();
    drawBoardWindow();
    platform::flushWindowRect(windows::_boardWindow);
    updateBoardWindowTitle();
    platform::setCurrentOutputWindow(windows::_boardWindow);
    if (platform::controlExists(windows::_boardWindow, statusline::_statusLineField))
        platform::showControl(windows::_boardWindow, statusline::_statusLineField);
    // The board came up after the splash; the splash stays in front of it until it closes.
    if (platform::windowExists(platform::windownum::mainSplash)) {
        platform::selectWindow(platform::windownum::mainSplash);
        platform::setCurrentOutputWindow(windows::_boardWindow);
    }

    const platform::Str255& name = gPlayers[0].name;
    // Greets the player by name only if it is not the default one and has at most 31 characters.
    // The plain welcome passes false for speaking, since the same words were already spoken above
    // if speech is on.
    if (name.view() != messageText(messages::_humanDefaultNameMessage) && utf8Length(name.view()) <= kLongestGreetedName)
        showStatusMessage(std::string(messageText(kGreetingMessage)) + " " + name.str(), true);
    else
        showStatusMessage(std::string(messageText(kWelcomeMessage)) + " " + gProductName.str(), false);

    shell::call(up.loadPhraseSets);
    // Taken before the update check, so time spent waiting for the host counts towards the
    // splash's time.
    const std::int64_t splashStamp = wholeSecondsNow();
    checkForNewerVersionAtStartup();
    waitForSplashTime(splashStamp);

    // The hook closes the splash if there is one; otherwise the window is closed here, if it was
    // ever opened.
    if (up.closeSplashScreen)
        up.closeSplashScreen();
    else if (platform::windowExists(platform::windownum::mainSplash))
        platform::closeWindow(platform::windownum::mainSplash);
    platform::setCurrentOutputWindow(windows::_boardWindow);
    drawBoardWindow();
    platform::flushWindowRect(windows::_boardWindow);

    shell::call(up.installRecognitionHandler);
    // Must come before checkForName, which asks whether recognition is active to decide about the
    // name dialog.
    startSpeechRecognition();
    platform::setCurrentOutputWindow(windows::_boardWindow);
    checkForName();
}

// Decides whether to ask for a name. With speech recognition active the question is skipped, and
// start-up finishes at once.
void checkForName()
{
    platform::devLog("in  checkForName");
    if (shell::ask(shell::upper().speechRecognitionActive, false)) {
        finishStartup();
        return;
    }
    // Only the untouched default name brings up the dialog. This path returns without
    // finishStartup, so gStartingUp stays set and no game starts until finishStartup is called.
    if (gPlayers[0].name.view() == messageText(messages::_humanDefaultNameMessage) && shell::upper().enterNameDialog) {
        shell::upper().enterNameDialog();
        return;
    }
    finishStartup();
}

// Ends the start-up phase, then either shows the newer-version notice or starts the first game.
void finishStartup()
{
    platform::devLog("in  finishStartup");
    gStartingUp = kFalse;
    // The notice needs all three: it is not being skipped, a check is due, and a newer version was
    // found. The due test is made afresh here, so a user who switched the notice off stays
    // undisturbed until the 90 days are over.
    if (!isSet(gSkipVersionNotice) && updateCheckDue(platform::todayText()) && isSet(gNewerVersionFound)) {
        gVersionNoticeShown = kTrue;
        shell::call(shell::upper().newerVersionDialog,
                    std::string(messageText(kNewerVersionMessage)) + " " + gLatestVersionText.str());
    }
    platform::devLog("in  finishStartup 2");
    // With the notice shown, the first game is not started from here; without it, a game begins
    // only if none has been started yet.
    if (!isSet(gVersionNoticeShown) && !isSet(gFirstGameStarted)) startFirstGame();
    platform::devLog("in  finishStartup 3");
}

// Chooses the first game: the saved one if the option asks for it, a match if that was the last
// kind of play, or else a new single game. A saved game that cannot be loaded falls back to a new
// game.
void startFirstGame()
{
    shell::UpperHooks& up = shell::upper();
    shell::call(up.useBoardLanguageModel);
    if (isSet(gOptions.loadGameOnStartup)) {
        if (isSet(loadGame("", kFalse))) {
            // The loaded game is the run's first: the next new game clears the status line as usual.
            gGameStartedThisRun = kTrue;
            // A game still waiting for its opening roll has nothing to resume, so only a game
            // under way gets the pause and the message.
            if (!isSet(gGame.openingRollPending)) {
                pauseSeconds(1.0);
                showStatusMessage(messageText(kGameLoadedMessage), true);
            }
            shell::call(up.enableMenus);
        } else {
            shell::call(up.startNewGame, true);
        }
    } else if (gPlayType == kMatchPlay) {
        gSkipVersionNotice = kTrue;
        // Posted as an event instead of opened here, so the match question comes up once events
        // are being delivered. The play type goes back to a single game until then.
        postPrivateEventKind(prvt::_openMatchPlay);
        gPlayType = kSingleGame;
    } else {
        shell::call(up.startNewGame, false);
    }
}

// Fills the service hooks. The parts' own installers run first, so the guarded entries below only
// fill what they left empty, while the unguarded ones replace what is there. Nothing here needs
// the board window; the hooks that use it test for it when they run, or just pass its number on.
void installShellServices()
{
    installFileServices();
    installBoardWindowServices();
    installDiceDrawingServices();
    installDiceServices();
    connectShellAndSpeech();
    connectShellAndFlow();
    connectShellAndTools();
    installShellMenuServices();
    services::Hooks& hooks = services::hooks();
    hooks.activeDialog = [] { return static_cast<int>(gActiveDialog); };
    hooks.setActiveDialog = [](int window) { gActiveDialog = static_cast<std::int16_t>(window); };
    hooks.showStatusMessage = [](std::string_view text, bool speak) { showStatusLine(text, speak); };
    hooks.showInformationMessage = [](std::string_view text) { informationModal(text); };
    hooks.pauseSeconds = [](double seconds) { platform::pauseSeconds(seconds); };
    if (!hooks.redrawBoard) hooks.redrawBoard = [] { drawBoardWindow(); };
    hooks.isModifierKeyDown = [](services::Modifier key) {
        switch (key) {
        case services::Modifier::command: return platform::isModifierKeyDown(8) != 0;
        case services::Modifier::shift: return platform::isModifierKeyDown(9) != 0;
        case services::Modifier::option: return platform::isModifierKeyDown(11) != 0;
        case services::Modifier::control: return platform::isModifierKeyDown(12) != 0;
        }
        // Reached only for a value outside the four cases, which counts as not pressed.
        return false;
    };
    if (!hooks.mainScreenHeight) hooks.mainScreenHeight = [] { return platform::mainScreenSize().height(); };
    if (!hooks.mainScreenWidth) hooks.mainScreenWidth = [] { return platform::mainScreenSize().width(); };
    if (!hooks.useBoardWindowForOutput) hooks.useBoardWindowForOutput = [] { platform::setCurrentOutputWindow(windows::_boardWindow); };
    if (!hooks.setBoardWindowTitle) hooks.setBoardWindowTitle = [](std::string_view title) {
        if (platform::windowExists(windows::_boardWindow)) platform::setWindowTitle(windows::_boardWindow, title);
    };
    // An empty result means there is no board window and so no place to save.
    if (!hooks.boardWindowRectToSave) hooks.boardWindowRectToSave = []() -> std::optional<platform::Rect16> {
        if (!platform::windowExists(windows::_boardWindow)) return std::nullopt;
        const QRect r = platform::windowContentRectToKeep(windows::_boardWindow);
        return platform::Rect16{static_cast<std::int16_t>(r.left()), static_cast<std::int16_t>(r.top()),
                                static_cast<std::int16_t>(r.left() + r.width()),
                                static_cast<std::int16_t>(r.top() + r.height())};
    };
    if (!hooks.discardQueuedInput) hooks.discardQueuedInput = [] { platform::flushPendingInput(); };
    hooks.postPrivateEvent = [](int kind) { postPrivateEventKind(kind); };
    // Before the board window exists the preferences' wish for an open drawer waits for the loop: the
    // toggle delivered then opens it. Afterwards the drawer's own service does the work.
    hooks.setDrawerOpen = [drawer = hooks.setDrawerOpen](bool open) {
        if (!platform::windowExists(windows::_boardWindow)) {
            if (open) {
                // The event toggles, so the flag has to say closed for the toggle to open the
                // drawer. A request to close before the window exists needs no work.
                gDrawerOpen = kFalse;
                postPrivateEventKind(prvt::_toggleInfoDrawer);
            }
            return;
        }
        if (drawer)
            drawer(open);
        else
            refreshDrawer();
    };
}

// Installs the event handlers, runs the loop until the program quits, and tidies up. The loop's
// exit code is kept and returned after the clean-up.
int runApplicationAfterStartup()
{
    installApplicationEventHandlers();
    installBoardWindowHandlers();
    // Throws away clicks and keys made during start-up, so they do not act on the board as soon as
    // the loop begins.
    platform::flushPendingInput();
    const int code = platform::runApplicationEventLoop();
    platform::removePrivateEventPump();
    // Drag handlers are taken off while the windows still exist, before they are all closed.
    shell::call(shell::upper().removeDragHandlers);
    platform::closeAllWindows();
    return code;
}

// Puts the start-up flags and the language map back to empty; initSettingsAndMenus fills the map
// again on the next start.
void resetStartupRecords()
{
    gSkipVersionNotice = kFalse;
    gVersionNoticeShown = kFalse;
    gFirstGameStarted = kFalse;
    gLanguageItemMap.fill(0);
}
