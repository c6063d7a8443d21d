// Shared set-up of the tools tests: a shown board window, a scratch home, the records reset.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <string>

#include "model/MessageTable.h"
#include "model/ProgramConstants.h"
#include "model/Services.h"
#include "platform/gui/Windows.h"
#include "tests/support/Reset.h"
#include "tests/support/TestDirs.h"

namespace toolstest {

class ToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bgtest::resetAllRecords();
        home = bgtest::useScratchHome(::testing::UnitTest::GetInstance()->current_test_info()->name());
        initConstantTables();
        setProgramConstants();
        loadMessagesAndDefaultNames();
        platform::createWindow(platform::windownum::board, platform::WindowClass::document, "Board", QSize(600, 400));
        platform::showWindow(platform::windownum::board);
        platform::selectWindow(platform::windownum::board);
        // A minimal dialog frame: the number of the open dialog.
        services::hooks().activeDialog = [this] { return activeDialog; };
        services::hooks().setActiveDialog = [this](int w) { activeDialog = w; };
    }
    void TearDown() override { bgtest::resetAllRecords(); }

    std::string home;
    int activeDialog = 1;
};

// The text pdftotext reads from a PDF; empty when the tool is missing.
inline std::string pdfText(const std::string& pdf)
{
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty()) return {};
    QProcess reader;
    reader.start(tool, {QString::fromStdString(pdf), "-"});
    reader.waitForFinished(30000);
    return reader.readAllStandardOutput().toStdString();
}

// The number of images pdfimages lists in a PDF; -1 when the tool is missing.
inline int pdfImageCount(const std::string& pdf)
{
    const QString tool = QStandardPaths::findExecutable("pdfimages");
    if (tool.isEmpty()) return -1;
    QProcess lister;
    lister.start(tool, {"-list", QString::fromStdString(pdf)});
    lister.waitForFinished(30000);
    // Two lines of headings, then one line per image.
    const QStringList lines = QString::fromUtf8(lister.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    return static_cast<int>(lines.size()) - 2;
}

} // namespace toolstest
