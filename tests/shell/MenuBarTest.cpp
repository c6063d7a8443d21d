/*
 * Checks the menus against the real menu descriptions: the translations are compared with the
 * English one, then buildMenus turns a description into live menus whose texts, check marks and
 * enabled states are read back through the platform calls. The language tests go on to
 * changeLanguage, directly or through a triggered menu action, which builds the menus again.
 * Players, language and hooks are globals, so the tests set the values they depend on before
 * building or switching.
 */
#include "tests/shell/MenuStateFixture.h"

#include "model/GameState.h"
#include "model/Players.h"
#include "model/Settings.h"
#include "model/Services.h"
#include "platform/gui/MenuFile.h"
#include "tests/support/TestDirs.h"

#include <QAction>
#include <QMenu>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace menus;

namespace {

class MenuBarTest : public shelltest::MenuTest {};

TEST_F(MenuBarTest, EveryLanguageKeepsTheEnglishItemNumbersKeysAndCommands)
{
    // English is the yardstick. Commands are dispatched by menu and item number, so one item
    // missing in French would shift the items after it onto their neighbours' commands.
    platform::MenuResource english;
    std::string error;
    ASSERT_TRUE(platform::loadMenuResource("MenuBarEnglish", english, error)) << error;
    for (const char* language : {"French", "German", "Italian", "Dutch", "Spanish"}) {
        platform::MenuResource other;
        ASSERT_TRUE(platform::loadMenuResource(std::string("MenuBar") + language, other, error)) << error;
        ASSERT_NE(other.findBar(std::string("MenuBar") + language), nullptr) << language;
        ASSERT_NE(other.findBar("HelpMenuBar"), nullptr) << language;
        // The counts are asserted, not just expected, because the loops below use one index for
        // both languages and would read past the shorter list.
        ASSERT_EQ(english.menus.size(), other.menus.size()) << language;
        for (std::size_t k = 0; k < english.menus.size(); ++k) {
            const auto& e = english.menus[k];
            const auto& o = other.menus[k];
            EXPECT_EQ(e.id, o.id) << language << " " << e.name;
            ASSERT_EQ(e.items.size(), o.items.size()) << language << " " << e.name;
            for (std::size_t i = 0; i < e.items.size(); ++i) {
                SCOPED_TRACE(std::string(language) + " " + e.name + " item " + std::to_string(i + 1));
                EXPECT_EQ(e.items[i].separator, o.items[i].separator);
                EXPECT_EQ(e.items[i].commandKey, o.items[i].commandKey);
                EXPECT_EQ(e.items[i].command, o.items[i].command);
                EXPECT_EQ(e.items[i].submenu, o.items[i].submenu);
                if (!e.items[i].separator) {
                    EXPECT_FALSE(o.items[i].text.empty());
                }
            }
        }
    }
}

TEST_F(MenuBarTest, BuildingCompletesTheHelpMenuPrunesLanguagesAndMovesPreferences)
{
    buildMenus();
    EXPECT_EQ(itemTexts(_helpMenu),
              (std::vector<std::string>{"How to Play", "Moving the Pieces", "The Doubling Cube", "Match Play",
                                        "Spoken Commands", "Options and Preferences", "More Boards", "-",
                                        "Keyboard Shortcuts", "-", "Contact Us...", "-", "Check for Updates...",
                                        "Tavrenix Home Page", "Tavrenix Store"}));
    EXPECT_EQ(itemTexts(gLanguageMenu),
              (std::vector<std::string>{"English", "French", "German", "Italian", "Dutch", "Spanish"}));
    EXPECT_TRUE(platform::isMenuItemChecked(gLanguageMenu, 1));
    // The English copy keeps all eight, so item n is language n.
    EXPECT_EQ(platform::countMenuItems(gEnglishLanguageMenu), 8);
    EXPECT_EQ(platform::menuItemText(gEnglishLanguageMenu, 7), "Greek");

    EXPECT_EQ(itemTexts(_editMenu), (std::vector<std::string>{"Undo"}));
    EXPECT_EQ(platform::menuItemCommand(_applicationMenu, 1), platform::fourCharCode("abou"));
    bool preferencesMoved = false;
    // The item is looked for by its command code, not its position. The flag stays false when no
    // item carries the code, so a lost item fails too.
    for (int i = 1; i <= platform::countMenuItems(_applicationMenu); ++i)
        if (platform::menuItemCommand(_applicationMenu, i) == platform::fourCharCode("pref"))
            preferencesMoved = platform::menuItemText(_applicationMenu, i) == "Preferences..." &&
                               platform::menuItemCommandKey(_applicationMenu, i) == ',';
    EXPECT_TRUE(preferencesMoved);

    struct Popup {
        int id;
        int items;
        const char* first;
    };
    for (Popup p : {Popup{_skillLevelMenu, 5, "Beginner"}, Popup{_personalityMenu, 4, "Cautious"},
                    Popup{_automaticDoublesMenu, 8, "none"}, Popup{_pieceSpeedMenu, 11, "1"},
                    Popup{_moveDelayMenu, 8, "0"}, Popup{_dieValueMenu, 6, "1"}, Popup{_cubeValueMenu, 7, "1"},
                    Popup{_applicationItemsMenu, 2, "About Tavrenix Backgammon"}}) {
        EXPECT_EQ(platform::countMenuItems(p.id), p.items) << p.id;
        EXPECT_EQ(platform::menuItemText(p.id, 1), p.first) << p.id;
    }
    EXPECT_EQ(platform::menuItemText(_cubeValueMenu, 7), "64");
    EXPECT_TRUE(platform::menuExists(_speechMenu));
    EXPECT_EQ(platform::menuTitle(_speechMenu), "Speech");
    // Everything waits, disabled, for the first game.
    for (int menu = _fileMenu; menu <= _helpMenu; ++menu) EXPECT_FALSE(platform::isMenuItemEnabled(menu, 0));
    EXPECT_EQ(platform::attachedMenuBar(platform::windownum::board), "MenuBarEnglish");
}

TEST_F(MenuBarTest, ALanguageWithoutAMenuItemIsRefused)
{
    // Numbers 7 and 8 have entries in the English copy but none in the pruned menu, and 0 lies
    // below the numbering, which starts at 1. Language 5 maps to item 5.
    EXPECT_EQ(languageMenuItem(7), _noLanguageItem);
    EXPECT_EQ(languageMenuItem(8), _noLanguageItem);
    EXPECT_EQ(languageMenuItem(0), _noLanguageItem);
    EXPECT_EQ(languageMenuItem(5), 5);
}

TEST_F(MenuBarTest, ChangingLanguageRenamesDefaultPlayersAndRenewsTheVoicesQuietly)
{
    buildMenus();
    gPlayers[0].name = messageText(messages::_humanDefaultNameMessage);
    gPlayers[1].name = "Marguerite";
    // Each call to initSpeech stores whether gStartingUp was set at that moment, so the list shows
    // both how often the voices were renewed and in what state.
    std::vector<bool> greetingSuppressed;
    menuActions().initSpeech = [&] { greetingSuppressed.push_back(gStartingUp != kFalse); };
    std::vector<std::string> notices;
    services::hooks().showInformationMessage = [&](std::string_view text) { notices.emplace_back(text); };
    int speechOffOffers = 0;
    menuActions().turnSpeechOffDialog = [&] { ++speechOffOffers; };
    gSoundSpeech.speech = kFalse;

    changeLanguage(2);
    EXPECT_EQ(platform::menuTitle(_fileMenu), "Fichier");
    // The message is looked up again after the change, so the expected name is the default in the
    // new language.
    EXPECT_EQ(gPlayers[0].name.view(), messageText(messages::_humanDefaultNameMessage));
    EXPECT_NE(gPlayers[0].name.view(), "");
    EXPECT_EQ(gPlayers[1].name.view(), "Marguerite");
    EXPECT_TRUE(platform::isMenuItemChecked(gLanguageMenu, 2));
    EXPECT_EQ(greetingSuppressed, std::vector<bool>{true});
    EXPECT_EQ(gStartingUp, kFalse);
    EXPECT_TRUE(notices.empty());
    // The English texts that name the help pages survive the rebuild.
    EXPECT_EQ(platform::menuItemText(gEnglishHelpMenu, 1), "How to Play");

    gSoundSpeech.speech = kTrue;
    changeLanguage(5);
    EXPECT_TRUE(platform::isMenuItemChecked(gLanguageMenu, 5));
    ASSERT_EQ(notices.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the notice begins with this text; what follows it is left unchecked.
    EXPECT_EQ(notices[0].rfind("Dutch is not finished yet. If you would like to help finish it, please contact me at ", 0),
              0u);
    EXPECT_EQ(speechOffOffers, 1);
    EXPECT_EQ(platform::menuTitle(_fileMenu), "Archief");
}

TEST_F(MenuBarTest, ALanguageWithoutItsMenuDescriptionGetsTheEnglishMenus)
{
    namespace fs = std::filesystem;
    // Copied into a string of its own, because the setenv calls below may invalidate the pointer
    // getenv returned.
    const std::string shipped = std::getenv("TAVRENIX_RESOURCES");
    struct Case {
        const char* name;
        std::function<void(const std::string& dutch)> spoil;
    };
    // The file is deleted, overwritten with a menu but no bar, or given a menu whose item opens
    // itself. An ASSERT in these lambdas leaves only the lambda, not the test.
    const Case cases[] = {
        {"gone", [](const std::string& dutch) { ASSERT_TRUE(fs::remove(dutch)); }},
        {"without its own bar",
         [](const std::string& dutch) { std::ofstream(dutch) << "menu File 1 Bestand\nitem Taal\n"; }},
        {"a menu opening itself",
         [](const std::string& dutch) { std::ofstream(dutch, std::ios::app) << "menu Loop 99 Loop\nitem Again | submenu=Loop\n"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shipped resources with the Dutch menus spoilt.
        const std::string folder = bgtest::makeScratchFolder("nodutchmenus") + "/resources";
        // The cases share one scratch name, and fs::copy fails on files that are already there, so
        // an earlier copy is cleared first.
        fs::remove_all(folder);
        fs::copy(shipped, folder, fs::copy_options::recursive);
        c.spoil(folder + "/menus/MenuBarDutch.txt");
        ::setenv("TAVRENIX_RESOURCES", folder.c_str(), 1);
        gLanguage = 1;
        buildMenus();
        installMenuCommandHandler();
        enableMenus();
        services::hooks().showInformationMessage = [](std::string_view) {};
        // Qt counts actions from 0, so at(4) is item 5, Dutch. Triggering it goes through the
        // installed handler instead of calling changeLanguage directly.
        platform::menuWidget(gLanguageMenu)->actions().at(4)->trigger();
        ::setenv("TAVRENIX_RESOURCES", shipped.c_str(), 1);

        EXPECT_EQ(gLanguage, 5);
        EXPECT_EQ(platform::menuTitle(_fileMenu), "File");
        EXPECT_EQ(platform::menuItemText(_helpMenu, 1), "How to Play");
        EXPECT_TRUE(platform::isMenuItemChecked(gLanguageMenu, 5));
        // A fresh build leaves the menus disabled, so this passes only if the change turned them
        // on again.
        EXPECT_TRUE(platform::isMenuItemEnabled(_gameMenu, 0));
    }
}

TEST_F(MenuBarTest, TwoHumansPlayRenamesItsItemAfterEveryBuild)
{
    // Set before the build, because the build writes the item texts and has to pick this one to
    // suit the game.
    gGame.twoHumans = kTrue;
    buildMenus();
    EXPECT_EQ(platform::menuItemText(_gameMenu, 9), messageText(218));
}

} // namespace
