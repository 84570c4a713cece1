// かなそえ: one copy per user, the main window, the event loop.
#include "shell/main_window.h"
#include "platform/application.h"
#include "clipboard/clipboard_capture.h"
#include "platform/dialogs.h"
#include "platform/display_session.h"
#include "engine/mecab_service.h"
#include "platform/single_instance.h"
#include "platform/translations.h"
#include "platform/window_raiser.h"
#include "shell/startup.h"
#include "shell/texts.h"

using namespace kanasoe;

int main(int argc, char** argv) {
  ChooseQtPlatformForCapture();  // XWayland rather than Wayland: capture needs X11
  Application app(argc, argv);
  app.setApplicationName(QStringLiteral("kanasoe"));
  app.setDesktopFileName(QStringLiteral("io.github.kanasoe.Kanasoe"));
  InstallQtTranslations();  // Qt's own buttons and file dialogs in the user's language
  QtDialogs dialogs(texts::kAppTitle);
  app.SetErrorDialogs(&dialogs);

  SingleInstance instance(texts::kMutexName);
  if (!StartAsOnlyCopy(instance, dialogs, QCoreApplication::arguments().mid(1))) return 0;

  // The MeCab model is loaded once; each pass opens its own connection.
  const std::string dictionary = ChooseMeCabDictionaryDir();
  const std::string second = ChooseSecondMeCabDictionaryDir();  // UniDic, when installed
  FormOptions options;
  options.ReadingService = [dictionary, second] { return CreateMeCabService(dictionary, second); };
  options.ReadingServiceFolder = QString::fromStdString(dictionary);
  QStringList names;
  for (const std::string& dir : {dictionary, second})
    if (!dir.empty()) names << QString::fromStdString(MeCabDictionaryName(dir));
  names.removeAll(QString());
  options.ReadingServiceNames = names.join(QStringLiteral(" + "));
  options.Dialogs = &dialogs;
  options.Arguments = QCoreApplication::arguments().mid(1);
  int exitCode = 0;
  options.Quit = [&exitCode](int code) {
    exitCode = code;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [code] { QCoreApplication::exit(code); },
        Qt::QueuedConnection);
  };
  TForm1 form(std::move(options));
  Form1 = &form;
  // Later starts hand their file to this window (once it has started).
  const std::unique_ptr<WindowRaiser> raiser = CreateWindowRaiser();
  QString listenError;
  if (!instance.Listen([&form, &raiser](const QStringList& files) {
        ReceiveLaterStart(form, *raiser, files);
      }, &listenError))
    qWarning("kanasoe: later starts cannot reach this window: %s", qPrintable(listenError));
  dialogs.SetParent(&form);
  form.FormCreate();
  form.CreateDialogs();  // Form2, Form3, Form4, then every window's font
  if (form.QuitRequested()) return exitCode;  // a command-line batch has finished
  // Without an X display the program still runs, without capture.
  if (!form.ClipboardCaptureAvailable()) dialogs.ShowMessage(kNoCaptureMessage);
  return app.exec();
}
