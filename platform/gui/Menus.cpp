/*
 * Keeps menus and bars as records keyed by number and name, and rebuilds the Qt widgets from them
 * when they change. Callers name an item by its position, which is looked up again on each call
 * because inserting or deleting shifts it. Structural changes end in render, and changes to the
 * application menu in renderHosts, since its items are shown as copies inside the Edit and Help
 * menus. A choice by mouse, shortcut or program comes down to dispatch, which calls the one
 * registered handler. The maps and the two by-key flags are shared by the whole file.
 */
#include "platform/gui/Menus.h"
#include "platform/gui/SystemUtilities.h"

#include <QAction>
#include <QEvent>
#include <QShortcutEvent>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gui/EventPump.h"
#include "platform/gui/Windows.h"
#include "platform/gui/WindowsInternal.h"

namespace platform {

namespace {

// One row of a menu. Its number is not stored: it is the index in MenuRecord::items plus one.
struct Item {
    // A child of the record's owner, so copying or erasing an Item leaves the action alive;
    // whoever removes a row deletes it.
    QAction* action = nullptr;
    bool separator = false;
    // A menu number, 0 for none. render turns it into a QMenu, so it may name a menu that does not
    // exist.
    int submenu = 0;
    std::uint32_t command = 0;
    char key = 0;
};

bool gChoosingByKey = false;  // set while an item's own command key triggers it

// Owns a menu's item actions and sees their key equivalents arrive, so the handler can tell an item typed
// with its key from one chosen with the mouse.
class ItemOwner : public QObject {
public:
    // Triggers the action itself while the flag is up, and returns true so that Qt does not
    // trigger it a second time. Ambiguous shortcuts, where several actions claim the same key, are
    // left to Qt.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* action = qobject_cast<QAction*>(watched);
        if (!action || event->type() != QEvent::Shortcut || static_cast<QShortcutEvent*>(event)->isAmbiguous())
            return false;
        const bool outer = std::exchange(gChoosingByKey, true);
        action->activate(QAction::Trigger);
        gChoosingByKey = outer;
        return true;
    }
};

// Members are destroyed in reverse order, so the QMenu goes before the owner and its actions.
struct MenuRecord {
    int id = 0;
    std::unique_ptr<ItemOwner> owner;  // holds the item actions, so a rebuilt QMenu never deletes them
    std::unique_ptr<QMenu> menu;
    std::vector<Item> items;
    // Also children of the owner, but render deletes them one by one, as each rebuild makes new
    // ones.
    std::vector<QAction*> shownCopies;  // the application menu's items shown here
    // Kept apart from the items' own states, so enabling the menu again brings back just those
    // items that were enabled.
    bool enabled = true;
};

// The bar widget can go with its window; the QPointer then turns null while the entry stays in the
// map.
struct AttachedBar {
    std::string name;
    QPointer<QMenuBar> bar;
};

std::map<int, std::unique_ptr<MenuRecord>> gMenus;
// Bars hold menu numbers, not pointers: a number without a menu is skipped, and shows up once that
// menu is created.
std::map<std::string, std::vector<int>, std::less<>> gBars;
std::map<int, AttachedBar> gAttached;  // by window
MenuCommandHandler gCommandHandler;
bool gChosenByKey = false;  // how the item whose handler runs now was chosen

MenuRecord* findMenu(int id)
{
    auto it = gMenus.find(id);
    return it == gMenus.end() ? nullptr : it->second.get();
}

// Turns a 1-based number into an index: item 3 is items[2], and 0 or a number past the end gives
// null. The pointer is good only until the item list changes.
Item* findItem(int menu, int item)
{
    MenuRecord* record = findMenu(menu);
    if (!record || item < 1 || item > static_cast<int>(record->items.size())) return nullptr;
    return &record->items[static_cast<std::size_t>(item - 1)];
}

// Both 's' and 'S' give Ctrl+S. Key 0 gives an empty sequence, which takes an action's shortcut
// away. The cast matters because toupper is undefined for negative char values.
QKeySequence shortcutFor(char key)
{
    if (key == 0) return {};
    return QKeySequence(QStringLiteral("Ctrl+") + QChar(std::toupper(static_cast<unsigned char>(key))));
}

// The common end of every choice. The by-key flag is taken and cleared first, even if the item is
// then refused, so it cannot leak into a later choice. A missing, disabled, separator or submenu
// item returns without calling the handler.
void dispatch(int menu, int item)
{
    const bool byKey = std::exchange(gChoosingByKey, false);  // this item was typed, not one its handler chooses
    MenuRecord* record = findMenu(menu);
    Item* entry = findItem(menu, item);
    if (!record || !entry || !record->enabled || entry->separator || entry->submenu != 0) return;
    if (!entry->action->isEnabled()) return;
    if (!gCommandHandler) return;
    HandlerScope scope;
    // A copy, so the handler can be replaced while it runs. The entry is not touched after the
    // call, since the handler may delete the item.
    MenuCommandHandler handler = gCommandHandler;
    // Restored afterwards because handlers can nest: if a typed item's handler chooses another
    // item, the inner one sees false and the outer one sees true again.
    const bool outer = std::exchange(gChosenByKey, byKey);
    handler(menu, item, entry->command);
    gChosenByKey = outer;
}

// Empties each attached bar and fills it again from its list in gBars. addMenu does not take
// ownership, so the menus stay with their records. A bar whose name has no list is left empty.
void refreshBars()
{
    for (auto& [window, attached] : gAttached) {
        if (attached.bar.isNull()) continue;
        attached.bar->clear();
        auto bar = gBars.find(attached.name);
        if (bar == gBars.end()) continue;
        for (int id : bar->second)
            if (MenuRecord* record = findMenu(id)) attached.bar->addMenu(record->menu.get());
    }
}

void render(int id);

// The copies are snapshots of text, shortcut and enabled state, so any change to the application
// menu has to rebuild both menus that show them.
void renderHosts()
{
    render(menunum::edit);
    render(menunum::help);
}

// Rebuilds the QMenu from the records. Clearing it only detaches the item actions, as they belong
// to the owner; the shown copies have no further use and are deleted.
void render(int id)
{
    MenuRecord* record = findMenu(id);
    if (!record) return;
    QMenu* menu = record->menu.get();
    menu->clear();
    for (QAction* copy : record->shownCopies) delete copy;
    record->shownCopies.clear();
    for (Item& item : record->items) {
        // Looked up on each render; a number without a menu detaches the submenu but stays in the
        // record, so the item still cannot be chosen.
        MenuRecord* sub = item.submenu ? findMenu(item.submenu) : nullptr;
        item.action->setMenu(sub ? sub->menu.get() : nullptr);
        menu->addAction(item.action);
    }
    menu->menuAction()->setEnabled(record->enabled);
    if (id != menunum::edit && id != menunum::help) return;
    MenuRecord* application = findMenu(menunum::application);
    if (!application) return;
    bool first = true;
    for (std::size_t k = 0; k < application->items.size(); ++k) {
        const Item& source = application->items[k];
        bool preferences = source.command == fourCharCode("pref");
        // Sorts the application items between the two hosts: for menu 2 only the 'pref' item
        // passes, for menu 6 all the others do. Separators are dropped in both.
        if (source.separator || preferences != (id == menunum::edit)) continue;
        // The dividing line is added with the first copy, so a host that receives none does not
        // end in a stray line.
        if (first) {
            auto* line = new QAction(record->owner.get());
            line->setSeparator(true);
            menu->addAction(line);
            record->shownCopies.push_back(line);
            first = false;
        }
        auto* copy = new QAction(source.action->text(), record->owner.get());
        copy->setEnabled(source.action->isEnabled() && application->enabled);
        copy->setShortcut(source.action->shortcut());
        copy->installEventFilter(record->owner.get());
        // The copy reports menu 254 and the item's number there, not its place in Edit or Help.
        // The number stays right because inserting or deleting application items rebuilds the
        // copies.
        const int item = static_cast<int>(k) + 1;
        QObject::connect(copy, &QAction::triggered, [item] { dispatch(menunum::application, item); });
        menu->addAction(copy);
        record->shownCopies.push_back(copy);
    }
}

void changed(int id)
{
    if (id == menunum::application) renderHosts();
    else render(id);
}

// The connection holds the menu's number and the action, not the item's position. The position is
// searched for when the action fires, since rows may have been inserted or deleted since.
QAction* newItemAction(MenuRecord* record, std::string_view text)
{
    auto* action = new QAction(toPlatformTitle(text), record->owner.get());
    action->installEventFilter(record->owner.get());
    const int menu = record->id;
    QObject::connect(action, &QAction::triggered, [menu, action](bool checked) {
        // Qt flips a checkable item as it is chosen; the program alone sets marks, so the flip is undone
        // (the language in force, chosen again, would otherwise lose its mark and show an empty box).
        if (action->isCheckable()) action->setChecked(!checked);
        MenuRecord* owner = findMenu(menu);
        if (!owner) return;
        for (std::size_t k = 0; k < owner->items.size(); ++k)
            if (owner->items[k].action == action) return dispatch(menu, static_cast<int>(k) + 1);
    });
    return action;
}

// Takes a 0-based index and clamps it to the end: 9 in a menu of four items becomes 4. It changes
// the records only, so callers render afterwards, and Item pointers taken earlier are no longer
// valid.
void insertItem(MenuRecord* record, std::size_t at, std::string_view text, bool separator, std::uint32_t command)
{
    Item item;
    item.action = newItemAction(record, separator ? std::string_view() : text);
    item.separator = separator;
    item.action->setSeparator(separator);
    item.command = command;
    record->items.insert(record->items.begin() + static_cast<std::ptrdiff_t>(std::min(at, record->items.size())), item);
}

} // namespace

