/*
 * Opens an address through a small shell script standing in for the desktop's opener, which
 * records its argument and ends with a chosen status. The result arrives through the event loop,
 * so the tests wait there before they look at the dialogs. A failing status must give one message
 * and success none, while an opener that cannot start is told by the return value alone.
 */
#include "platform/desktop_open.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

#include "platform/tests/scripted_dialogs.h"

namespace kanasoe {
namespace {

const QUrl kPage(QStringLiteral("https://example.org/かな?a=1&b=2"));
const QString kFailed = QStringLiteral("作者サイトへの接続に失敗しました。");

// An opener that writes what it was given and ends with `status`.
QString Opener(const QTemporaryDir& dir, int status) {
  const QString path = dir.filePath(QStringLiteral("opener%1").arg(status));
  QFile script(path);
  EXPECT_TRUE(script.open(QIODevice::WriteOnly));
  // The address is written without a line break, so the file can be compared whole. The first
  // arg() fills in the output path, the second the exit status.
  script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n")
                   .arg(dir.filePath(QStringLiteral("given")))
                   .arg(status)
                   .toUtf8());
  // Closing writes out the buffered script; Linux also refuses to run a file still open for
  // writing.
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

TEST(OpenOnDesktop, NoProgramToOpenTheAddressIsToldWithTheAddress) {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  QObject context;
  // xdg-open ends with 3 when it finds no program for the address.
  ASSERT_TRUE(OpenOnDesktop(kPage, dialogs, kFailed, &context, Opener(dir, 3)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.Messages().isEmpty(); }, 10000));
  EXPECT_EQ(dialogs.Messages(),
            QStringList{kFailed + QStringLiteral("\rhttps://example.org/%E3%81%8B%E3%81%AA?a=1&b=2")});
  QFile given(dir.filePath(QStringLiteral("given")));
  ASSERT_TRUE(given.open(QIODevice::ReadOnly));
  EXPECT_EQ(QUrl(QString::fromUtf8(given.readAll())), kPage);
}

TEST(OpenOnDesktop, AnOpenedAddressSaysNothing) {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  QObject context;
  ASSERT_TRUE(OpenOnDesktop(kPage, dialogs, kFailed, &context, Opener(dir, 0)));
  // The shell creates the file before it exits, so its presence shows only that the opener ran,
  // not that its end was handled.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dir.filePath(QStringLiteral("given"))); },
                              10000));
  QTest::qWait(200);  // the end of the opener has been seen
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST(OpenOnDesktop, AnOpenerThatCannotStartIsTheCallersToReport) {
  ScriptedDialogs dialogs;
  QObject context;
  EXPECT_FALSE(OpenOnDesktop(kPage, dialogs, kFailed, &context,
                             QStringLiteral("/nonexistent/xdg-open")));
  // Time for a late message to appear, which would report the same failure twice.
  QTest::qWait(100);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(LinkFailedMessage(kFailed, QUrl(QStringLiteral("https://a.example/"))),
            kFailed + QStringLiteral("\rhttps://a.example/"));
}

}  // namespace
}  // namespace kanasoe
