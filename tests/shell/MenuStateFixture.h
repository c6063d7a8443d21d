// Set-up shared by the tests of the menus and their commands: the program constants, a board window in
// front, and the menus of a language built as start-up builds them.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <string>
#include <vector>

#include "model/MessageTable.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Settings.h"
#include "platform/gui/Menus.h"
#include "platform/gui/Windows.h"
#include "shell/MenuBar.h"
#include "shell/MenuCommands.h"
#include "shell/MenuState.h"
#include "shell/Startup.h"
#include "tests/support/EnglishStart.h"
#include "tests/support/Reset.h"

namespace shelltest {

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bgtest::startInEnglish();
        for (int item = 1; item <= 6; ++item) gLanguageItemMap[item] = static_cast<std::int16_t>(item);
        platform::createWindow(platform::windownum::board, platform::WindowClass::document, "Board",
                               QSize(400, 300));
        platform::selectWindow(platform::windownum::board);
        QTest::qWait(20);
    }
    void TearDown() override
    {
        bgtest::resetAllRecords();
        QCoreApplication::processEvents();
    }

    // Start-up's order: the English menus first, then the bar of the current language.
    void buildMenus(int language = 1)
    {
        gLanguage = static_cast<std::int16_t>(language);
        gStartingUp = kTrue;
        readLanguageMenuFromNib();
        ASSERT_TRUE(buildMenuBar());
        gStartingUp = kFalse;
    }

    static std::vector<std::string> itemTexts(int menu)
    {
        std::vector<std::string> texts;
        for (int i = 1; i <= platform::countMenuItems(menu); ++i)
            texts.push_back(platform::isMenuItemSeparator(menu, i) ? "-" : platform::menuItemText(menu, i));
        return texts;
    }
};

} // namespace shelltest
