#include "shell/BoardPicture.h"

#include "model/Services.h"
#include "platform/core/Folders.h"
#include "platform/gui/FilePanels.h"
#include "platform/gui/PictureWindows.h"
#include "platform/gui/Windows.h"

namespace {
constexpr const char* kPictureName = "BoardPicture";
constexpr const char* kPictureFailed = "Sorry, couldn't create the picture";
constexpr int kDefaultJpegQuality = -1;
} // namespace

QImage captureWindowImage()
{
    int window = platform::currentOutputWindow();
    if (window <= 0 || !platform::windowExists(window)) return {};
    return platform::captureScreenArea(platform::windowContentRect(window));
}

void saveBoardPicture()
{
    QImage picture = captureWindowImage();
    auto path = platform::chooseFileToSave("", kPictureName, platform::desktopFolder());
    if (!path) return;
    if (picture.isNull() || !platform::saveImageJpeg(picture, *path, kDefaultJpegQuality))
        showStatusMessage(kPictureFailed, true);
}
