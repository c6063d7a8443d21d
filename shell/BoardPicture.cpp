/*
 * Makes pictures of a window in two ways, both starting from the current output window. One copies
 * the screen area under the window's content and gives a null image if there is no such window;
 * the other has the window draw itself, falling back to the board, and writes a JPEG.
 */
#include "shell/BoardPicture.h"

#include <filesystem>

#include "model/Services.h"
#include "platform/core/Folders.h"
#include "platform/gui/FilePanels.h"
#include "platform/gui/PictureWindows.h"
#include "platform/gui/Windows.h"

namespace {
constexpr const char* kPictureName = "BoardPicture.jpg";
constexpr const char* kPictureExtension = ".jpg";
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
    // The window draws itself into the picture, so a menu still closing over it, or any other window,
    // is not in it.
    int window = platform::currentOutputWindow();
    if (window <= 0 || !platform::windowExists(window)) window = platform::windownum::board;
    QImage picture = platform::captureWindow(window);
    // The picture is already taken when the panel opens. Cancelling discards it without a message.
    auto path = platform::chooseFileToSave("", kPictureName, platform::desktopFolder());
    if (!path) return;
    std::string file = *path;
    // A name "game" becomes "game.jpg", while "game.png" keeps its name although the data written
    // is JPEG.
    if (std::filesystem::path(file).extension().empty()) file += kPictureExtension;
    if (picture.isNull() || !platform::saveImageJpeg(picture, file, kDefaultJpegQuality))
        showStatusMessage(kPictureFailed, true);
}
