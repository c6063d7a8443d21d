/*
 * Each chooser fills a request and passes it to runFilePanel, which takes its answer from the
 * first that applies: the installed responder, a plain cancel when there is no display, or a modal
 * Qt dialog. The responder is shared state that stays in force until it is replaced or reset. An
 * empty optional means cancelled on all of these paths.
 */
#include "platform/gui/FilePanels.h"

#include <QFileDialog>
#include <QGuiApplication>

#include "platform/core/Folders.h"
#include "platform/core/Log.h"
#include "platform/core/PrivateEvents.h"
#include "platform/gui/EventPump.h"

namespace platform {

namespace {

FilePanelResponder gResponder;

} // namespace

bool isHeadless()
{
    // The name is empty until the application object exists, so a call that early also counts as
    // headless.
    const QString name = QGuiApplication::platformName();
    return name.isEmpty() || name == "offscreen" || name == "minimal";
}

void setFilePanelResponder(FilePanelResponder responder) { gResponder = std::move(responder); }

std::optional<std::string> runFilePanel(const FilePanelRequest& request)
{
    // Asked before the headless test, so an installed responder answers on a real display too.
    if (gResponder) {
        // Called through a copy: a responder that replaces or resets gResponder would otherwise
        // destroy the function that is still running.
        FilePanelResponder responder = gResponder;
        return responder(request);
    }
    if (isHeadless()) {
        devLog("file panel \"" + request.title + "\" cancelled: no display");
        return std::nullopt;
    }
    QFileDialog panel(nullptr, QString::fromStdString(request.title),
                      QString::fromStdString(request.folder.empty() ? documentsFolder() : request.folder));
    panel.setOption(QFileDialog::DontUseNativeDialog, false);
    switch (request.kind) {
    case FilePanelKind::open:
        panel.setAcceptMode(QFileDialog::AcceptOpen);
        panel.setFileMode(QFileDialog::ExistingFile);
        break;
    case FilePanelKind::save:
        panel.setAcceptMode(QFileDialog::AcceptSave);
        panel.setFileMode(QFileDialog::AnyFile);
        panel.selectFile(QString::fromStdString(request.suggestedName));
        break;
    case FilePanelKind::folder:
        panel.setAcceptMode(QFileDialog::AcceptOpen);
        panel.setFileMode(QFileDialog::Directory);
        panel.setOption(QFileDialog::ShowDirsOnly, true);
        break;
    }
    QStringList filters;
    for (const std::string& filter : request.nameFilters) filters << QString::fromStdString(filter);
    // Without filters the dialog keeps its own default.
    if (!filters.isEmpty()) panel.setNameFilters(filters);
    // Both objects last until the function returns, so they cover exec() and the reading of the
    // result.
    HandlerScope scope;
    NestedLoop nested;
    // An accepted panel with nothing selected counts as cancelled, which also keeps front() below
    // off an empty list.
    if (panel.exec() != QDialog::Accepted || panel.selectedFiles().isEmpty()) return std::nullopt;
    return panel.selectedFiles().front().toStdString();
}

std::optional<std::string> chooseFileToOpen(const std::string& title, const std::string& folder,
                                            const std::vector<std::string>& nameFilters)
{
    return runFilePanel({FilePanelKind::open, title, folder, {}, nameFilters});
}

std::optional<std::string> chooseFileToSave(const std::string& title, const std::string& suggestedName,
                                            const std::string& folder)
{
    return runFilePanel({FilePanelKind::save, title, folder, suggestedName, {}});
}

std::optional<std::string> chooseFolder(const std::string& title, const std::string& folder)
{
    return runFilePanel({FilePanelKind::folder, title, folder, {}, {}});
}

void resetFilePanelRecords() { gResponder = {}; }

} // namespace platform
