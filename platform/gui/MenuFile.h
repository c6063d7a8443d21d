// The menu description files of resources/menus/ ("MenuBarEnglish.txt" and the other languages): the
// menus, their items and the menu bars, read into plain records. The format is in resources/menus/README.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct MenuItemDesc {
    std::string text;
    bool separator = false;
    char commandKey = 0;          // typed with Command (Ctrl)
    std::uint32_t command = 0;    // four-character command code, 0 for none
    std::string submenu;          // name of the menu the item opens
    bool disabled = false;
    bool checked = false;
};

struct MenuDesc {
    std::string name;
    int id = 0;
    std::string title;
    std::vector<MenuItemDesc> items;
};

struct MenuBarDesc {
    std::string name;
    std::vector<std::string> menus;
};

struct MenuResource {
    std::vector<MenuDesc> menus;
    std::vector<MenuBarDesc> bars;

    const MenuDesc* findMenu(std::string_view name) const;
    const MenuBarDesc* findBar(std::string_view name) const;
};

constexpr std::uint32_t fourCharCode(const char (&code)[5])
{
    return (std::uint32_t(std::uint8_t(code[0])) << 24) | (std::uint32_t(std::uint8_t(code[1])) << 16) |
           (std::uint32_t(std::uint8_t(code[2])) << 8) | std::uint32_t(std::uint8_t(code[3]));
}

// False with a message naming the line when the text is not a valid description.
bool parseMenuResource(std::string_view text, MenuResource& resource, std::string& error);
// Reads resources/menus/<name>.txt ("MenuBarFrench" gives MenuBarFrench.txt).
bool loadMenuResource(std::string_view name, MenuResource& resource, std::string& error);
std::string menuResourcePath(std::string_view name);

} // namespace platform
