// Scratch folders for tests: each test gets a fresh HOME and XDG folders, so nothing touches the user's.
#pragma once

#include <string>

namespace bgtest {

// A new empty folder under the test run's scratch root, which the test program removes when it ends.
std::string makeScratchFolder(const std::string& name);
// Points HOME, XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR into a fresh scratch home.
std::string useScratchHome(const std::string& name);
// A new empty folder for pictures a person looks at after the run, which outlive it: in the build folder
// the test program runs from.
std::string makeKeptFolder(const std::string& name);

} // namespace bgtest
