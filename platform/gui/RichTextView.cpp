/*
 * Puts an HTML text view inside a window and gives access to its text, selection and margins by
 * window number. No pointer to the view is kept: each call finds it by object name among the
 * content's children, and does nothing or returns an empty result when there is none. Printing is
 * separate from the views and lays the HTML out again for the page size.
 */
#include "platform/gui/RichTextView.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/gui/Printing.h"
#include "platform/gui/Windows.h"

namespace platform {

namespace {

constexpr const char* kViewName = "richTextView";

QTextBrowser* viewOf(int window)
{
    QWidget* content = windowContent(window);
    return content ? content->findChild<QTextBrowser*>(kViewName) : nullptr;
}

} // namespace

bool createRichTextView(int window)
{
    QWidget* content = windowContent(window);
    if (!content) return false;
    // Any earlier view goes first, as the lookup by name must find just one. Deleting null does
    // nothing.
    delete viewOf(window);
    auto* view = new QTextBrowser(content);
    view->setObjectName(kViewName);
    // The pages never open links themselves: a web address would otherwise load inside the help.
    view->setOpenLinks(false);
    view->setOpenExternalLinks(false);
    view->setGeometry(content->rect());
    // The layout survives when a view is replaced, so it is made only once.
    if (!content->layout()) {
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    content->layout()->addWidget(view);
    view->show();
    return true;
}

bool hasRichTextView(int window)
{
    return viewOf(window) != nullptr;
}

void setRichTextHtml(int window, std::string_view html)
{
    if (auto* view = viewOf(window)) view->setHtml(QString::fromUtf8(html.data(), qsizetype(html.size())));
}

void setRichTextMargins(int window, int left, int top, int right, int bottom)
{
    auto* view = viewOf(window);
    if (!view) return;
    // The document's root frame carries the margins, so they scroll and print with the text.
    QTextFrameFormat format = view->document()->rootFrame()->frameFormat();
    format.setLeftMargin(left);
    format.setTopMargin(top);
    format.setRightMargin(right);
    format.setBottomMargin(bottom);
    // The format read above is a changed copy and takes effect only when set back; its other
    // properties are kept.
    view->document()->rootFrame()->setFrameFormat(format);
}

std::string richTextPlainText(int window)
{
    auto* view = viewOf(window);
    return view ? view->toPlainText().toStdString() : std::string();
}

void selectAllRichText(int window)
{
    if (auto* view = viewOf(window)) view->selectAll();
}

void setRichTextSelection(int window, int start, int end)
{
    auto* view = viewOf(window);
    if (!view) return;
    QTextCursor cursor(view->document());
    // The first call places the anchor, the second moves only the cursor. Start 2 and end 5 select
    // the three characters from position 2.
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    // The cursor is separate from the view's own, so the selection shows only after this.
    view->setTextCursor(cursor);
}

std::string richTextSelectedText(int window)
{
    auto* view = viewOf(window);
    if (!view) return {};
    // Goes through the fragment because QTextCursor::selectedText separates paragraphs with U+2029
    // instead of newlines.
    return view->textCursor().selection().toPlainText().toStdString();
}

void copyRichTextSelection(int window)
{
    if (auto* view = viewOf(window)) view->copy();
}

std::string clipboardText()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text().toStdString() : std::string();
}

bool printRichText(std::string_view html, std::string_view documentName)
{
    auto job = beginPrintJob(documentName);
    if (!job) return false;
    QTextDocument document;
    document.setHtml(QString::fromUtf8(html.data(), qsizetype(html.size())));
    QRect page = job->pageRect();
    // The page width sets the line breaks and the height sets the page count read next.
    document.setPageSize(page.size());
    int pages = document.pageCount();
    QPainter& painter = job->painter();
    for (int n = 0; n < pages; ++n) {
        // The job already starts on its first page, so a new one is needed only from the second
        // on. On failure the job's destructor ends the document.
        if (n > 0 && !job->newPage()) return false;
        // Without save and restore the shifts of earlier pages would add up.
        painter.save();
        // The document is one tall strip. With a page height of 700, page n = 2 is moved up by
        // 1400 and clipped to 1400 through 2100.
        painter.translate(0, -n * page.height());
        QRect clip(0, n * page.height(), page.width(), page.height());
        document.drawContents(&painter, clip);
        painter.restore();
    }
    return job->finish();
}

} // namespace platform
