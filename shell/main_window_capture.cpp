// Clipboard capture and the paste commands, the window's side: the main
// window hosts a ClipboardCapture and answers its questions; the paste
// commands stage the clipboard's content the same way a capture does.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>

#include "clipboard/clipboard_capture.h"
#include "platform/event_pump.h"
#include "platform/window_placement.h"
#include "widgets/rich_edit.h"
#include "shell/main_window.h"
#include "shell/encoding_label.h"
#include "shell/qt_text.h"
#include "shell/settings_store.h"

using namespace kanasoe;

namespace {


// The clipboard's text, when it offers non-empty text.
std::optional<QString> ClipboardText() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (!data || !HoldsText(*data) || data->text().isEmpty()) return std::nullopt;
  return data->text();
}

}  // namespace

// The window as the capture sees it.
class TForm1::WindowCaptureHost : public CaptureHost {
 public:
  explicit WindowCaptureHost(TForm1& form) : form_(form) {}

  // A pass, a restyle, loading or a command-line batch rewrites the editor;
  // a modal box belongs to a command that is still running.
  bool IsBusy() const override {
    return form_.Rubiing() || form_.FileLoading() || form_.IsStart ||
           QApplication::activeModalWidget() != nullptr;
  }
  QString WholeText() const override { return form_.view_.RichEdit1->Text(); }
  int CaptureKey() const override { return form_.settings_.Values().HotKey; }
  QWidget& Window() override { return form_; }
  bool SaveFirstQuestion() override { return form_.SaveFirstQuestion(); }
  void StageClipboardAndAnnotate(const QString& text) override {
    form_.StageClipboard(text);
    form_.doc_.ForgetTextBeforePass();  // the previous document cannot come back
    ProcessPendingEvents();
    form_.Btn1Click();
    ProcessPendingEvents();
  }
  void BecomeUnnamedDocument() override {
    form_.doc_.BecameUnnamed();
    form_.SetFileCaption();
    ShowEncoding(*form_.view_.LblEncoding, std::nullopt);  // the text is from no file
  }

 private:
  TForm1& form_;
};

// The "HotKey" section of Config.ini.
class TForm1::HotKeyFile : public HotKeySettings {
 public:
  explicit HotKeyFile(TForm1& form) : form_(form) {}
  HotKeySetting Read() const override {
    const StoredSettings s = form_.settings_.File().Read();
    return {s.HotKey, FromU16(s.HotKeyName)};
  }
  void Write(const HotKeySetting& key) override {
    form_.settings_.File().WriteHotKey(key.Code, key.Name.toStdU16String());
  }

 private:
  TForm1& form_;
};

namespace {

// Sees the editor's key presses before the editor acts on them.
class EditorKeys : public QObject {
 public:
  EditorKeys(TForm1& form) : QObject(&form), form_(form) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) form_.RichEdit1KeyDown(static_cast<QKeyEvent&>(*event));
    return QObject::eventFilter(watched, event);
  }

 private:
  TForm1& form_;
};

}  // namespace

void TForm1::StartClipboardCapture() {
  Capture = new ClipboardCapture(std::make_unique<WindowCaptureHost>(*this),
                                 std::make_unique<HotKeyFile>(*this), SystemCapturePlatform(), this);
  new TForm3(  // the capture-key dialog, owned by the window
      Capture->KeySettings(),
      [this](const HotKeySetting& key) {
        settings_.CaptureKeyChanged(key.Code, key.Name.toStdU16String());
        menus_.MenuSetHotKey->setText(FromU16(HotKeyCaption(key.Name.toStdU16String())));
      },
      this);
  view_.RichEdit1->installEventFilter(new EditorKeys(*this));
}

bool TForm1::ClipboardCaptureAvailable() const { return Capture && Capture->Available(); }

void TForm1::StageClipboard(const QString& text) {
  view_.RichEdit2->Clear();
  view_.RichEdit2->SetSel(0, 0);
  view_.RichEdit2->SetTypingFormat(view_.RichEdit2->Font(), PassRunner::FontColor());
  view_.RichEdit2->paste();  // rich content keeps its formatting where the box can read it
  // The owner may have gone away since its text was read: the text read counts.
  if (view_.RichEdit2->IsEmpty()) view_.RichEdit2->SetText(text);
  paste_.ClipBoardText = text;
  paste_.PasteSL = FromLines(SplitLines(ToU16(text)));
  paste_.IsPasteText = true;
}

bool TForm1::PasteReplacesAll() const {
  return view_.RichEdit1->IsEmpty() ||
         (view_.RichEdit1->SelStart() == 0 && view_.RichEdit1->SelLength() == view_.RichEdit1->Text().size());
}

void TForm1::MenuPasteClick() {
  const std::optional<QString> text = ClipboardText();
  if (!text) return;
  if (!PasteReplacesAll()) {
    paste_.IsPasteText = false;
    view_.RichEdit1->paste();
    return;
  }
  // The whole document: the next pass starts from the staged copy. The
  // typing format comes first: over a selection it is a change of its own,
  // which must not use up paste_.AllPasting.
  view_.RichEdit1->SetTypingFormat(view_.RichEdit1->Font(), PassRunner::FontColor());
  StageClipboard(*text);
  paste_.AllPasting = true;
  view_.RichEdit1->paste();
}

void TForm1::RichEdit1KeyDown(const QKeyEvent& event) {
  if (!(event.modifiers() & Qt::ControlModifier)) {
    paste_.IsPasteText = false;
    return;
  }
  if (event.key() != Qt::Key_V) return;
  const std::optional<QString> text = ClipboardText();
  if (!text) return;
  if (!PasteReplacesAll()) {
    paste_.IsPasteText = false;
  } else {
    // The editor pastes next; its change handler then forgets this again.
    paste_.PasteSL = FromLines(SplitLines(ToU16(*text)));
    paste_.IsPasteText = true;
  }
}

void TForm1::MenuSetHotKeyClick() {
  if (auto* dialog = findChild<TForm3*>()) {
    CentreOnScreen(*dialog, this);
    dialog->exec();
  }
}
