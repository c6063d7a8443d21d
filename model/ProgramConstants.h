// The product-constants block and the constant tables, set once at start-up before the preferences.
#pragma once

#include <cstdint>

#include "model/Flags.h"
#include "platform/core/BoundedArray.h"
#include "platform/core/ShortString.h"

struct LanguageRec {
    Flag finished = kFalse;
    Flag offered = kFalse;
    platform::Str15 name;
};

// The product block.
extern platform::Str63 gMakerFolder;
extern platform::Str255 gProductName;
extern platform::Str255 gVersionText;
extern platform::Str255 gHomePageUrl;
extern platform::Str255 gStorePageUrl;
extern platform::Str255 gOtherBoardsUrl;
extern platform::Str255 gVersionsFileUrl;
extern platform::Str255 gContactPageUrl;
extern platform::Str63 gMediumBoardName;
extern platform::Str63 gSmallBoardName;
extern platform::Str15 gProgramShortName;
extern platform::BoundedArray<platform::Str15, 0, 6> gFileCodes;
extern platform::Str63 gMatchGameName;
extern platform::Str63 gSavedGameName;
extern platform::Str63 gRolloutSaveName;
extern platform::Str63 gRolloutRestoreName;
extern platform::Str63 gProductInfoFolder;
extern platform::Str255 gUpdateHost;
extern platform::Str255 gSupportEmail;   // the address the internal-error alerts name

// Members of the block filled elsewhere.
extern platform::BoundedArray<platform::Str63, 0, 1> gDefaultPlayerNames;   // messages 83 and 82
extern std::int16_t gLanguage;             // 1..8, index of gLanguages
extern std::int32_t gGamesStarted;
extern std::int32_t gGamesFinished;        // games ended in this session
extern std::int16_t gPreferredDefaultBoard; // 1 medium, 2 small
extern Flag gNewerVersionFound;
extern platform::Str63 gLatestVersionText;

// Constant tables.
extern platform::BoundedArray<float, 0, 7> gMoveDelaySeconds;
extern platform::BoundedArray<LanguageRec, 1, 8> gLanguages;
extern platform::BoundedArray<platform::Str15, 1, 25> gRowNames;

// Board and status-line values that start-up gives before a board is loaded.
extern std::int16_t gStatusTextSize;
extern std::int16_t gPieceShadows;

// Start-up, in this order, before the preferences are read.
void initConstantTables();
void setProgramConstants();

void resetProgramConstantsRecords();
