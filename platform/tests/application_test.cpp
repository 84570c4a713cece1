#include "platform/application.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <stdexcept>

#include "platform/scripted_dialogs.h"

namespace kanasoe {
namespace {

class Throwing : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::runtime_error("ファイルに書き込めません。");
    return QObject::event(e);
  }
};

TEST(Application, ErrorReachingTheEventLoopIsShownAndTheProgramGoesOn) {
  auto* app = qobject_cast<Application*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  ScriptedDialogs dialogs;
  app->SetErrorDialogs(&dialogs);
  Throwing target;
  QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
  QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
  QCoreApplication::processEvents();
  app->SetErrorDialogs(nullptr);
  EXPECT_EQ(dialogs.Messages(),
            QStringList({QStringLiteral("ファイルに書き込めません。"),
                         QStringLiteral("ファイルに書き込めません。")}));
}

}  // namespace
}  // namespace kanasoe
