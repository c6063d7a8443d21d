/*
 * Holds the product texts and fixed tables and fills them at start-up. initConstantTables sets the
 * tables and the first cube, board and player values; setProgramConstants then sets names, web
 * addresses and file codes. Neither fills the default player names, language, game counts or
 * version-check results, which only get their defaults here. resetProgramConstantsRecords puts
 * this file's own variables back to those defaults but leaves the cube, board kind, players and
 * gAutoPlay alone, so both start-up functions must run again before the tables and texts are used.
 */
#include "model/ProgramConstants.h"

#include "model/GameState.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/RunFlags.h"
#include "model/Services.h"

platform::Str63 gMakerFolder;
platform::Str255 gProductName;
platform::Str255 gVersionText;
platform::Str255 gHomePageUrl;
platform::Str255 gStorePageUrl;
platform::Str255 gOtherBoardsUrl;
platform::Str255 gVersionsFileUrl;
platform::Str255 gContactPageUrl;
platform::Str63 gMediumBoardName;
platform::Str63 gSmallBoardName;
platform::Str15 gProgramShortName;
platform::BoundedArray<platform::Str15, 0, 6> gFileCodes;
platform::Str63 gMatchGameName;
platform::Str63 gSavedGameName;
platform::Str63 gRolloutSaveName;
platform::Str63 gRolloutRestoreName;
platform::Str63 gProductInfoFolder;
platform::Str255 gUpdateHost;
platform::Str255 gSupportEmail;

platform::BoundedArray<platform::Str63, 0, 1> gDefaultPlayerNames;
std::int16_t gLanguage = 1;
std::int32_t gGamesStarted = 0;
std::int32_t gGamesFinished = 0;
std::int16_t gPreferredDefaultBoard = 0;
Flag gNewerVersionFound = kFalse;
platform::Str63 gLatestVersionText;

platform::BoundedArray<float, 0, 7> gMoveDelaySeconds;
platform::BoundedArray<LanguageRec, 1, 8> gLanguages;
platform::BoundedArray<platform::Str15, 1, 25> gRowNames;

std::int16_t gStatusTextSize = 0;
std::int16_t gPieceShadows = 0;

namespace {
// The maker's web site, update host and support address are build settings (see model/CMakeLists.txt).
constexpr const char* kWebSite = BG_WEB_SITE;
}

void initConstantTables()
{
    static constexpr float kDelays[8] = {0.0f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 2.0f, 3.0f};
    // Entries 0 and 1 both mean no delay; entry 2 is a quarter of a second and entry 7 three
    // seconds.
    for (int k = 0; k <= 7; ++k) gMoveDelaySeconds[k] = kDelays[k];

    gCube.value = 1;
    gCube.owner = game::_cubeCentred;
    // This goes through a hook, so it has an effect only if one is installed before start-up gets
    // here.
    services::showDiceSlots(false);

    struct Language { const char* name; bool finished, offered; };
    static constexpr Language kLanguages[8] = {
        {"English", true, true}, {"French", true, true},  {"German", true, true},   {"Italian", true, true},
        {"Dutch", false, true},  {"Spanish", false, true}, {"Greek", false, false}, {"Turkish", false, false},
    };
    // The source array counts from 0 and gLanguages from 1: language 5, Dutch, comes from
    // kLanguages[4] and is offered but not finished.
    for (int k = 1; k <= 8; ++k) {
        gLanguages[k].name = kLanguages[k - 1].name;
        gLanguages[k].finished = toFlag(kLanguages[k - 1].finished);
        gLanguages[k].offered = toFlag(kLanguages[k - 1].offered);
    }

    static constexpr const char* kRows[25] = {
        "one",      "two",        "three",      "four",         "five",        "six",      "seven",
        "eight",    "nine",       "ten",        "eleven",       "twelve",      "thirteen", "fourteen",
        "fifteen",  "sixteen",    "seventeen",  "eightteen",    "nineteen",    "twenty",   "twenty one",
        "twenty two", "twenty three", "twenty four", "twenty five",
    };
    // The same shift applies here, so gRowNames[25] comes from kRows[24]. Another name needs the
    // array size, this loop and the bounds in the header changed together.
    for (int k = 1; k <= 25; ++k) gRowNames[k] = kRows[k - 1];

    gStatusTextSize = 16;
    // Kind 1, the small built-in board, stands until a board is loaded.
    gBoardKind = 1;
    gPieceShadows = 0;
    // setupPlayerInfo does not write boardSide, so these two values survive it.
    gPlayers[0].boardSide = 0;
    gPlayers[1].boardSide = 1;
}

void setProgramConstants()
{
    gMakerFolder = "Pellorin";
    gProductName = "Tavrenix Backgammon";
    gVersionText = "8.9.9";
    // The paths bring their own leading slash, so a site setting that ended in one would double
    // it.
    gHomePageUrl = std::string(kWebSite) + "/";
    gStorePageUrl = std::string(kWebSite) + "/store";
    gOtherBoardsUrl = std::string(kWebSite) + "/boards";
    gVersionsFileUrl = std::string(kWebSite) + "/versions/versions.txt";
    gContactPageUrl = std::string(kWebSite) + "/contact";
    gMediumBoardName = "builtInLargeBoard";
    gSmallBoardName = "builtInSmallBoard";
    // Auto Play is a run flag and no product constant, yet it is switched off here too.
    gAutoPlay = kFalse;
    gProgramShortName = "RavUZ";
    static constexpr const char* kCodes[7] = {"Boar", "BdGS", "TXGG", "TXGM", "TXSG", "TXFB", "TXMO"};
    // A code's position in the list is its index in gFileCodes, so inserting one shifts those
    // after it.
    for (int k = 0; k <= 6; ++k) gFileCodes[k] = kCodes[k];
    gMatchGameName = "lastMPGame";
    gSavedGameName = "savedGame";
    gRolloutSaveName = "ROSavedGame";
    gRolloutRestoreName = "RORestoreGame";
    gProductInfoFolder = "Tavrenix Backgammon Info";
    gUpdateHost = BG_UPDATE_HOST;
    gSupportEmail = BG_SUPPORT_EMAIL;
}

void resetProgramConstantsRecords()
{
    gMakerFolder.clear();
    gProductName.clear();
    gVersionText.clear();
    gHomePageUrl.clear();
    gStorePageUrl.clear();
    gOtherBoardsUrl.clear();
    gVersionsFileUrl.clear();
    gContactPageUrl.clear();
    gMediumBoardName.clear();
    gSmallBoardName.clear();
    gProgramShortName.clear();
    gFileCodes = decltype(gFileCodes){};
    gMatchGameName.clear();
    gSavedGameName.clear();
    gRolloutSaveName.clear();
    gRolloutRestoreName.clear();
    gProductInfoFolder.clear();
    gUpdateHost.clear();
    gSupportEmail.clear();
    gDefaultPlayerNames = decltype(gDefaultPlayerNames){};
    // Goes back to 1 and not 0, because gLanguages begins at 1.
    gLanguage = 1;
    gGamesStarted = 0;
    gGamesFinished = 0;
    gPreferredDefaultBoard = 0;
    gNewerVersionFound = kFalse;
    gLatestVersionText.clear();
    gMoveDelaySeconds = decltype(gMoveDelaySeconds){};
    gLanguages = decltype(gLanguages){};
    gRowNames = decltype(gRowNames){};
    gStatusTextSize = 0;
    gPieceShadows = 0;
}