// Numbers of 0 or less are refused, as 0 means "no submenu" elsewhere. Replacing a menu goes
// through deleteMenu, so items that opened the old one lose their link and must be given it again.
bool createMenu(int menu, std::string_view title)
{
    if (menu <= 0) return false;
    deleteMenu(menu);
    auto record = std::make_unique<MenuRecord>();
    record->id = menu;
    record->owner = std::make_unique<ItemOwner>();
    record->menu = std::make_unique<QMenu>();
    record->menu->setTitle(toPlatformTitle(title));
    // Qt would otherwise hide leading, trailing and doubled separators, which still count as items
    // here.
    record->menu->setSeparatorsCollapsible(false);
    gMenus[menu] = std::move(record);
    refreshBars();
    changed(menu);
    return true;
}

void deleteMenu(int menu)
{
    auto it = gMenus.find(menu);
    if (it == gMenus.end()) return;
    // Unlinks every item that opens this menu before its QMenu is destroyed; such an item becomes
    // an ordinary one. Bars keep the number, so a menu created again under it returns to its
    // place.
    for (auto& [id, other] : gMenus)
        for (Item& item : other->items)
            if (item.submenu == menu) {
                item.submenu = 0;
                item.action->setMenu(static_cast<QMenu*>(nullptr));
            }
    gMenus.erase(it);
    if (menu == menunum::application) renderHosts();
}

