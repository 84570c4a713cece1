/*
 * Catches what event handlers throw at the one point where Qt delivers events, and turns it into a
 * text for the error dialogs or standard error. Both report functions rethrow the current
 * exception to learn its type.
 */
#include "platform/application.h"

#include <cstdio>
#include <exception>
#include <new>

#include "platform/dialogs.h"

namespace kanasoe {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ReportCurrentException();
  }
  // A handler that threw counts as not having handled its event.
  return false;
}

void Application::ReportCurrentException() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    Report(QStringLiteral("メモリが足りません。"));
  } catch (const std::exception& e) {
    Report(QString::fromUtf8(e.what()));
  } catch (...) {
    Report(QStringLiteral("不明なエラーが発生しました。"));
  }
}

void Application::Report(const QString& message) {
  if (dialogs_) {
    dialogs_->ShowMessage(message, MessageIcon::Error);
  } else {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  }
}

void ReportCurrentException() {
  // Null without an application object or with one of another class; standard error is then used.
  if (auto* app = qobject_cast<Application*>(QCoreApplication::instance())) {
    app->ReportCurrentException();
    return;
  }
  try {
    throw;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  } catch (...) {
  }
}

}  // namespace kanasoe
