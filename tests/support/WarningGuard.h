#pragma once

#include <QStringList>
#include <QtTest>

namespace tq {

// Records every Qt warning, critical or fatal message from now on (and still passes it to QtTest's
// own handler, so QTest::ignoreMessage keeps working). Call in initTestCase().
void installWarningGuard();

// The messages recorded since the last call.
QStringList takeWarnings();

} // namespace tq

// In cleanup(): fails the test function that produced a Qt warning.
#define TQ_VERIFY_NO_WARNINGS()                                                                                        \
    do {                                                                                                               \
        const QStringList tqWarnings = tq::takeWarnings();                                                             \
        QVERIFY2(tqWarnings.isEmpty(),                                                                                 \
                 qPrintable(QStringLiteral("Qt warnings: ") + tqWarnings.join(QLatin1Char('\n'))));                    \
    } while (false)
