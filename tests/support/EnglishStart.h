// The state the program is in once it has started in English: fresh records, the constant tables and
// the English messages with the default names.
#pragma once

#include "model/MessageTable.h"
#include "model/ProgramConstants.h"
#include "tests/support/Reset.h"

namespace bgtest {

inline void startInEnglish()
{
    resetAllRecords();
    initConstantTables();
    setProgramConstants();
    gLanguage = 1;
    loadMessagesAndDefaultNames();
}

} // namespace bgtest
