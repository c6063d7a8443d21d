/*
 * Follows menus from their text description to the handler that learns of a choice. The MenuFile
 * tests parse text into a MenuResource and need no window. The MenusTest ones mostly call
 * install(), which loads a resource, installs its menus, builds the bar from it and attaches that
 * to board window 1, in that order. Items are then addressed by menu id and an item number that
 * starts at 1 and counts separators, and choices collect in `chosen`.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/gui/MenuFile.h"
#include "platform/gui/Menus.h"
#include "platform/gui/Windows.h"
#include "tests/platformgui/GuiTestSupport.h"

using namespace platform;

namespace {

// One choice as the handler reported it. The defaulted comparison lets a test compare whole
// vectors, which checks the number and order of the choices too. An item without a command code
// reports 0.
struct Chosen {
    int menu, item;
    std::uint32_t command;
    bool operator==(const Chosen&) const = default;
};

class MenusTest : public guitest::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        createWindow(1, WindowClass::document, "Board", QSize(400, 300));
        selectWindow(1);
        guitest::settle();  // activation comes through the event loop; shortcuts need it
        setMenuCommandHandler([this](int menu, int item, std::uint32_t command) {
            chosen.push_back({menu, item, command});
        });
    }

    // The language completes both the resource name and the bar name, so "French" gives
    // "MenuBarFrench". A second call with another language replaces the texts under the same menu
    // ids. A failed ASSERT leaves just this helper: the test is marked as failed, but its caller
    // runs on.
    void install(std::string_view language)
    {
        std::string error;
        ASSERT_TRUE(loadMenuResource("MenuBar" + std::string(language), resource, error)) << error;
        installMenus(resource);
        ASSERT_TRUE(createMenuBar(resource, "MenuBar" + std::string(language)));
        attachMenuBar("MenuBar" + std::string(language), 1);
    }

    MenuResource resource;
    std::vector<Chosen> chosen;
};

TEST(MenuFile, RefusesMalformedDescriptionsNamingTheLine)
{
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"item Orphan", "line 1: an item before any menu"},
        {"menu File 1 File\nitem Open | key=Ctrl", "line 2: a command key is one printable ASCII character"},
        {"menu File 1 File\nitem Open | command=ab", "line 2: a command code has four characters"},
        {"menu File 1 File\nitem Open | bold", "line 2: unknown item option \"bold\""},
        {"menu File x File", "line 1: expected: menu <name> <id 1-32767> <title>"},
        {"menu File 1 File\nmenu Edit 1 Edit", "line 2: menu id 1 given twice"},
        {"menu File 1 File\nmenu File 2 Edit", "line 2: menu \"File\" given twice"},
        {"menu File 1 File\nitem  | key=A", "line 2: an item needs a text"},
        {"menue File 1 File", "line 1: unknown line \"menue\""},
        {"menu File 1 File\nbar Main File Edit", "line 0: bar Main names no menu \"Edit\""},
        {"menu File 1 File\nitem Language | submenu=Lang", "line 0: menu File opens no menu \"Lang\""},
        {"menu File 1 File\nitem Again | submenu=File", "line 0: menu File opens itself through its submenus"},
        {"menu A 1 A\nitem To B | submenu=B\nmenu B 2 B\nitem To C | submenu=C\nmenu C 3 C\nitem Back | submenu=B",
         "line 0: menu B opens itself through its submenus"},
    };
    for (const Case& c : cases) {
        MenuResource resource;
        // A menu put in beforehand shows that a refused text leaves the caller's resource as it
        // was.
        resource.menus.push_back({"Old", 9, "kept", {}});
        std::string error;
        EXPECT_FALSE(parseMenuResource(c.text, resource, error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
        EXPECT_EQ(resource.menus.size(), 1u) << "a refused file changed the result";
    }
}

TEST(MenuFile, ReadsItemsOptionsAndBars)
{
    MenuResource resource;
    std::string error;
    // The text opens with a UTF-8 byte order mark and ends its lines with CR LF. Both have to be
    // dropped, or the first line would not start with # and the title would end in a stray
    // carriage return.
    ASSERT_TRUE(parseMenuResource("\xEF\xBB\xBF# comment\r\n"
                                  "menu Edit 2 Edit Menu\r\n"
                                  "item Undo | key=Z | disabled\r\n"
                                  "separator\r\n"
                                  "item Preferences... | key=, | command=pref | checked\r\n"
                                  "bar Main Edit\r\n",
                                  resource, error))
        << error;
    const MenuDesc* edit = resource.findMenu("Edit");
    ASSERT_NE(edit, nullptr);
    // The title runs to the end of the line, so it may contain spaces, unlike the name and the id
    // before it.
    EXPECT_EQ(edit->title, "Edit Menu");
    ASSERT_EQ(edit->items.size(), 3u);
    EXPECT_EQ(edit->items[0].commandKey, 'Z');
    EXPECT_TRUE(edit->items[0].disabled);
    EXPECT_TRUE(edit->items[1].separator);
    EXPECT_EQ(edit->items[2].command, fourCharCode("pref"));
    // Options are divided by the bar character, which leaves a comma free to be a command key.
    EXPECT_EQ(edit->items[2].commandKey, ',');
    EXPECT_TRUE(edit->items[2].checked);
    EXPECT_EQ(resource.findBar("Main")->menus, (std::vector<std::string>{"Edit"}));
}

TEST_F(MenusTest, BothLanguagesKeepTheItemNumbersTheProgramUses)
{
    MenuResource english, french;
    std::string error;
    ASSERT_TRUE(loadMenuResource("MenuBarEnglish", english, error)) << error;
    ASSERT_TRUE(loadMenuResource("MenuBarFrench", french, error)) << error;
    ASSERT_EQ(english.menus.size(), french.menus.size());
    for (std::size_t k = 0; k < english.menus.size(); ++k) {
        const MenuDesc& e = english.menus[k];
        const MenuDesc& f = french.menus[k];
        EXPECT_EQ(e.name, f.name);
        EXPECT_EQ(e.id, f.id);
        ASSERT_EQ(e.items.size(), f.items.size()) << e.name;
        // Separators take a number as well, so one missing from a translation would shift the
        // items below it. Texts are left out of the comparison, as they are meant to differ.
        for (std::size_t i = 0; i < e.items.size(); ++i) {
            EXPECT_EQ(e.items[i].separator, f.items[i].separator) << e.name << " item " << i + 1;
            EXPECT_EQ(e.items[i].submenu, f.items[i].submenu) << e.name << " item " << i + 1;
        }
    }
    struct Count {
        const char* menu;
        std::size_t items;
    };
    for (Count c : {Count{"File", 15}, Count{"Edit", 3}, Count{"Game", 11}, Count{"Board", 15},
                    Count{"Statistics", 8}, Count{"Help", 7}, Count{"Support", 5}, Count{"Language", 8},
                    Count{"SkillLevel", 5}, Count{"Personality", 4}, Count{"AutomaticDoubles", 8}})
        EXPECT_EQ(english.findMenu(c.menu)->items.size(), c.items) << c.menu;
    // The vector counts from 0, so index 14 is the item that the menu calls address as number 15.
    EXPECT_EQ(english.findMenu("File")->items[14].text, "Quit");
    EXPECT_EQ(french.findMenu("File")->items[14].text, "Quitter");
    EXPECT_EQ(english.findMenu("Language")->items[0].text, "English");
    ASSERT_NE(english.findBar("HelpMenuBar"), nullptr);
    ASSERT_NE(french.findBar("HelpMenuBar"), nullptr);
}

TEST_F(MenusTest, TheBarOnTheBoardShowsTheLanguagesMenus)
{
    install("French");
    auto* bar = windowFrame(1)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 7);
    EXPECT_EQ(bar->actions()[0]->text(), "Fichier");
    EXPECT_EQ(menuItemText(1, 15), "Quitter");
    EXPECT_EQ(menuItemSubmenu(1, 1), 10);
    EXPECT_EQ(menuItemText(10, 2), "Français");
    EXPECT_EQ(attachedMenuBar(1), "MenuBarFrench");

    removeMenuFromBar("MenuBarFrench", 7);
    EXPECT_EQ(bar->actions().size(), 6);
    install("English");
    // The bar is looked up again because the earlier pointer need not outlive the attaching of
    // another bar.
    bar = windowFrame(1)->findChild<QMenuBar*>();
    EXPECT_EQ(bar->actions()[0]->text(), "File");
    EXPECT_EQ(menuItemText(1, 15), "Quit");
}

// A bar arriving or changing language must not push the board down: its place is saved from the
// content, so a moved content walks the window down the screen at every start.
TEST_F(MenusTest, AttachingABarKeepsTheContentWhereItIsOnTheScreen)
{
    moveWindowContent(1, QPoint(120, 200));
    guitest::settle();
    // The place is read back after the move and not taken to be 120,200, so the test compares with
    // where the content really came to rest.
    const QPoint placed = windowContentRect(1).topLeft();
    install("English");
    guitest::settle();
    EXPECT_EQ(windowContentRect(1).topLeft(), placed);
    install("French");
    guitest::settle();
    EXPECT_EQ(windowContentRect(1).topLeft(), placed);
}

// Content asked for near the top of the screen (a taller board's new place) comes down far enough for the
// menu bar and the title bar above it to stay on the screen.
TEST_F(MenusTest, AWindowMovedUpKeepsItsBarsOnTheScreen)
{
    install("English");
    guitest::settle();
    const int screenTop = mainScreenAvailableRect().top();
    // With a screen top of 0 these ask for -40, 0 and 5. Each leaves too little room above the
    // content for the two bars.
    for (int askedTop : {screenTop - 40, screenTop, screenTop + 5}) {
        SCOPED_TRACE(askedTop);
        moveWindowContent(1, QPoint(120, askedTop));
        guitest::settle();
        // The frame's top includes the title bar where there is one, and the menu bar is measured
        // separately below. The correction is vertical, so the left edge has to stay at 120.
        EXPECT_GE(windowFrame(1)->frameGeometry().top(), screenTop);
        const QMenuBar* bar = windowFrame(1)->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_GE(bar->mapToGlobal(QPoint(0, 0)).y(), screenTop);
        EXPECT_EQ(windowContentRect(1).left(), 120);
    }
    // Lower down the content goes exactly where it is asked.
    moveWindowContent(1, QPoint(120, screenTop + 200));
    guitest::settle();
    EXPECT_EQ(windowContentRect(1).topLeft(), QPoint(120, screenTop + 200));
}

TEST_F(MenusTest, CheckMenuItemOnlyMarksOneItemAndLeavesSubmenuItems)
{
    install("English");
    checkMenuItemOnly(11, 3);
    EXPECT_TRUE(isMenuItemChecked(11, 3));
    checkMenuItemOnly(11, 5);
    for (int item = 1; item <= countMenuItems(11); ++item) EXPECT_EQ(isMenuItemChecked(11, item), item == 5) << item;
    // No item has the number 99, so none gets the mark, and the mark on item 5 is still taken
    // away.
    checkMenuItemOnly(11, 99);
    for (int item = 1; item <= countMenuItems(11); ++item) EXPECT_FALSE(isMenuItemChecked(11, item)) << item;

    checkMenuItem(4, 1, true);  // an item that opens a submenu
    // Item 8 gains the mark while item 1 keeps its own, since an item that opens a submenu is
    // passed over when the others are cleared.
    checkMenuItemOnly(4, 8);
    EXPECT_TRUE(isMenuItemChecked(4, 1));
    EXPECT_TRUE(isMenuItemChecked(4, 8));
    checkMenuItemOnly(999, 1);  // missing menu: nothing
    createMenu(50, "Empty");
    // Marking an item that an empty menu lacks must not create it.
    checkMenuItemOnly(50, 1);
    EXPECT_EQ(countMenuItems(50), 0);
}

// Choosing an item as the menu does (its action triggered) leaves its mark to the program: a marked
// item chosen again stays marked, a plain one gets no box.
TEST_F(MenusTest, ChoosingAnItemLeavesItsMarkAsTheProgramSetIt)
{
    install("English");
    checkMenuItem(11, 3, true);
    // Qt's action list counts from 0, so at(2) is item 3 and at(4) is item 5.
    QAction* marked = menuWidget(11)->actions().at(2);
    QAction* plain = menuWidget(11)->actions().at(4);
    // Triggering a checkable QAction flips its check mark, so without a correction the marked item
    // would lose its mark here.
    marked->trigger();
    plain->trigger();
    EXPECT_EQ(chosen, (std::vector<Chosen>{{11, 3, 0}, {11, 5, 0}}));
    EXPECT_TRUE(isMenuItemChecked(11, 3));
    EXPECT_TRUE(marked->isCheckable());
    EXPECT_FALSE(plain->isCheckable());
    EXPECT_FALSE(isMenuItemChecked(11, 5));
}

TEST_F(MenusTest, ChoosingItemsReachesTheHandlerOnlyWhenEnabled)
{
    install("English");
    EXPECT_TRUE(chooseMenuItem(3, 1));
    EXPECT_FALSE(chooseMenuItem(3, 3));  // a separator
    EXPECT_FALSE(chooseMenuItem(1, 1));  // opens a submenu
    // Item 0 stands for the menu as a whole. Its state is kept apart from that of the items, and a
    // choice needs both: item 1 is refused while the menu is off, although it still counts as
    // enabled itself.
    disableMenuItem(3, 0);
    EXPECT_FALSE(chooseMenuItem(3, 1));
    EXPECT_TRUE(isMenuItemEnabled(3, 1)) << "disabling the whole menu changed an item";
    enableMenuItem(3, 0);
    disableMenuItem(3, 2);
    EXPECT_FALSE(chooseMenuItem(3, 2));
    EXPECT_TRUE(chooseMenuItem(3, 4));
    // Six choices were tried, and the four refused ones left no trace in the handler.
    EXPECT_EQ(chosen, (std::vector<Chosen>{{3, 1, 0}, {3, 4, 0}}));
}

TEST_F(MenusTest, CommandKeysWorkThroughCtrlOnTheBoard)
{
    install("English");
    // The key goes to the window's content and not to a menu, so it works as a shortcut of the
    // active window, which SetUp waited for.
    QTest::keyClick(windowContent(1), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(chosen, (std::vector<Chosen>{{3, 1, 0}}));
    disableMenuItem(3, 0);
    QTest::keyClick(windowContent(1), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(chosen.size(), 1u);
    // This looks the key up directly, without a key event. Menu 3 is still disabled, which does
    // not hold back an item of menu 1.
    EXPECT_TRUE(chooseMenuCommandKey('q'));
    EXPECT_EQ(chosen.back(), (Chosen{1, 15, 0}));
}

TEST_F(MenusTest, InstalledItemsKeepTheirDescribedState)
{
    MenuResource resource;
    std::string error;
    ASSERT_TRUE(parseMenuResource("menu Speed 12 Speed\nitem Slow | checked\nitem Fast | disabled | key=F\n"
                                  "menu Top 30 Top\nitem Speed | submenu=Speed\n",
                                  resource, error))
        << error;
    // The description links the menus by name. Installing turns that into a number, so item 1 of
    // menu 30 reports submenu 12, and its action holds the very QMenu that menu 12 uses.
    installMenus(resource);
    EXPECT_TRUE(isMenuItemChecked(12, 1));
    EXPECT_FALSE(isMenuItemEnabled(12, 2));
    EXPECT_EQ(menuItemCommandKey(12, 2), 'F');
    EXPECT_EQ(menuItemSubmenu(30, 1), 12);
    EXPECT_EQ(menuWidget(30)->actions().front()->menu(), menuWidget(12));
    deleteMenu(12);
    EXPECT_EQ(menuItemSubmenu(30, 1), 0) << "an item still opened a deleted menu";
}

TEST_F(MenusTest, ItemsAreNumberedWithSeparatorsAndEditable)
{
    createMenu(12, "Piece Speed");
    // The semicolons divide the items and a lone "-" makes a separator, which takes number 4 and
    // leaves 20 as item 5.
    appendMenuItems(12, "1;2;3;-;20");
    EXPECT_EQ(countMenuItems(12), 5);
    EXPECT_TRUE(isMenuItemSeparator(12, 4));
    EXPECT_EQ(menuItemText(12, 5), "20");
    // Inserting after item 0 puts the text in front. The menu is then 0, 1, 2, 3, separator, 20,
    // so deleting item 5 removes the separator and 20 moves up to number 5.
    insertMenuItem(12, 0, "0");
    EXPECT_EQ(menuItemText(12, 1), "0");
    deleteMenuItem(12, 5);
    EXPECT_EQ(countMenuItems(12), 5);
    EXPECT_EQ(menuItemText(12, 5), "20");
    setMenuItemText(12, 2, "one");
    setMenuItemCommandKey(12, 2, 'K');
    EXPECT_EQ(menuItemText(12, 2), "one");
    EXPECT_EQ(menuItemCommandKey(12, 2), 'K');
    EXPECT_EQ(menuItemText(12, 40), "");
    // "&" is the program's plain ampersand, never a shortcut marker that would vanish from the item.
    setMenuItemText(12, 3, "Sound & Speech");
    EXPECT_EQ(menuItemText(12, 3), "Sound & Speech");
}

TEST_F(MenusTest, TheApplicationMenuShowsInHelpAndEditWithoutRenumberingThem)
{
    install("English");
    createMenu(menunum::application, "Tavrenix Backgammon");
    appendMenuItem(menunum::application, "About Tavrenix Backgammon", fourCharCode("abou"));
    appendMenuItem(menunum::application, "Credits");
    appendMenuItem(menunum::application, "Preferences...", fourCharCode("pref"));
    EXPECT_EQ(countMenuItems(6), 7);
    EXPECT_EQ(countMenuItems(2), 3);

    QList<QAction*> help = menuWidget(6)->actions();
    // Help's own seven items fill indexes 0 to 6, the added separator is 7, About is 8 and Credits
    // is 9. These extra actions are absent from countMenuItems, so the program's numbers for Help
    // stay valid.
    ASSERT_EQ(help.size(), 7 + 3);  // a separator, About, Credits
    EXPECT_EQ(help[8]->text(), "About Tavrenix Backgammon");
    QList<QAction*> edit = menuWidget(2)->actions();
    // Edit receives a separator at index 3 and Preferences at index 4.
    ASSERT_EQ(edit.size(), 3 + 2);
    EXPECT_EQ(edit[4]->text(), "Preferences...");

    help[9]->trigger();
    edit[4]->trigger();
    // A borrowed item reports the application menu's number, 254, and its position there, not the
    // menu it was shown in. Credits is item 2 there and Preferences is item 3.
    EXPECT_EQ(chosen, (std::vector<Chosen>{{254, 2, 0}, {254, 3, fourCharCode("pref")}}));
}

} // namespace
