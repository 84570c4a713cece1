#include "application.h"

#include <cstdio>
#include <exception>

#include "dialogs.h"

namespace kanasoe {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    Report(QString::fromUtf8(e.what()));
  } catch (...) {
    Report(QStringLiteral("不明なエラーが発生しました。"));
  }
  return false;
}

void Application::Report(const QString& message) {
  if (dialogs_) {
    dialogs_->ShowMessage(message, MessageIcon::Error);
  } else {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  }
}

}  // namespace kanasoe
