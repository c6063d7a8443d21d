/*
 * Lets the game logic ask for drawing, sound, dialogs, menus and input without knowing who
 * provides them. Each request looks up its entry in the one Hooks object returned by
 * services::hooks() and calls it if it is installed; otherwise an action does nothing and a query
 * returns a fixed fallback. Hooks must therefore be installed before the calls that need them, as
 * a missed request is not repeated later. A few functions do more than forward: status messages
 * are cut and stored in gStatusText, some calls are skipped during rollouts, and private events
 * have a queue to fall back on.
 */
#include "model/Services.h"

#include "model/DiceOnBoard.h"
#include "model/RunFlags.h"
#include "model/Settings.h"
#include "platform/core/Folders.h"
#include "platform/core/PrivateEvents.h"

platform::Str255 gStatusText;

namespace {

constexpr std::size_t kStatusTextLength = 63;

// Bytes of the longest prefix of `text` that holds at most `characters` UTF-8 characters.
std::size_t characterCutLength(std::string_view text, std::size_t characters)
{
    std::size_t seen = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        // In UTF-8 the second and later bytes of a character have the form 10xxxxxx, so any other
        // byte starts a character.
        const bool startsCharacter = (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80;
        // The old value of seen is compared, so the cut falls just before the first character too
        // many. For an accented two-byte letter followed by "ab" and a limit of 2, the result is 3
        // bytes; a text within the limit is kept whole.
        if (startsCharacter && seen++ == characters) return pos;
    }
    return text.size();
}

} // namespace

namespace services {

Hooks& hooks()
{
    // Built at the first call, so code that runs during static initialisation already finds a
    // complete object. Installers write through the returned reference, and the wrappers see the
    // change at their next call.
    static Hooks installed;
    return installed;
}

void resetHooks() { hooks() = Hooks{}; }

} // namespace services

void showStatusMessage(std::string_view text, bool speak)
{
    // A message sent during a rollout is lost: gStatusText keeps the earlier text and the hook is
    // not called.
    if (isSet(gRolloutRunning)) return;
    // The line holds 63 characters, however many bytes an accented one takes.
    gStatusText = text.substr(0, characterCutLength(text, kStatusTextLength));
    // The hook gets the cut text, and gStatusText is updated even when no hook is installed.
    if (auto& hook = services::hooks().showStatusMessage) hook(gStatusText.view(), speak);
}

// The fixed wording takes 16 characters, which leaves 47 for the name and the reason together. As
// a status message it is also dropped while a rollout runs.
void showFileNotWritten(std::string_view fileName, std::string_view reason)
{
    // Short enough that the longest file name and the usual reasons fit the line's 63 characters.
    showStatusMessage("\"" + std::string(fileName) + "\" not written: " + std::string(reason));
}

void showInformationMessage(std::string_view text)
{
    if (auto& hook = services::hooks().showInformationMessage) hook(text);
}

void showFileNotSaved(const std::string& path, bool existed, std::string_view reason)
{
    // The choice needs its parentheses, since + binds tighter than ?:. With the reason "disk full"
    // the text ends in "could not be saved; its previous version was kept. (disk full)", or in
    // "could not be saved. (disk full)" when no file existed.
    showInformationMessage("The file \"" + platform::fileNameOf(path) + "\" could not be saved" +
                           (existed ? "; its previous version was kept." : ".") + " (" + std::string(reason) + ")");
}

void pauseSeconds(double seconds)
{
    // Fast play skips the pause as a rollout does, so no step may rely on the time having passed.
    if (isSet(gRolloutRunning) || isSet(gOptions.fastPlay)) return;
    if (auto& hook = services::hooks().pauseSeconds) hook(seconds);
}

void redrawBoard()
{
    if (auto& hook = services::hooks().redrawBoard) hook();
}

bool isModifierKeyDown(services::Modifier key)
{
    auto& hook = services::hooks().isModifierKeyDown;
    return hook ? hook(key) : false;
}

void drawPipCountsOnBoard()
{
    if (auto& hook = services::hooks().drawPipCounts) hook();
}

void refreshDrawer()
{
    // Games not shown leave the drawer as the real game had it (the rollout brings it up to date when it
    // ends): refreshing its fields at every turn would cost more than the turn.
    if (hiddenRolloutRuns()) return;
    if (auto& hook = services::hooks().refreshDrawer) hook();
}

