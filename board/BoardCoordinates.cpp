/*
 * Turns the text lines of a board's description into the global coordinate record that the board
 * layout reads. A read has three stages over shared globals: a reset, one key-and-value step per
 * line, and a last step that works out the right half's far corner. The bundled text files and the
 * lists from board files pass through the same stages, so a read that finds nothing still leaves a
 * complete default record. Parsing is lenient: malformed numbers give zeros or partial values
 * instead of an error.
 */
#include "board/BoardCoordinates.h"

#include <cctype>

#include "model/Services.h"
#include "platform/core/Folders.h"
#include "platform/core/Log.h"
#include "platform/core/ShortString.h"
#include "platform/core/TextFile.h"

BoardCoordinatesRec gBoardCoordinates;
Flag gTopRowNumbersGiven = kFalse;
platform::Str63 gBoardInfoName;
platform::Str63 gBoardInfoAuthor;
Flag gBoardCorrectionsApplied = kFalse;

namespace {

constexpr std::size_t kLineLimit = 63;

// Leading blanks, an optional sign, then the decimal number at the start, cut toward zero; 0 when the
// text does not start with a number. Kept as 16 bits.
long readNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        value = value * 10 + (text[i] - '0');
        // Ends the loop before a long run of digits can overflow; value is at most 10000009 here.
        // Narrowing to 16 bits comes later, so a coordinate written as 1234567 ends up as -10617.
        if (value > 1000000) break;
        ++i;
    }
    return negative ? -value : value;
}

std::int16_t to16(long v) { return static_cast<std::int16_t>(v); }

std::string_view limited(std::string_view text, std::size_t n) { return text.substr(0, std::min(n, text.size())); }

// `value` is the text after the line's first blank.
platform::Point16 readPoint(std::string_view value)
{
    std::size_t comma = value.find(',');
    if (comma == std::string_view::npos) return {};
    // The y text is cut to four characters, sign and blanks included: "120,-1234" gives x 120 and
    // y -123. The x text has no such cut.
    return {to16(readNumber(value.substr(0, comma))), to16(readNumber(limited(value.substr(comma + 1), 4)))};
}

ColorRGB16 readColour(std::string_view value)
{
    ColorRGB16 c;
    std::size_t first = value.find(',');
    c.red = static_cast<std::uint16_t>(readNumber(value.substr(0, first)));
    if (first == std::string_view::npos) return c;
    std::size_t second = value.find(',', first + 1);
    // With a single comma the second number is dropped too: "100,200" sets red to 100 and leaves
    // green and blue at 0.
    if (second == std::string_view::npos) return c;
    c.green = static_cast<std::uint16_t>(readNumber(value.substr(first + 1, second - first - 1)));
    c.blue = static_cast<std::uint16_t>(readNumber(limited(value.substr(second + 1), 5)));
    return c;
}

} // namespace

void beginBoardDescription()
{
    gBoardCoordinates = BoardCoordinatesRec{};
    gTopRowNumbersGiven = kFalse;
    gBoardInfoName.clear();
    gBoardInfoAuthor.clear();
    gBoardCorrectionsApplied = kFalse;
}

