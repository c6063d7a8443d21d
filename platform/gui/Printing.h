// Page set-up, the print dialog and a painter on the printer. Pages are drawn in points (72 to the
// inch) from the top-left of the printable area, as the game record and the rollout report measure.
// Headless runs print straight into a PDF file named by setPrintToPdf; without one, printing counts as
// cancelled.
#pragma once

#include <QRect>

#include <memory>
#include <string>
#include <string_view>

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

// Shows the page set-up dialog; false when cancelled. The layout is kept for the next print.
bool runPageSetup();
// Shows the print dialog and starts the document; null when cancelled or the printer cannot start.
std::unique_ptr<PrintJob> beginPrintJob(std::string_view documentName);
// Prints into this PDF file without any dialog (empty: back to the dialog).
void setPrintToPdf(const std::string& path);
void resetPrintRecords();

} // namespace platform