int mainScreenHeight()
{
    // Without a hook the height is 0, which callers must not take for a real screen size.
    auto& hook = services::hooks().mainScreenHeight;
    return hook ? hook() : 0;
}

void setMenuItemEnabled(int menu, int item, bool enabled)
{
    if (auto& hook = services::hooks().setMenuItemEnabled) hook(menu, item, enabled);
}

void resetServiceRecords() { gStatusText.clear(); }

void postPrivateEvent(int kind)
{
    // An installed hook takes the place of the platform queue, so an event goes to one of them and
    // never to both.
    if (auto& hook = services::hooks().postPrivateEvent) {
        hook(kind);
        return;
    }
    platform::privateEvents().post(kind);
}

namespace services {

void setDialogFieldText(int field, std::string_view text)
{
    if (auto& hook = hooks().setDialogFieldText) hook(field, text);
}

void placeDice()
{
    if (auto& hook = hooks().placeDice) hook();
}

void shakeDice()
{
    if (auto& hook = hooks().shakeDice) hook();
}

void redrawDice()
{
    if (auto& hook = hooks().redrawDice) hook();
}

void drawCube()
{
    if (auto& hook = hooks().drawCube) hook();
}

void eraseDice()
{
    if (auto& hook = hooks().eraseDice) hook();
}

void flushWindowBuffer()
{
    if (auto& hook = hooks().flushWindowBuffer) hook();
}

void discardQueuedInput()
{
    if (auto& hook = hooks().discardQueuedInput) hook();
}

void turnBoardForSideToMove()
{
    if (auto& hook = hooks().turnBoardForSideToMove) hook();
}

void inputDiceRolls()
{
    if (auto& hook = hooks().inputDiceRolls) hook();
}

void gradeHumanMove()
{
    if (auto& hook = hooks().gradeHumanMove) hook();
}

bool readSessionInfo()
{
    auto& hook = hooks().readSessionInfo;
    // Without a hook the answer is false, the same as a hook reporting false, so a caller cannot
    // tell the two apart.
    return hook ? hook() : false;
}

void writeSessionInfo()
{
    if (auto& hook = hooks().writeSessionInfo) hook();
}

void startNewSession()
{
    if (auto& hook = hooks().startNewSession) hook();
}

void useBoardWindowForOutput()
{
    if (auto& hook = hooks().useBoardWindowForOutput) hook();
}

void setButton(int controlId, bool on)
{
    if (auto& hook = hooks().setButton) hook(controlId, on);
}

void showDiceSlots(bool on)
{
    if (auto& hook = hooks().showDiceSlots) hook(on);
}

void saveGameQuietly(std::string_view fileName)
{
    if (auto& hook = hooks().saveGameQuietly) hook(fileName);
}

void setMenuItemText(int menu, int item, std::string_view text)
{
    if (auto& hook = hooks().setMenuItemText) hook(menu, item, text);
}

void setBoardWindowTitle(std::string_view title)
{
    if (auto& hook = hooks().setBoardWindowTitle) hook(title);
}

void questionDialog(std::string_view text, int questionKind)
{
    if (auto& hook = hooks().questionDialog) hook(text, questionKind);
}

std::string skillLevelMenuText(int level)
{
    auto& hook = hooks().skillLevelMenuText;
    return hook ? hook(level) : std::string();
}

platform::Point16 mouseLocation()
{
    auto& hook = hooks().mouseLocation;
    // The fallback is the lowest 16-bit coordinate pair; 0, 0 could be mistaken for a real
    // position in the top left corner.
    return hook ? hook() : platform::Point16{-32768, -32768};
}

BoardRect pointHitRect(int place)
{
    auto& hook = hooks().pointHitRect;
    // The fallback is a default BoardRect, as it is for trayAreaRect.
    return hook ? hook(place) : BoardRect{};
}

BoardRect trayAreaRect(int tray, int direction)
{
    auto& hook = hooks().trayAreaRect;
    return hook ? hook(tray, direction) : BoardRect{};
}

bool spokenMoveActive()
{
    auto& hook = hooks().spokenMoveActive;
    return hook ? hook() : false;
}

void setPossibleMoveMark(int place, Flag flag)
{
    // The possible-move lists use this both to light a target, with kTrue, and to put it out, with
    // kFalse.
    if (auto& hook = hooks().setPossibleMoveMark) hook(place, flag);
}

void clearPossibleMoveFlag(int place)
{
    if (auto& hook = hooks().clearPossibleMoveFlag) hook(place);
}

std::optional<std::string> chooseSaveFile(const std::string& folder, const std::string& proposedName)
{
    auto& hook = hooks().chooseSaveFile;
    // No hook gives an empty optional and not an empty path, so callers must test the result
    // before using it.
    if (!hook) return std::nullopt;
    return hook(folder, proposedName);
}

std::optional<std::string> chooseOpenFile(const std::string& folder)
{
    auto& hook = hooks().chooseOpenFile;
    if (!hook) return std::nullopt;
    return hook(folder);
}

std::string enterCommentDialog(std::string_view text, int mode)
{
    auto& hook = hooks().enterCommentDialog;
    return hook ? hook(text, mode) : std::string();
}

int mainScreenWidth()
{
    auto& hook = hooks().mainScreenWidth;
    return hook ? hook() : 0;
}

std::optional<platform::Rect16> boardWindowRectToSave()
{
    auto& hook = hooks().boardWindowRectToSave;
    // An empty optional keeps "no rectangle to save" apart from a rectangle that happens to be all
    // zeros.
    if (!hook) return std::nullopt;
    return hook();
}

void setDrawerOpen(bool open)
{
    if (auto& hook = hooks().setDrawerOpen) hook(open);
}

int languageMenuItem(int language)
{
    if (auto& hook = hooks().languageMenuItem) return hook(language);
    // Without a hook, languages 1 to 6 are their own item numbers and any other gives 99: 6 stays
    // 6, while 7 becomes 99. These six are the ones gLanguages marks as offered, so a change there
    // needs one here.
    return language >= 1 && language <= 6 ? language : 99;
}

void clearPossibleMoves()
{
    // Reaches the lists only through the hook, although a global function of the same name exists.
    // Inside this namespace an unqualified call finds this one; the same holds for
    // computePossibleMoves.
    if (auto& hook = hooks().clearPossibleMoves) hook();
}

void computePossibleMoves()
{
    if (auto& hook = hooks().computePossibleMoves) hook();
}

void hideRollButtons()
{
    if (auto& hook = hooks().hideRollButtons) hook();
}

void hideMoveButtons()
{
    if (auto& hook = hooks().hideMoveButtons) hook();
}

void setButtonsForTurn()
{
    if (auto& hook = hooks().setButtonsForTurn) hook();
}

void setDrawerButton(int controlId, bool enabled)
{
    if (auto& hook = hooks().setDrawerButton) hook(controlId, enabled);
}

void clearLastTurn()
{
    if (auto& hook = hooks().clearLastTurn) hook();
}

int rolloutSetupType()
{
    auto& hook = hooks().rolloutSetupType;
    return hook ? hook() : 0;
}

void drawUsedDie(int die)
{
    if (auto& hook = hooks().drawUsedDie) hook(die);
}

bool rolloutShowsGames()
{
    auto& hook = hooks().rolloutShowsGames;
    // Without a hook a rollout counts as not showing its games.
    return hook ? hook() : false;
}

void playSoundAfterPrevious(int sound)
{
    if (auto& hook = hooks().playSoundAfterPrevious) hook(sound);
}

void playSoundAndWait(int sound)
{
    if (auto& hook = hooks().playSoundAndWait) hook(sound);
}

void stopListening()
{
    if (auto& hook = hooks().stopListening) hook();
}

void startListening()
{
    if (auto& hook = hooks().startListening) hook();
}

int activeDialog()
{
    auto& hook = hooks().activeDialog;
    // The fallback is 1, unlike the 0 of the screen sizes and rolloutSetupType. A number passed to
    // setActiveDialog is not kept here, so without hooks this stays 1 whatever was set.
    return hook ? hook() : 1;
}

void setActiveDialog(int window)
{
    if (auto& hook = hooks().setActiveDialog) hook(window);
}

void closeActiveDialog()
{
    if (auto& hook = hooks().closeActiveDialog) hook();
}

void disableMenus()
{
    if (auto& hook = hooks().disableMenus) hook();
}

void runManualDiceWindow()
{
    if (auto& hook = hooks().runManualDiceWindow) hook();
}

} // namespace services
