/*
 * Posts events to an object whose handler throws, runs the event loop once, and compares the texts
 * that the scripted dialogs recorded with the expected messages. The dialogs must be in place
 * before the events are processed, since the messages are read from them afterwards.
 */
#include "platform/application.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <new>
#include <stdexcept>

#include "platform/tests/scripted_dialogs.h"

namespace kanasoe {
namespace {

class Throwing : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::runtime_error("ファイルに書き込めません。");
    if (e->type() == QEvent::User + 1) throw std::bad_alloc();
    return QObject::event(e);
  }
};

TEST(Application, ErrorReachingTheEventLoopIsShownAndTheProgramGoesOn) {
  // The cast gives null unless the running application object is an Application, and the test then
  // stops here.
  auto* app = qobject_cast<Application*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  ScriptedDialogs dialogs;
  app->SetErrorDialogs(&dialogs);
  Throwing target;
  QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
  // A second event shows that the first exception did not end event handling: two throws must give
  // two messages.
  QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
  QCoreApplication::processEvents();
  // The dialogs live on this test's stack, so the application must let go of them before they are
  // destroyed.
  app->SetErrorDialogs(nullptr);
  EXPECT_EQ(dialogs.Messages(),
            QStringList({QStringLiteral("ファイルに書き込めません。"),
                         QStringLiteral("ファイルに書き込めません。")}));
}

// Running out of memory is told in words, not by the exception's name.
TEST(Application, MemoryExhaustionIsReportedAndTheProgramGoesOn) {
  auto* app = qobject_cast<Application*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  ScriptedDialogs dialogs;
  app->SetErrorDialogs(&dialogs);
  Throwing target;
  QCoreApplication::postEvent(&target, new QEvent(QEvent::Type(QEvent::User + 1)));
  QCoreApplication::processEvents();
  app->SetErrorDialogs(nullptr);
  EXPECT_EQ(dialogs.Messages(), QStringList({QStringLiteral("メモリが足りません。")}));
}

}  // namespace
}  // namespace kanasoe
