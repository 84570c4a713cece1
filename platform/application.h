// The application object. An exception that reaches the event loop is shown
// in a message box and the program goes on, as with any other error report.
//
// Errors in the window: every handler runs through one wrapper
// (TForm1::ConnectHandlers) that hands an escaping exception to
// ReportCurrentException, which shows it in a box through the dialog seam.
#pragma once

#include <QApplication>

namespace kanasoe {

class Dialogs;

class Application : public QApplication {
  Q_OBJECT

 public:
  Application(int& argc, char** argv);

  // Where errors are reported; without one they go to standard error.
  void SetErrorDialogs(Dialogs* dialogs) { dialogs_ = dialogs; }
  bool notify(QObject* receiver, QEvent* event) override;
  // Reports the exception being handled; call it inside a catch block.
  void ReportCurrentException();

 private:
  void Report(const QString& message);
  Dialogs* dialogs_ = nullptr;
};

// Shows the exception being handled (call it inside a catch block) in the
// general error report, as if it had reached the event loop. For handlers
// that must finish their own work first, or that run inside the toolkit's
// code, which exceptions must not pass through.
void ReportCurrentException();

}  // namespace kanasoe