void deleteAllMenus()
{
    // All links go first, because the records are destroyed one after another and an action could
    // otherwise still refer to a QMenu already gone.
    for (auto& [id, record] : gMenus)
        for (Item& item : record->items) item.action->setMenu(static_cast<QMenu*>(nullptr));
    gMenus.clear();
}

bool menuExists(int menu) { return findMenu(menu) != nullptr; }

std::string menuTitle(int menu)
{
    MenuRecord* record = findMenu(menu);
    return record ? record->menu->title().toStdString() : std::string();
}

void setMenuTitle(int menu, std::string_view title)
{
    if (MenuRecord* record = findMenu(menu)) record->menu->setTitle(toPlatformTitle(title));
}

// Works in passes because an item may open a menu that comes later in the description: first all
// menus and items, then the submenu numbers, then the rendering. Ids must be positive and submenu
// names must occur in the resource.
bool installMenus(const MenuResource& resource)
{
    for (const MenuDesc& desc : resource.menus) {
        createMenu(desc.id, desc.title);
        MenuRecord* record = findMenu(desc.id);
        for (const MenuItemDesc& item : desc.items) {
            insertItem(record, record->items.size(), item.text, item.separator, item.command);
            Item& added = record->items.back();
            added.key = item.commandKey;
            added.action->setShortcut(shortcutFor(item.commandKey));
            added.action->setEnabled(!item.disabled);
            added.action->setCheckable(item.checked);
            added.action->setChecked(item.checked);
        }
    }
    for (const MenuDesc& desc : resource.menus) {
        MenuRecord* record = findMenu(desc.id);
        // Index k matches in both lists, since createMenu started the menu empty and the items
        // were appended in order.
        for (std::size_t k = 0; k < desc.items.size(); ++k)
            if (!desc.items[k].submenu.empty())
                record->items[k].submenu = resource.findMenu(desc.items[k].submenu)->id;
    }
    for (const MenuDesc& desc : resource.menus) render(desc.id);
    renderHosts();
    refreshBars();
    return true;
}

