#include "files/FileServices.h"

#include <string>

#include "files/FileLocations.h"
#include "files/SessionFiles.h"
#include "model/Services.h"

void installFileServices()
{
    services::Hooks& hooks = services::hooks();
    hooks.readSessionInfo = [] { readSessionInfo(); };
    hooks.writeSessionInfo = [] { writeSessionInfo(); };
}

void resetFilesRecords()
{
    resetFileLocationsRecords();
}
