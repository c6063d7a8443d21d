// The records as the program has them once it has started with its defaults and before it reads a file:
// every record reset, the constant tables, the program's constants, the default options and the file
// services.
#pragma once

#include "files/FileServices.h"
#include "model/ProgramConstants.h"
#include "model/Settings.h"
#include "tests/support/Reset.h"

namespace bgtest {

inline void startWithDefaults()
{
    resetAllRecords();
    initConstantTables();
    setProgramConstants();
    setDefaultOptions();
    installFileServices();
}

} // namespace bgtest
