// Shared set-up of the window runtime tests.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>

#include "tests/support/Reset.h"

namespace guitest {

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override { bgtest::resetAllRecords(); }
    void TearDown() override
    {
        bgtest::resetAllRecords();
        QCoreApplication::processEvents();
    }
};

// Types text a key at a time through the application, as the keyboard would (QTest::keyClicks takes
// only ASCII).
inline void typeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Runs the event loop for a moment, as the running program would between events.
inline void settle(int milliseconds = 20)
{
    QTest::qWait(milliseconds);
}

// Runs the event loop until the condition holds or ten seconds have passed (a busy machine is slow, and a
// condition that holds ends the wait at once); true when it held.
template <typename Condition>
bool settleUntil(Condition condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 10000) QTest::qWait(10);
    return condition();
}

} // namespace guitest
