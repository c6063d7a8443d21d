// The open, save and choose-folder panels. Headless runs (tests, the offscreen platform) never show a
// panel: a responder installed by the test answers it, and without one the panel counts as cancelled.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class FilePanelKind { open, save, folder };

struct FilePanelRequest {
    FilePanelKind kind = FilePanelKind::open;
    std::string title;
    std::string folder;          // where the panel starts; empty for the documents folder
    std::string suggestedName;   // save panels
    std::vector<std::string> nameFilters;  // such as "Saved games (*.txt)"
};

// The chosen path, or nothing when the user cancelled.
using FilePanelResponder = std::function<std::optional<std::string>(const FilePanelRequest&)>;
void setFilePanelResponder(FilePanelResponder responder);

std::optional<std::string> runFilePanel(const FilePanelRequest& request);
std::optional<std::string> chooseFileToOpen(const std::string& title, const std::string& folder = {},
                                            const std::vector<std::string>& nameFilters = {});
std::optional<std::string> chooseFileToSave(const std::string& title, const std::string& suggestedName,
                                            const std::string& folder = {});
std::optional<std::string> chooseFolder(const std::string& title, const std::string& folder = {});

// True where no panel can be shown to a person.
bool isHeadless();
void resetFilePanelRecords();

} // namespace platform
