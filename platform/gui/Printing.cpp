/*
 * Starts print jobs on a printer or into a PDF file, and draws text and pictures onto their pages.
 * beginPrintJob applies the kept page layout, picks the output and returns a job whose painter is
 * already scaled to points. The print helpers draw through that painter, so a font set once holds
 * for the texts and widths after it. The PDF path and the layout are shared by later jobs until
 * they are reset.
 */
#include "platform/gui/Printing.h"

#include <QDate>
#include <QLocale>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <optional>

#include "platform/core/Log.h"
#include "platform/core/PrivateEvents.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/EventPump.h"
#include "platform/gui/FilePanels.h"
#include "platform/gui/OffscreenQt.h"

namespace platform {

namespace {

std::string gPdfPath;
// Empty until a page set-up is accepted; until then the printer's default layout applies.
std::optional<QPageLayout> gPageLayout;

class PrinterJob : public PrintJob {
public:
    explicit PrinterJob(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

    // Must succeed before the painter is used.
    bool start()
    {
        if (!painter_.begin(printer_.get())) return false;
        // Turns device dots into points: at 600 dots per inch the scale is 8.33, so 72 units cover
        // 600 dots, one inch.
        const double scale = printer_->resolution() / 72.0;
        painter_.scale(scale, scale);
        return true;
    }

    QPainter& painter() override { return painter_; }

    QRect pageRect() const override
    {
        QRectF points = printer_->pageLayout().paintRect(QPageLayout::Point);
        // Fractions of a point are cut off, so the rectangle never reaches past the printable
        // area.
        return QRect(0, 0, static_cast<int>(points.width()), static_cast<int>(points.height()));
    }

    bool newPage() override { return printer_->newPage(); }

    bool finish() override
    {
        if (!painter_.isActive()) return false;
        return painter_.end();
    }

    ~PrinterJob() override
    {
        // A job dropped without finish still closes its document, while the printer exists.
        if (painter_.isActive()) painter_.end();
    }

private:
    // Declared before the painter so that it is destroyed after it; the painter draws on this
    // device.
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
};

void applyLayout(QPrinter& printer)
{
    if (gPageLayout) printer.setPageLayout(*gPageLayout);
}

} // namespace

bool runPageSetup()
{
    // Without a display there is nothing to show, and this counts as accepted.
    if (isHeadless()) return true;
    QPrinter printer;
    applyLayout(printer);
    QPageSetupDialog dialog(&printer);
    HandlerScope scope;
    NestedLoop nested;
    if (dialog.exec() != QDialog::Accepted) return false;
    // Only an accepted dialog changes the kept layout.
    gPageLayout = printer.pageLayout();
    return true;
}

std::unique_ptr<PrintJob> beginPrintJob(std::string_view documentName)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Applied before the dialog opens, so it starts from the layout chosen in page set-up.
    applyLayout(*printer);
    printer->setDocName(QString::fromUtf8(documentName.data(), static_cast<int>(documentName.size())));
    // A PDF path wins even when there is a display, so no dialog appears.
    if (!gPdfPath.empty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(gPdfPath));
    } else if (isHeadless()) {
        devLog("printing cancelled: no display");
        return nullptr;
    } else {
        QPrintDialog dialog(printer.get());
        HandlerScope scope;
        NestedLoop nested;
        if (dialog.exec() != QDialog::Accepted) return nullptr;
    }
    auto job = std::make_unique<PrinterJob>(std::move(printer));
    if (!job->start()) return nullptr;
    return job;
}

void setPrintToPdf(const std::string& path) { gPdfPath = path; }

void resetPrintRecords()
{
    gPdfPath.clear();
    gPageLayout.reset();
}

// The copy is deep, so the picture stays as it was when the offscreen is later changed or deleted.
// The image must not be null.
PrintPicture offscreenPicture(const Offscreen* image, Box part) { return offscreenImage(image).copy(QRect(part)); }

std::string printedDate()
{
    return QLocale::system().toString(QDate::currentDate(), "ddd, MMM d, yyyy").toStdString();
}

void setPrintFont(PrintJob& job, int fontNumber, int size, int style, bool underline)
{
    QFont font = fontFor(fontNumber, size, style);
    font.setUnderline(underline);
    job.painter().setFont(font);
}

void printText(PrintJob& job, int x, int y, std::string_view text)
{
    job.painter().drawText(QPoint(x, y), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int printedTextWidth(PrintJob& job, std::string_view text)
{
    return job.painter().fontMetrics().horizontalAdvance(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void printPicture(PrintJob& job, Box box, const PrintPicture& picture) { job.painter().drawImage(QRect(box), picture.image()); }

} // namespace platform