// Names become numbers here, so the bar no longer depends on the resource. A bar of the same name
// is overwritten, and windows already showing it are refilled at once.
bool createMenuBar(const MenuResource& resource, std::string_view barName)
{
    const MenuBarDesc* bar = resource.findBar(barName);
    if (!bar) return false;
    std::vector<int> ids;
    for (const std::string& name : bar->menus) ids.push_back(resource.findMenu(name)->id);
    gBars[std::string(barName)] = ids;
    refreshBars();
    return true;
}

void createEmptyMenuBar(std::string_view barName)
{
    gBars[std::string(barName)] = {};
    refreshBars();
}

namespace {
// Its destructor runs on every way out of attachMenuBar, the early return included, once the bar
// has been added or removed. A null point, which an empty rectangle also gives, means there is no
// place to keep.
struct ContentPlaceKeeper {
    int window;
    QPoint place;
    ~ContentPlaceKeeper()
    {
        QWidget* frame = windowFrame(window);
        if (!frame || place.isNull()) return;
        // Lays the window out now, so that the content's offset already allows for the bar when it
        // is moved.
        if (frame->layout()) frame->layout()->activate();
        // Placed by its content (setGeometry, not move: until the window manager has framed the window,
        // move places the frame, title bar and border included, and the content lands that much lower),
        // with the bar and the title bar kept on the screen.
        moveWindowContent(window, place);
    }
};
} // namespace

void attachMenuBar(std::string_view barName, int window)
{
    // The content keeps its place on the screen when a bar comes or goes: otherwise a place saved from
    // the content moves the window down by the bar's height at every start.
    const QRect contentBefore = windowContentRectToKeep(window);
    ContentPlaceKeeper keep{window, contentBefore.topLeft()};
    // The old bar is detached from the window before it is deleted, and its entry goes too, so an
    // empty name or a missing window leaves nothing attached.
    auto old = gAttached.find(window);
    if (old != gAttached.end()) {
        setWindowMenuBar(window, nullptr);
        delete old->second.bar.data();
        gAttached.erase(old);
    }
    QWidget* frame = windowFrame(window);
    if (barName.empty() || !frame) return;
    auto* bar = new QMenuBar(frame);
    // Keeps the bar inside the window on platforms that would move it to a system-wide menu bar.
    bar->setNativeMenuBar(false);
    // Entered before refreshBars, which fills only the bars it finds in this map. A name without a
    // list gives an empty bar that fills once the list is created.
    gAttached[window] = {std::string(barName), bar};
    setWindowMenuBar(window, bar);
    bar->setVisible(true);  // a child added to a shown window stays hidden otherwise, and so do its keys
    refreshBars();
}

std::string attachedMenuBar(int window)
{
    auto it = gAttached.find(window);
    return it == gAttached.end() || it->second.bar.isNull() ? std::string() : it->second.name;
}

void appendMenuToBar(std::string_view barName, int menu)
{
    auto bar = gBars.find(barName);
    if (bar == gBars.end()) return;
    bar->second.push_back(menu);
    refreshBars();
}

// Removes every occurrence of the number from the bar; the menu itself lives on.
void removeMenuFromBar(std::string_view barName, int menu)
{
    auto bar = gBars.find(barName);
    if (bar == gBars.end()) return;
    auto& ids = bar->second;
    ids.erase(std::remove(ids.begin(), ids.end(), menu), ids.end());
    refreshBars();
}

void deleteMenuBar(std::string_view barName)
{
    auto bar = gBars.find(barName);
    if (bar != gBars.end()) gBars.erase(bar);
    for (auto it = gAttached.begin(); it != gAttached.end();) {
        if (it->second.name == barName) {
            setWindowMenuBar(it->first, nullptr);
            delete it->second.bar.data();
            it = gAttached.erase(it);
        } else {
            ++it;
        }
    }
}

// "Open;-;Quit" adds an item, a separator and an item. An empty part still counts: "Open;" adds a
// second item without text. All get command 0, and the menu is rendered once at the end.
void appendMenuItems(int menu, std::string_view items)
{
    MenuRecord* record = findMenu(menu);
    if (!record) return;
    while (true) {
        std::size_t end = items.find(';');
        std::string_view text = items.substr(0, end);
        insertItem(record, record->items.size(), text, text == "-", 0);
        if (end == std::string_view::npos) break;
        items.remove_prefix(end + 1);
    }
    changed(menu);
}

