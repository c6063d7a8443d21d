/*
 * Joins the shell and the tools through their two tables of hooks. The shell's table gets the
 * suggestions dialog and the dice reports; the tools' table gets access to the dialog records, the
 * Done window, the menus and the board cursor.
 */
#include "shell/ToolsConnection.h"

#include "model/DiceReports.h"
#include "model/DiceTable.h"
#include "shell/ShellHooks.h"
#include "shell/ShellRecords.h"
#include "shell/StatusLine.h"
#include "tools/Suggestions.h"
#include "tools/ToolHooks.h"
#include "tools/ToolsDialogs.h"

namespace {

// An entry that is already set is kept, so a step installed earlier wins and a second call of
// connectShellAndTools replaces none of the entries filled here.
template <typename F, typename G>
void fill(std::function<F>& entry, G&& step)
{
    if (!entry) entry = std::forward<G>(step);
}

} // namespace

void connectShellAndTools()
{
    installToolServices();
    shell::UpperHooks& up = shell::upper();
    fill(up.displaySuggestionsDialog, [] { displaySuggestionsDialog(); });
    fill(up.writeDiceRollsAnalysis, [] { writeDiceRollsAnalysis(gDiceRollCounts); });
    fill(up.writeRandomDiceRollsAnalysis, [] { writeRandomDiceRollsAnalysis(); });

    tools::ToolHooks& tl = tools::toolHooks();
    fill(tl.previousDialog, [] { return static_cast<int>(gPreviousDialog); });
    fill(tl.setPreviousDialog, [](int window) { gPreviousDialog = static_cast<std::int16_t>(window); });
    fill(tl.setDialogButtonLive, [](Flag okLive, Flag cancelLive) {
        gDialogButtonLive[1] = okLive;
        gDialogButtonLive[2] = cancelLive;
    });
    fill(tl.largeMessageDone, [](std::string_view title, std::string_view text) { largeMessageDone(title, text); });
    // The shell's hook is looked up when the step runs, so it may be installed after this
    // connection is made.
    fill(tl.enableMenus, [] { shell::call(shell::upper().enableMenus); });
    fill(tl.updateBoardCursor, [] { shell::call(shell::upper().updateBoardCursor); });
}
