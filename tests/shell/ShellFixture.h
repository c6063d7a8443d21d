// Shared set-up of the shell tests: a scratch home, every record reset, the messages loaded, and the
// upper services filled with recorders that note each call by name.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <string>
#include <vector>

#include "model/MessageTable.h"
#include "model/ProgramConstants.h"
#include "platform/core/PrivateEvents.h"
#include "shell/ShellHooks.h"
#include "shell/Startup.h"
#include "tests/support/Reset.h"
#include "tests/support/TestDirs.h"

namespace shelltest {

// The recorders capture a pointer to this fixture, so a hook filled here is valid just as long as
// the test object lives. A derived SetUp must call this one first and set its own hooks
// afterwards, or its entries are overwritten by the recorders.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes before the tables and messages are loaded, since a later reset would
        // leave the test without them.
        bgtest::resetAllRecords();
        home = bgtest::useScratchHome(::testing::UnitTest::GetInstance()->current_test_info()->name());
        initConstantTables();
        loadMessagesAndDefaultNames();
        // The real services first, so that the recorders below take the place of the steps they watch.
        installShellServices();
        recordUpperCalls();
    }
    void TearDown() override
    {
        bgtest::resetAllRecords();
        // Events still queued are delivered here, while the fixture and its recorders still exist,
        // and do not spill into the next test.
        QCoreApplication::processEvents();
    }

    // Fills every step entry with a recorder; entries that answer give false or 0.
    void recordUpperCalls()
    {
        shell::UpperHooks& up = shell::upper();
        // The lambda keeps the pointer and not a copy of the text, so the name must outlive the
        // hook; string literals do.
        auto note = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
        up.startComputerTurn = note("startComputerTurn");
        up.computerRollsAndMoves = note("computerRollsAndMoves");
        up.rollForHuman = note("rollForHuman");
        up.handleEndOfGame = note("handleEndOfGame");
        up.toggleInfoDrawer = note("toggleInfoDrawer");
        // The redraw flag becomes part of the entry, so called("startNewGame") stays false after a
        // call with redraw set.
        up.startNewGame = [this](bool redraw) { calls.push_back(redraw ? "startNewGame redraw" : "startNewGame"); };
        up.handleRollButton = note("handleRollButton");
        up.takeBackMove = [this](int) { calls.push_back("takeBackMove"); };
        up.takeBackCube = note("takeBackCube");
        up.undoRoll = note("undoRoll");
        up.takeBackOneMove = note("takeBackOneMove");
        up.showRollsLeft = note("showRollsLeft");
        up.handlePassCubeButton = note("handlePassCubeButton");
        up.showPipCount = note("showPipCount");
        up.handleSetupDoneButton = note("handleSetupDoneButton");
        up.madeGoodMove = note("madeGoodMove");
        up.showCubeAdvice = [this](int) { calls.push_back("showCubeAdvice"); };
        up.instantReplay = note("instantReplay");
        up.showStatusReport = note("showStatusReport");
        up.handleCEDialogEvents = [this](int event, int id) {
            calls.push_back("dialog " + std::to_string(event) + " " + std::to_string(id));
        };
        up.closeActiveDialog = note("closeActiveDialog");
        up.enterNameDialog = note("enterNameDialog");
        up.newerVersionDialog = [this](std::string_view) { calls.push_back("newerVersionDialog"); };
        up.askSwapDice = note("askSwapDice");
        up.restoreAfterHumanPlay = note("restoreAfterHumanPlay");
        up.preferencesDialog = note("preferencesDialog");
        up.aboutDialog = note("aboutDialog");
        up.flashDialogButton = [this](int n) { calls.push_back("flash " + std::to_string(n)); };
        // Spoken text goes to its own list and alert sounds to a counter, so neither disturbs a
        // test that compares the whole of calls.
        up.speakString = [this](std::string_view text) { spoken.emplace_back(text); };
        up.startListening = note("startListening");
        up.displaySuggestionsDialog = note("displaySuggestionsDialog");
        up.displayButtonHelp = note("displayButtonHelp");
        up.handleBoardMouseDown = [this](int mode) { calls.push_back("mouseDown " + std::to_string(mode)); };
        up.updateBoardCursor = note("updateBoardCursor");
        up.enableMenus = note("enableMenus");
        up.disableMenus = note("disableMenus");
        up.doMenuCommand = [this](int menu, int item) {
            calls.push_back("menu " + std::to_string(menu) + " " + std::to_string(item));
        };
        up.playAlertSound = [this] { ++beeps; };
    }

    // Compares whole entries: after doMenuCommand(3, 2) the text "menu 3 2" is found, but "menu"
    // is not.
    bool called(const std::string& name) const
    {
        for (const std::string& c : calls)
            if (c == name) return true;
        return false;
    }
    // Takes the events off the private queue as it reads them, so a second call in a row gives an
    // empty list and the events are no longer there to be handled.
    std::vector<int> pendingKinds()
    {
        std::vector<int> kinds;
        platform::PrivateEvent event;
        while (platform::privateEvents().take(event)) kinds.push_back(event.kind);
        return kinds;
    }

    std::string home;
    // Entries stand in call order and pile up until the test clears them, which it does before
    // checking a further step with an exact comparison.
    std::vector<std::string> calls;
    std::vector<std::string> spoken;
    int beeps = 0;
};

} // namespace shelltest