void applyBoardCoordinateLine(std::string_view line)
{
    // Cut on a character boundary: a name or author never ends in half a character.
    line = line.substr(0, platform::utf8CutLength(line, kLineLimit));
    std::size_t blank = line.find(' ');
    // A line without a blank, or starting with one, has no key and is skipped. The 63-byte cut
    // above includes the key, so "name " leaves 58 bytes for the name itself.
    if (blank == std::string_view::npos || blank == 0) return;
    std::string_view key = line.substr(0, blank);
    std::string_view value = line.substr(blank + 1);
    auto& c = gBoardCoordinates;
    struct PointKey {
        std::string_view key;
        platform::Point16 BoardCoordinatesRec::*field;
    };
    static const PointKey pointKeys[] = {
        {"leftTopLeft", &BoardCoordinatesRec::leftTopLeft},
        {"leftBottomRight", &BoardCoordinatesRec::leftBottomRight},
        {"rightTopLeft", &BoardCoordinatesRec::rightTopLeft},
        {"rightBottomRight", &BoardCoordinatesRec::rightBottomRight},
        {"trayTopLeft", &BoardCoordinatesRec::trayTopLeft},
        {"trayTopRight", &BoardCoordinatesRec::trayTopRight},
        {"trayBottomLeft", &BoardCoordinatesRec::trayBottomLeft},
        {"trayBottomRight", &BoardCoordinatesRec::trayBottomRight},
        {"rowNumber", &BoardCoordinatesRec::rowNumber},
        {"topRowNumber", &BoardCoordinatesRec::topRowNumber},
        {"bottomRowNumber", &BoardCoordinatesRec::bottomRowNumber},
        {"dieShadowOffset", &BoardCoordinatesRec::dieShadowOffset},
        {"cubeShadowOffset", &BoardCoordinatesRec::cubeShadowOffset},
        {"moveLightOffset", &BoardCoordinatesRec::moveLightOffset},
    };
    for (const PointKey& k : pointKeys)
        if (key == k.key) {
            // A repeated key overwrites the earlier value, and a value without a comma stores (0,
            // 0).
            c.*k.field = readPoint(value);
            if (key == "topRowNumber") gTopRowNumbersGiven = kTrue;
            return;
        }
    if (key == "trayWidth") c.trayWidth = to16(readNumber(limited(value, 4)));
    else if (key == "trayHeight") c.trayHeight = to16(readNumber(limited(value, 4)));
    else if (key == "barPieceOffset") c.barPieceOffset = to16(readNumber(limited(value, 4)));
    else if (key == "name") gBoardInfoName = c.name = value;
    else if (key == "author") gBoardInfoAuthor = c.author = value;
    else if (key == "pipcountColor") c.pipcountColor = readColour(value);
    // Anything else ("dummy", unknown keys, keys in another case) is ignored.
}

void finishBoardDescription()
{
    auto& c = gBoardCoordinates;
    // Replaces whatever a rightBottomRight line gave. With left x from 20 to 220 and
    // rightTopLeft.x 260, the result is 260 + 200 = 460.
    c.rightBottomRight.x = to16(c.rightTopLeft.x + (c.leftBottomRight.x - c.leftTopLeft.x));
    c.rightBottomRight.y = c.leftBottomRight.y;
}

// Does not reset the record. Callers run beginBoardDescription first; otherwise keys absent from
// these lines would keep the values of an earlier read.
void parseBoardCoordinates(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) applyBoardCoordinateLine(line);
    finishBoardDescription();
}

std::string boardResourcePath(std::string_view name)
{
    return platform::joinPath(platform::joinPath(platform::resourcesFolder(), "boards"), std::string(name));
}

bool loadBundleBoardCoordinates(int size)
{
    const char* file = size == 1 ? "mediumBoardCoordinates.txt" : "smallBoardCoordinates.txt";
    beginBoardDescription();
    std::vector<std::string> lines;
    platform::FileResult read = platform::readTextLines(boardResourcePath(file), lines);
    if (!read) {
        platform::devLog("board coordinates: " + read.message);
        finishBoardDescription();
        showInformationMessage(std::string("can't find ") + file + " in bundle");
        return false;
    }
    parseBoardCoordinates(lines);
    return true;
}

void loadBoardCoordinatesFromResource(const BoardStringList* list)
{
    bool found = list != nullptr;
    // A list found outside the board file must not describe a board file that has none. This test
    // comes before kind 5 turns into 3, so it names both kinds.
    if (found && !list->inBoardFile &&
        (gBoardKind == boards::_boardKindFixedLayout || gBoardKind == boards::_boardKindFile))
        found = false;
    if (gBoardKind == boards::_boardKindFile) gBoardKind = boards::_boardKindFixedLayout;
    beginBoardDescription();
    if (found) {
        // An empty list leaves the kind as it is, so a board file just chosen stays at 3 and its
        // record stays at the defaults.
        if (!list->strings.empty()) gBoardKind = boards::_boardKindResource;
        for (const std::string& s : list->strings) applyBoardCoordinateLine(s);
    }
    finishBoardDescription();
}

void resetBoardCoordinatesRecords()
{
    beginBoardDescription();
}