// Here "-" is ordinary text, unlike in insertMenuItem. The new item is last, so the count is its
// number.
int appendMenuItem(int menu, std::string_view text, std::uint32_t command)
{
    MenuRecord* record = findMenu(menu);
    if (!record) return 0;
    insertItem(record, record->items.size(), text, false, command);
    changed(menu);
    return static_cast<int>(record->items.size());
}

int appendMenuSeparator(int menu)
{
    MenuRecord* record = findMenu(menu);
    if (!record) return 0;
    insertItem(record, record->items.size(), {}, true, 0);
    changed(menu);
    return static_cast<int>(record->items.size());
}

void insertMenuItem(int menu, int after, std::string_view text, std::uint32_t command)
{
    MenuRecord* record = findMenu(menu);
    if (!record) return;
    // The 1-based number of the item before is also the 0-based index of the new one: after 2
    // inserts at index 2, which makes item 3. Negative values count as 0, and values past the end
    // append.
    insertItem(record, static_cast<std::size_t>(std::max(after, 0)), text, text == "-", command);
    changed(menu);
}

void deleteMenuItem(int menu, int item)
{
    MenuRecord* record = findMenu(menu);
    // This also covers a missing menu, so the record can be used below.
    if (!findItem(menu, item)) return;
    auto at = record->items.begin() + (item - 1);
    delete at->action;
    record->items.erase(at);
    changed(menu);
}

void deleteMenuItems(int menu)
{
    MenuRecord* record = findMenu(menu);
    if (!record) return;
    // Deleting an action takes it out of the widgets showing it. In Edit and Help the application
    // copies are not in this list, and changed puts them back.
    for (Item& item : record->items) delete item.action;
    record->items.clear();
    changed(menu);
}

int countMenuItems(int menu)
{
    MenuRecord* record = findMenu(menu);
    return record ? static_cast<int>(record->items.size()) : 0;
}

void enableMenuItem(int menu, int item)
{
    MenuRecord* record = findMenu(menu);
    if (!record) return;
    if (item == 0) {
        record->enabled = true;
        record->menu->menuAction()->setEnabled(true);
    } else if (Item* entry = findItem(menu, item)) {
        entry->action->setEnabled(true);
    }
    // Other menus show the very action that was changed and need no rendering; only the
    // application menu's copies must be made anew.
    if (menu == menunum::application) renderHosts();
}

// Disabling an item also clears its check mark, and enabling it later does not bring the mark
// back.
void disableMenuItem(int menu, int item)
{
    MenuRecord* record = findMenu(menu);
    if (!record) return;
    if (item == 0) {
        record->enabled = false;
        record->menu->menuAction()->setEnabled(false);
    } else if (Item* entry = findItem(menu, item)) {
        entry->action->setEnabled(false);
        entry->action->setChecked(false);
        entry->action->setCheckable(false);
    }
    if (menu == menunum::application) renderHosts();
}

// An item's answer leaves its menu's state out: it can be true in a disabled menu, where the item
// still cannot be chosen.
bool isMenuItemEnabled(int menu, int item)
{
    MenuRecord* record = findMenu(menu);
    if (!record) return false;
    if (item == 0) return record->enabled;
    Item* entry = findItem(menu, item);
    return entry && entry->action->isEnabled();
}

void checkMenuItem(int menu, int item, bool checked)
{
    Item* entry = findItem(menu, item);
    if (!entry || entry->separator) return;
    // An item without its mark is a plain item: a checkable one would show an empty box.
    entry->action->setCheckable(checked);
    entry->action->setChecked(checked);
}

bool isMenuItemChecked(int menu, int item)
{
    Item* entry = findItem(menu, item);
    return entry && entry->action->isChecked();
}

// Item 0 clears every mark too, as no position equals it.
void checkMenuItemOnly(int menu, int item)
{
    MenuRecord* record = findMenu(menu);
    if (!record || record->items.empty()) return;
    for (std::size_t k = 0; k < record->items.size(); ++k) {
        Item& entry = record->items[k];
        if (entry.separator || entry.submenu != 0) continue;
        const bool mark = static_cast<int>(k) + 1 == item;
        entry.action->setCheckable(mark);
        entry.action->setChecked(mark);
    }
}

