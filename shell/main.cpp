// かなそえ: one copy per user, the main window, the event loop.
#include <cstdio>

#include "shell/main_window.h"
#include "base/temporary_files.h"
#include "platform/application.h"
#include "clipboard/clipboard_capture.h"
#include "platform/dialogs.h"
#include "platform/display_session.h"
#include "readings/edict.h"
#include "engine/mecab_service.h"
#include "platform/single_instance.h"
#include "platform/translations.h"
#include "platform/window_raiser.h"
#include "shell/batch_runner.h"
#include "shell/startup.h"
#include "shell/texts.h"

using namespace kanasoe;

int main(int argc, char** argv) {
  // SIGINT, SIGTERM or SIGHUP during a save removes its temporary file
  // before the program ends, as kanasoe-cli does.
  RemoveTemporariesOnSignals();
  // XWayland rather than Wayland: capture needs X11; a quiet batch runs offscreen.
  ChooseQtPlatformForCapture(IsQuietBatchCommandLine(argc, argv));
  Application app(argc, argv);
  app.setApplicationName(QStringLiteral("kanasoe"));
  app.setDesktopFileName(QStringLiteral("io.github.kanasoe.Kanasoe"));
  // Qt's own buttons and file dialogs in the program's language.
  const QLocale language = QtTextsLanguage(qEnvironmentVariable(kQtLanguageVariable));
  QLocale::setDefault(language);
  InstallQtTranslations(language);
  QtDialogs dialogs(texts::kAppTitle);
  app.SetErrorDialogs(&dialogs);

  SingleInstance instance(texts::kMutexName);
  const QStringList arguments = QCoreApplication::arguments().mid(1);
  if (const auto batch = ParseBatchArguments(arguments); batch && batch->Quiet) {
    // Nothing may wait for a click in a quiet batch.
    if (!instance.TryAcquire()) {
      WriteToStandardError(QuietLine(texts::kAlreadyRunning));
      return 1;
    }
  } else if (!StartAsOnlyCopy(instance, dialogs, arguments)) {
    return 0;
  }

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
  if (EdictInstalled()) names << QStringLiteral("EDICT");
  options.ReadingServiceNames = names.join(QStringLiteral(" + "));
  options.Dialogs = &dialogs;
  options.Arguments = arguments;
  int exitCode = 0;
  options.Quit = [&exitCode](int code) {
    exitCode = code;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [code] { QCoreApplication::exit(code); },
        Qt::QueuedConnection);
  };
  TForm1 form(std::move(options));
  // Later starts hand their file to this window (once it has started).
  const std::unique_ptr<WindowRaiser> raiser = CreateWindowRaiser();
  QString listenError;
  if (!instance.Listen([&form, &raiser](const QStringList& files) {
        ReceiveLaterStart(form, *raiser, files);
      }, &listenError))
    qWarning("kanasoe: later starts cannot reach this window: %s", qPrintable(listenError));
  dialogs.SetParent(&form);
  form.FormCreate();
  if (form.QuitRequested()) return exitCode;  // a command-line batch has finished
  form.CreateDialogs();  // the About box, the dictionary editor, then every window's font
  // Without an X display the program still runs, without capture.
  if (!form.ClipboardCaptureAvailable()) dialogs.ShowMessage(kNoCaptureMessage);
  return app.exec();
}
