/*
 * Menu descriptions are read from a text file, one directive per line, into menus, their items and
 * bars. Parsing first collects the lines and then checks the names that bars and submenus refer
 * to, so a menu may be used above the line that defines it. Everything is built in a local result
 * and moved to the caller only at the end; after a failure the caller's resource is unchanged and
 * error says why.
 */
#include "platform/gui/MenuFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/core/Folders.h"
#include "platform/core/TextFile.h"

namespace platform {

namespace {

// Also removes the carriage return of Windows line endings. The result is a view into the caller's
// text, which has to outlive it.
std::string_view trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Splits off the first word.
std::string_view firstWord(std::string_view& rest)
{
    // From "menu file 3 Saved games" three calls take "menu", "file" and "3" and leave "Saved
    // games". An empty rest gives an empty word, which callers must check for.
    rest = trim(rest);
    std::size_t end = 0;
    while (end < rest.size() && !std::isspace(static_cast<unsigned char>(rest[end]))) ++end;
    std::string_view word = rest.substr(0, end);
    rest = trim(rest.substr(end));
    return word;
}

bool fail(std::string& error, int line, std::string_view what)
{
    error = "line " + std::to_string(line) + ": " + std::string(what);
    return false;
}

// Takes the text after an item's first bar. "key=S | disabled" sets commandKey to 'S' on the first
// pass and disabled on the second. On failure the item may be half filled, and the caller drops
// it.
bool parseItemOptions(std::string_view options, MenuItemDesc& item, std::string& error, int line)
{
    while (!options.empty()) {
        std::size_t bar = options.find('|');
        // Without another bar, find gives npos and substr takes all that is left.
        std::string_view option = trim(options.substr(0, bar));
        options = bar == std::string_view::npos ? std::string_view() : options.substr(bar + 1);
        if (option.empty()) continue;
        std::size_t eq = option.find('=');
        std::string_view key = trim(option.substr(0, eq));
        // Only the first '=' splits, so "key==" yields the key '='. The flags need an empty value,
        // so "disabled=1" ends as an unknown option.
        std::string_view value = eq == std::string_view::npos ? std::string_view() : trim(option.substr(eq + 1));
        if (key == "key") {
            if (value.size() != 1 || static_cast<unsigned char>(value[0]) < 33 || static_cast<unsigned char>(value[0]) > 126)
                return fail(error, line, "a command key is one printable ASCII character");
            item.commandKey = value[0];
        } else if (key == "command") {
            // Counted after trimming, so a code cannot begin or end with a space.
            if (value.size() != 4) return fail(error, line, "a command code has four characters");
            // A view has no closing zero, so the four characters are copied into an array that has
            // one.
            const char code[5] = {value[0], value[1], value[2], value[3], 0};
            item.command = fourCharCode(code);
        } else if (key == "submenu") {
            if (value.empty()) return fail(error, line, "submenu needs a menu name");
            item.submenu = std::string(value);
        } else if (key == "disabled" && value.empty()) {
            item.disabled = true;
        } else if (key == "checked" && value.empty()) {
            item.checked = true;
        } else {
            return fail(error, line, "unknown item option \"" + std::string(key) + "\"");
        }
    }
    return true;
}

} // namespace

// The pointer leads into the menus vector and is good only until that vector changes.
const MenuDesc* MenuResource::findMenu(std::string_view name) const
{
    for (const MenuDesc& menu : menus)
        if (menu.name == name) return &menu;
    return nullptr;
}

const MenuBarDesc* MenuResource::findBar(std::string_view name) const
{
    for (const MenuBarDesc& bar : bars)
        if (bar.name == name) return &bar;
    return nullptr;
}

bool parseMenuResource(std::string_view text, MenuResource& resource, std::string& error)
{
    MenuResource result;
    MenuDesc* current = nullptr;
    int lineNumber = 0;
    // Skips a UTF-8 byte order mark, which would otherwise become part of the first directive.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    while (!text.empty()) {
        // Counted before blank lines and comments are skipped, so reported numbers match the file.
        ++lineNumber;
        std::size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        std::string_view rest = line;
        std::string_view directive = firstWord(rest);
        if (directive == "menu") {
            std::string_view name = firstWord(rest);
            std::string_view idText = firstWord(rest);
            int id = 0;
            // from_chars stops at the first character that is no digit: "12x" gives 12 with ptr at
            // the x, so ptr must also have reached the end. Numbers too large for int come back in
            // ec.
            auto [ptr, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
            if (name.empty() || ec != std::errc() || ptr != idText.data() + idText.size() || id <= 0 || id > 32767)
                return fail(error, lineNumber, "expected: menu <name> <id 1-32767> <title>");
            if (result.findMenu(name)) return fail(error, lineNumber, "menu \"" + std::string(name) + "\" given twice");
            for (const MenuDesc& other : result.menus)
                if (other.id == id) return fail(error, lineNumber, "menu id " + std::to_string(id) + " given twice");
            // The title is all that remains of the line, inner spaces included, and may be empty.
            result.menus.push_back({std::string(name), id, std::string(rest), {}});
            // push_back may move the vector's elements, so the pointer is taken anew after each
            // one.
            current = &result.menus.back();
        } else if (directive == "item" || directive == "separator") {
            if (!current) return fail(error, lineNumber, "an item before any menu");
            MenuItemDesc item;
            if (directive == "separator") {
                item.separator = true;
            } else {
                std::size_t bar = rest.find('|');
                item.text = std::string(trim(rest.substr(0, bar)));
                if (item.text.empty()) return fail(error, lineNumber, "an item needs a text");
                if (bar != std::string_view::npos && !parseItemOptions(rest.substr(bar + 1), item, error, lineNumber))
                    return false;
            }
            current->items.push_back(std::move(item));
        } else if (directive == "bar") {
            MenuBarDesc bar;
            bar.name = std::string(firstWord(rest));
            if (bar.name.empty()) return fail(error, lineNumber, "expected: bar <name> <menu> ...");
            if (result.findBar(bar.name)) return fail(error, lineNumber, "bar \"" + bar.name + "\" given twice");
            while (!rest.empty()) bar.menus.emplace_back(firstWord(rest));
            result.bars.push_back(std::move(bar));
            // Items after a bar are refused until another menu line comes.
            current = nullptr;
        } else {
            return fail(error, lineNumber, "unknown line \"" + std::string(directive) + "\"");
        }
    }
    // The walk below relies on these two checks: findMenu cannot return null there.
    for (const MenuBarDesc& bar : result.bars)
        for (const std::string& name : bar.menus)
            if (!result.findMenu(name)) return fail(error, 0, "bar " + bar.name + " names no menu \"" + name + "\"");
    for (const MenuDesc& menu : result.menus)
        for (const MenuItemDesc& item : menu.items)
            if (!item.submenu.empty() && !result.findMenu(item.submenu))
                return fail(error, 0, "menu " + menu.name + " opens no menu \"" + item.submenu + "\"");
    // A menu reached again through its own submenus would open itself without end.
    for (const MenuDesc& start : result.menus) {
        // A depth-first walk without recursion: path holds the chain of menus from start, next the
        // index of the item to try in each. If A opens B and B opens A, path grows to A, B, and
        // B's item then names the start, which is the error.
        std::vector<const MenuDesc*> path{&start};
        std::vector<std::size_t> next{0};
        while (!path.empty()) {
            const MenuDesc& menu = *path.back();
            // All items of this menu are tried, so the walk steps back to the menu that opened it.
            if (next.back() == menu.items.size()) {
                path.pop_back();
                next.pop_back();
                continue;
            }
            // The index moves on before a submenu is pushed, so the walk resumes at the following
            // item when it returns.
            const std::string& name = menu.items[next.back()++].submenu;
            if (name.empty()) continue;
            if (name == start.name) return fail(error, 0, "menu " + start.name + " opens itself through its submenus");
            const MenuDesc* sub = result.findMenu(name);
            // Since no menu stands twice in path, its length cannot exceed the number of menus and
            // the walk ends.
            if (std::find(path.begin(), path.end(), sub) != path.end()) continue;   // a loop met from its own start
            path.push_back(sub);
            next.push_back(0);
        }
    }
    resource = std::move(result);
    error.clear();
    return true;
}

std::string menuResourcePath(std::string_view name)
{
    return joinPath(joinPath(resourcesFolder(), "menus"), std::string(name) + ".txt");
}

// Errors from the parser carry a line number but not the path; only a failed read names the file.
bool loadMenuResource(std::string_view name, MenuResource& resource, std::string& error)
{
    std::string text;
    const std::string path = menuResourcePath(name);
    if (!readWholeFile(path, text)) {
        error = "cannot read " + path;
        return false;
    }
    return parseMenuResource(text, resource, error);
}

} // namespace platform