bool isMenuItemSeparator(int menu, int item)
{
    Item* entry = findItem(menu, item);
    return entry && entry->separator;
}

std::string menuItemText(int menu, int item)
{
    Item* entry = findItem(menu, item);
    return entry && !entry->separator ? fromPlatformTitle(entry->action->text()) : std::string();
}

void setMenuItemText(int menu, int item, std::string_view text)
{
    Item* entry = findItem(menu, item);
    if (!entry || entry->separator) return;
    entry->action->setText(toPlatformTitle(text));
    if (menu == menunum::application) renderHosts();
}

char menuItemCommandKey(int menu, int item)
{
    Item* entry = findItem(menu, item);
    return entry ? entry->key : 0;
}

// The key is stored twice, in the record for chooseMenuCommandKey and as the action's shortcut for
// Qt, and the two must agree.
void setMenuItemCommandKey(int menu, int item, char key)
{
    Item* entry = findItem(menu, item);
    if (!entry || entry->separator) return;
    entry->key = key;
    entry->action->setShortcut(shortcutFor(key));
    if (menu == menunum::application) renderHosts();
}

std::uint32_t menuItemCommand(int menu, int item)
{
    Item* entry = findItem(menu, item);
    return entry ? entry->command : 0;
}

void setMenuItemCommand(int menu, int item, std::uint32_t command)
{
    if (Item* entry = findItem(menu, item)) entry->command = command;
    // The command decides whether the item is shown in Edit or Help, so a change can move its
    // copy.
    if (menu == menunum::application) renderHosts();
}

int menuItemSubmenu(int menu, int item)
{
    Item* entry = findItem(menu, item);
    return entry ? entry->submenu : 0;
}

// Create the submenu first: render links only a menu that exists at that moment.
void setMenuItemSubmenu(int menu, int item, int submenu)
{
    Item* entry = findItem(menu, item);
    if (!entry || entry->separator) return;
    entry->submenu = submenu;
    changed(menu);
}

void setMenuCommandHandler(MenuCommandHandler handler) { gCommandHandler = std::move(handler); }

// Repeats dispatch's tests because dispatch reports nothing back. True means the item could be
// chosen, even when no handler is set.
bool chooseMenuItem(int menu, int item)
{
    MenuRecord* record = findMenu(menu);
    Item* entry = findItem(menu, item);
    if (!record || !entry || !record->enabled || entry->separator || entry->submenu != 0 ||
        !entry->action->isEnabled())
        return false;
    dispatch(menu, item);
    return true;
}

// Goes through the attached bars by window number and their menus in order; submenus are searched
// only if a bar lists them too. The first item with the key decides: if it is disabled, the answer
// is false and no later match is tried.
bool chooseMenuCommandKey(char key)
{
    const int wanted = std::toupper(static_cast<unsigned char>(key));
    for (auto& [window, attached] : gAttached) {
        auto bar = gBars.find(attached.name);
        if (bar == gBars.end()) continue;
        for (int id : bar->second) {
            MenuRecord* record = findMenu(id);
            if (!record) continue;
            for (std::size_t k = 0; k < record->items.size(); ++k)
                if (record->items[k].key != 0 &&
                    std::toupper(static_cast<unsigned char>(record->items[k].key)) == wanted) {
                    gChoosingByKey = true;
                    const bool chosen = chooseMenuItem(id, static_cast<int>(k) + 1);
                    // Lowered again here because a refused item never reaches dispatch, which
                    // would have cleared it. Returning at once also keeps the loops off lists the
                    // handler may have changed.
                    gChoosingByKey = false;
                    return chosen;
                }
        }
    }
    return false;
}

// The record owns the widget, so the pointer lasts until the menu is deleted or created again.
QMenu* menuWidget(int menu)
{
    MenuRecord* record = findMenu(menu);
    return record ? record->menu.get() : nullptr;
}

bool menuItemChosenByKey() { return gChosenByKey; }

// Bars are taken off their windows and deleted before the menus they show. A window may already be
// gone, hence the test.
void resetMenuRecords()
{
    gChoosingByKey = false;
    gChosenByKey = false;
    for (auto& [window, attached] : gAttached) {
        if (windowFrame(window)) setWindowMenuBar(window, nullptr);
        delete attached.bar.data();
    }
    gAttached.clear();
    gBars.clear();
    deleteAllMenus();
    gCommandHandler = {};
}

} // namespace platform
