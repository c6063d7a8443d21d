// Page set-up, the print dialog and a painter on the printer. Pages are drawn in points (72 to the
// inch) from the top-left of the printable area, as the game record and the rollout report measure.
// Headless runs print straight into a PDF file named by setPrintToPdf; without one, printing counts as
// cancelled.
#pragma once

#include <QImage>
#include <QRect>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/gui/Layout.h"
#include "platform/gui/Offscreen.h"

class QPainter;

namespace platform {

class PrintJob {
public:
    virtual ~PrintJob() = default;
    virtual QPainter& painter() = 0;
    // The printable area in points, its top-left at 0, 0.
    virtual QRect pageRect() const = 0;
    virtual bool newPage() = 0;
    // Ends the document; false when the printer or the file failed.
    virtual bool finish() = 0;
};

// A window's picture kept for a later printed page; null when none was taken.
class PrintPicture {
public:
    PrintPicture() = default;
    PrintPicture(QImage image) : image_(std::move(image)) {}
    bool isNull() const { return image_.isNull(); }
    const QImage& image() const { return image_; }

private:
    QImage image_;
};

// A part of an offscreen image, copied.
PrintPicture offscreenPicture(const Offscreen* image, Box part);

// Today's date as printed pages carry it, in the system's language ("Sat, Dec 19, 2026").
std::string printedDate();
// The font of the texts printed next (a font number and style as fontFor takes them).
void setPrintFont(PrintJob& job, int fontNumber, int size, int style = 0, bool underline = false);
// Prints UTF-8 text with its baseline's left end at (x, y), in the font set last.
void printText(PrintJob& job, int x, int y, std::string_view text);
// The width of the text in the font set last.
int printedTextWidth(PrintJob& job, std::string_view text);
// Prints the picture scaled into the box.
void printPicture(PrintJob& job, Box box, const PrintPicture& picture);

// Shows the page set-up dialog; false when cancelled. The layout is kept for the next print.
bool runPageSetup();
// Shows the print dialog and starts the document; null when cancelled or the printer cannot start.
std::unique_ptr<PrintJob> beginPrintJob(std::string_view documentName);
// Prints into this PDF file without any dialog (empty: back to the dialog).
void setPrintToPdf(const std::string& path);
void resetPrintRecords();

} // namespace platform
