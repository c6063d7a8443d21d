/*
 * Fills the shared hook table with small lambdas over the session and save routines, so game logic
 * reaches them without including this subsystem.
 */
#include "files/FileServices.h"

#include <string>

#include "files/FileLocations.h"
#include "files/SavedGame.h"
#include "files/SessionFiles.h"
#include "model/Services.h"

void installFileServices()
{
    services::Hooks& hooks = services::hooks();
    hooks.readSessionInfo = [] { return readSessionInfoFile(); };
    hooks.writeSessionInfo = [] { writeSessionInfo(); };
    hooks.saveGameQuietly = [](std::string_view fileName) {
        // saveGame is passed no name, so the name is stored first.
        gSaveFileName = fileName;
        saveGame(kFalse, kFalse, kFalse);
    };
}

void resetFilesRecords()
{
    resetFileLocationsRecords();
    resetSavedGameRecords();
}
