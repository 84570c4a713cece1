// かなそえ: one copy per user, the main window, the event loop.
#include "shell/main_window.h"
#include "platform/application.h"
#include "clipboard/clipboard_capture.h"
#include "platform/dialogs.h"
#include "platform/display_session.h"
#include "engine/mecab_service.h"
#include "platform/single_instance.h"
#include "shell/startup.h"
#include "shell/texts.h"

using namespace kanasoe;

int main(int argc, char** argv) {
  ChooseQtPlatformForCapture();  // XWayland rather than Wayland: capture needs X11
  Application app(argc, argv);
  app.setApplicationName(QStringLiteral("kanasoe"));
  QtDialogs dialogs(texts::kAppTitle);
  app.SetErrorDialogs(&dialogs);

  SingleInstance instance(texts::kMutexName);
  if (!StartAsOnlyCopy(instance, dialogs)) return 0;

  // The MeCab model is loaded once; each pass opens its own connection.
  const std::string dictionary = ChooseMeCabDictionaryDir();
  FormOptions options;
  options.ReadingService = [dictionary] { return CreateMeCabService(dictionary); };
  options.Dialogs = &dialogs;
  options.Arguments = QCoreApplication::arguments().mid(1);
  TForm1 form(std::move(options));
  Form1 = &form;
  dialogs.SetParent(&form);
  form.ChangeFont(&form);
  if (form.QuitRequested) return 0;  // a command-line batch has finished
  // Without an X display the program still runs, without capture.
  if (!form.ClipboardCaptureAvailable()) dialogs.ShowMessage(kNoCaptureMessage);
  return app.exec();
}
