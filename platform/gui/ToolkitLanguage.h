// The toolkit's own windows (the file panels, printing and page set-up) in the interface language: Qt's
// translation of its own texts is loaded for that language, and none is kept for English.
#pragma once

#include <string_view>

namespace platform {

// A language as Qt's translation files name it ("de", "fr"), empty for English. False when Qt has no
// translation for it here, which leaves its windows in English.
bool useToolkitLanguage(std::string_view code);

void resetToolkitLanguageRecords();

} // namespace platform
