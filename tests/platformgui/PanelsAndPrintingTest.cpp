/*
 * Checks file panels and printing without a person at the screen. A responder function answers the
 * panels in place of a dialog, and print jobs are sent to a PDF file whose text is then read back
 * with an outside tool.
 */
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include "platform/core/TextFile.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/FilePanels.h"
#include "platform/gui/Printing.h"
#include "tests/platformgui/GuiTestSupport.h"
#include "tests/support/TestDirs.h"

using namespace platform;

namespace {

using PanelsAndPrintingTest = guitest::GuiTest;

TEST_F(PanelsAndPrintingTest, TheResponderAnswersEachPanel)
{
    std::vector<FilePanelRequest> asked;
    // The responder gets the whole request, so the test can inspect it afterwards. An empty
    // optional means cancelled and comes back to the caller unchanged.
    setFilePanelResponder([&](const FilePanelRequest& request) -> std::optional<std::string> {
        asked.push_back(request);
        if (request.kind == FilePanelKind::folder) return std::nullopt;
        return "/tmp/chosen";
    });
    EXPECT_EQ(chooseFileToOpen("Open Game", "/srv/games", {"Games (*.txt)"}), "/tmp/chosen");
    EXPECT_EQ(chooseFileToSave("Save Board Picture", "BoardPicture", "/home/x/Desktop"), "/tmp/chosen");
    EXPECT_EQ(chooseFolder("Choose a Board Folder"), std::nullopt);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].kind, FilePanelKind::open);
    EXPECT_EQ(asked[0].nameFilters, (std::vector<std::string>{"Games (*.txt)"}));
    EXPECT_EQ(asked[1].kind, FilePanelKind::save);
    EXPECT_EQ(asked[1].suggestedName, "BoardPicture");
    EXPECT_EQ(asked[1].folder, "/home/x/Desktop");
    EXPECT_EQ(asked[2].kind, FilePanelKind::folder);
}

TEST_F(PanelsAndPrintingTest, WithoutADisplayOrResponderPanelsAndPrintingCancel)
{
    if (!isHeadless()) GTEST_SKIP() << "a display can show the panels";
    EXPECT_EQ(chooseFileToOpen("Open Game"), std::nullopt);
    EXPECT_EQ(beginPrintJob("Game record"), nullptr);
    // Page setup differs from the calls above: it reports success although nothing can be shown.
    EXPECT_TRUE(runPageSetup());
}

TEST_F(PanelsAndPrintingTest, PrintsPagesToAPdfWhoseTextCanBeRead)
{
    const std::string pdf = bgtest::makeScratchFolder("print") + "/record.pdf";
    // The target has to be set before the job begins.
    setPrintToPdf(pdf);
    std::unique_ptr<PrintJob> job = beginPrintJob("Game record");
    ASSERT_NE(job, nullptr);
    QRect page = job->pageRect();
    // Letter is 612 points wide and A4 is 595, so the limits leave room for margins but rule out a
    // page measured in printer dots.
    EXPECT_GT(page.width(), 400);  // points on a letter or A4 page
    EXPECT_LT(page.width(), 620);
    QPainter& painter = job->painter();
    painter.setFont(fontFor(fontnum::geneva, 12));
    painter.drawText(QPoint(36, 48), "Game 1: Ada 3, Computer 1");
    ASSERT_TRUE(job->newPage());
    // The painter reference obtained before newPage is still used and now draws on the second
    // page.
    painter.drawText(QPoint(36, 48), "Zoë wins the match");
    ASSERT_TRUE(job->finish());
    // The job is destroyed first, so the file is looked at after it has let go of it.
    job.reset();
    ASSERT_TRUE(fileExists(pdf));

    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QProcess reader;
    reader.start(pdftotext, {QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(reader.waitForFinished(20000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Game 1: Ada 3, Computer 1")) << text.toStdString();
    EXPECT_TRUE(text.contains("Zoë wins the match")) << text.toStdString();
    // pdftotext ends each page with a form feed, so two pages give two of them.
    EXPECT_EQ(text.count('\f'), 2) << "two pages";
}

} // namespace
