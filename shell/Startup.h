// The program's start-up: the settings and menus, the game data, the board window, speech, the update
// check and the splash's minimum time, then the players' names and the first game.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/Flags.h"
#include "platform/core/BoundedArray.h"

// -1 when finishStartup is to show no newer-version notice.
extern Flag gSkipVersionNotice;
// -1 once finishStartup has opened the newer-version notice.
extern Flag gVersionNoticeShown;
// -1 once the closing of the newer-version notice has started the first game.
extern Flag gFirstGameStarted;
// The language each Language-menu item stands for.
extern platform::BoundedArray<std::int16_t, 1, 10> gLanguageItemMap;

void runStartup();
void initSettingsAndMenus();
void initGameData();
// -1 when more than `days` days (by yy x 365 + mm x 31 + dd) have passed since gLastShownDate, else 0.
int daysPassedSinceLastShown(int days);
// The same with today's date given ("MM/dd/yy").
int daysPassedSince(std::string_view today, int days);
// The update check is due at every start while the newer-version notice may show, else once more than
// 90 days have passed since it was last shown.
bool updateCheckDue(std::string_view today);
// Start-up's update check: when due, the host test, then the quiet check.
void checkForNewerVersionAtStartup();
// Start-up's step for spoken commands, run only when the preference asks for them: a recognizer that
// is missing or cannot be switched on clears the preference; one that cannot be opened keeps it.
void startSpeechRecognition();
// The same count for two "MM/dd/yy" dates.
int dayCountOf(std::string_view date);
void checkForName();
void finishStartup();
void startFirstGame();

// Installs the shell's status line, information window, pauses, modifiers and window services into the
// game logic's hooks (model/Services.h) and the file services.
void installShellServices();
// The board window when no board loader made one: the board picture (when one is loaded) and the
// control strip beneath it.
void ensureBoardWindow();
// The status line and the main board buttons when the game flow has not made its own.
void createStartupBoardControls();

// main's steps after start-up: the handlers, the pending input flushed, the event loop, the clean-up.
int runApplicationAfterStartup();

void resetStartupRecords();
