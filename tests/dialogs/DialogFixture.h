// Dialog tests: the board window open, the messages of English loaded, the dialog services installed,
// and clicks and keys routed to the dispatcher as the shell routes them.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include "dialogs/DialogDispatcher.h"
#include "dialogs/DialogFrame.h"
#include "dialogs/DialogHooks.h"
#include "model/MessageTable.h"
#include "model/ProgramConstants.h"
#include "model/Services.h"
#include "platform/core/PrivateEvents.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Keys.h"
#include "platform/gui/MenuFile.h"
#include "platform/gui/Menus.h"
#include "platform/gui/Windows.h"
#include "tests/support/Reset.h"

namespace bgtest {

// Gives dialog tests a real board window and the real dispatcher, but replaces what lies outside
// the dialogs with recorders. A click reaches handleCEDialogEvents at once through the control-hit
// handler, while Return, Enter and Escape are first posted as private events and act only when
// deliverPosted drains the queue. Message texts and menu switches land in the lists and counters
// below, which a test compares afterwards. A derived fixture runs this SetUp first and then sets
// its own hooks and records.
class DialogTest : public ::testing::Test {
protected:
    // The fixture itself adds nothing here; entries come from hooks a test installs with record()
    // or with its own lambda.
    std::vector<std::string> calls;     // the hooks called, in order
    std::vector<std::string> statusLines;
    std::vector<std::string> informationTexts;
    // Counters, not flags, so a test can tell that menus were switched exactly once or not at all.
    int menusDisabled = 0;
    int menusEnabled = 0;

    void SetUp() override
    {
        resetAllRecords();
        gLanguage = 1;
        initConstantTables();
        loadMessagesAndDefaultNames();
        // Every comparison with a message is empty against empty without it.
        ASSERT_FALSE(messageText(33).empty()) << "the English messages did not load";
        MenuLoad();
        platform::createWindow(dlg::_boardWindow, platform::WindowClass::document, "board", QSize(400, 300));
        platform::selectWindow(dlg::_boardWindow);
        installDialogServices();
        services::Hooks& lower = services::hooks();
        // Assigned after installDialogServices, so these recorders are the versions left in place.
        // emplace_back builds a std::string, so an entry outlives the view passed in.
        lower.showStatusMessage = [this](std::string_view text, bool) { statusLines.emplace_back(text); };
        lower.showInformationMessage = [this](std::string_view text) { informationTexts.emplace_back(text); };
        dialogs::Hooks& h = dialogs::hooks();
        h.disableMenus = [this] { ++menusDisabled; };
        h.enableMenus = [this] { ++menusEnabled; };
        // As the shell routes them: a click to the dispatcher, Return/Enter and Escape flashed and posted.
        platform::setApplicationControlHitHandler([](int front, int id) {
            if (front != 0) handleCEDialogEvents(dlg::_dialogControlHit, id);
        });
        platform::setApplicationKeyHandler([](const platform::KeyPress& key) {
            // Keys typed over the board post nothing here; only dialogs get the OK and Cancel
            // shortcuts.
            if (key.window == dlg::_boardWindow) return false;
            if (key.character == 13 || key.character == 3) {
                flashDialogButton(1);
                platform::privateEvents().post(dlg::_okBtn, false);
            } else if (key.character == 27) {
                flashDialogButton(2);
                platform::privateEvents().post(dlg::_cancelBtn, false);
            }
            return false;
        });
    }

    void TearDown() override
    {
        // These handlers serve the whole application, so they are removed before the windows go
        // and cannot run while the windows close.
        platform::setApplicationControlHitHandler({});
        platform::setApplicationKeyHandler({});
        platform::closeAllWindows();
        resetAllRecords();
    }

    static void MenuLoad()
    {
        platform::MenuResource resource;
        std::string error;
        if (platform::loadMenuResource("MenuBarEnglish", resource, error)) platform::installMenus(resource);
    }

    // A hook that only records that it ran.
    std::function<void()> record(const std::string& name)
    {
        // The name is captured by value because the hook runs long after the argument is gone.
        return [this, name] { calls.push_back(name); };
    }

    static QWidget* widget(int window, int id) { return platform::controlWidget(window, id); }

    static void click(int window, int id)
    {
        QWidget* w = widget(window, id);
        // A fatal assertion in a helper leaves only the helper; the calling test goes on unless it
        // checks for the failure.
        ASSERT_NE(w, nullptr) << "control " << id << " of window " << window;
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
    }

    // A key typed into the front window, then the private events it posted delivered as the shell does.
    static void key(Qt::Key k)
    {
        QWidget* target = platform::windowContent(platform::frontWindow());
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, k);
        deliverPosted();
    }

    static void deliverPosted()
    {
        platform::PrivateEvent event;
        // Runs until the queue is empty, so events posted by a handler are delivered too. Kinds
        // other than 1, 2 and 113 to 129 are taken out and dropped: 119 reaches the dispatcher,
        // 100 does not.
        while (platform::privateEvents().take(event))
            if (event.kind == 1 || event.kind == 2 || (event.kind >= 113 && event.kind <= 129))
                handleCEDialogEvents(dlg::_dialogCommand, event.kind);
    }

    // Skips the queue and its filter, so a test can send ids such as 8 or 10 that deliverPosted
    // would drop.
    static void command(int id) { handleCEDialogEvents(dlg::_dialogCommand, id); }

    static void typeInto(int window, int id, const std::string& text)
    {
        // Puts the whole text in at once; no key events are sent.
        platform::setControlText(window, id, text);
    }

    static int value(int window, int id) { return platform::getControlValue(window, id); }
    static std::string text(int window, int id) { return platform::getControlText(window, id); }
    static std::string title(int window, int id) { return platform::getControlTitle(window, id); }
    static int front() { return platform::frontWindow(); }
    // Returns a std::string so that tests can join messages with +.
    static std::string msg(int n) { return std::string(messageText(n)); }
};

} // namespace bgtest
