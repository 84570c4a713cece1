// The long operations that rewrite the editor from the document: the pass
// (its input, the view mode, writing back, colouring, the failure report
// and the caret), running it again from the text before the pass,
// restyling in place, recolouring, and showing a batch's last result. Each
// holds the window busy through a BusyGuard, so that an error anywhere in
// it leaves the window usable.
//
//   PassRunner runner({&view, &doc, &dialogs, &paste, &serviceFactory, folder, quiet});
//   runner.Run();         // Execute
//   runner.IsBusy();      // Rubiing
#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "documents/document.h"
#include "engine/msime.h"
#include "shell/busy_guard.h"

namespace kanasoe {

class Dialogs;
class EditorView;
struct PasteState;

class PassRunner {
 public:
  struct Parts {
    EditorView* View = nullptr;
    Document* Doc = nullptr;
    kanasoe::Dialogs* Asker = nullptr;
    PasteState* Paste = nullptr;  // the staged clipboard content a pass may start from
    ReadingServiceFactory* Service = nullptr;  // the window's, which tests may replace
    // Where the reading service looks for its dictionary, for the message
    // shown when it cannot be had.
    QString ServiceFolder;
    // A quiet batch reports by its exit code: no boxes.
    std::function<bool()> Quiet;
  };
  explicit PassRunner(Parts parts) : parts_(std::move(parts)) {}

  // Rubiing: a long operation is rewriting the editor.
  bool IsBusy() const { return busy_; }
  // Holds the window busy until the guard goes (a batch's file, for one).
  std::unique_ptr<BusyGuard> HoldBusy() { return std::make_unique<BusyGuard>(*parts_.View, busy_); }
  // Only sets Rubiing: the editor is rewritten in a step too short to show.
  ScopedFlag HoldRewriting() { return ScopedFlag(busy_); }

  // The pass over the editor's text (or the staged clipboard content, or
  // `input`). One at a time: refused while busy. The editor's rewrite is
  // one step for undo.
  void Run(const Lines* input = nullptr);
  // The pass again from the text before the last pass, when the editor
  // holds its unchanged result.
  void Redo();
  // Writes `text` (the document's restyled record) in place and colours it.
  void Restyle(const Lines& text);
  // Paints the recorded readings (and marks) in the settings' colour anew.
  void Recolor();
  // After a batch: the document's last result in the editor, saved; false
  // when the document holds none.
  bool ShowResult();

  // The recorded readings (and marks) in the readings' colour.
  void ColorRubi();
  // Refills the failed-lines box; the last failed line (0-based), or −1.
  int ListFailedLines();
  // Word wrap with the vertical bar only, or no wrap with both bars.
  void SetViewMode(bool wrap);
  // The user's choice of wrapping for the text shown, over the size rule,
  // until another text is shown (ForgetWrapChoice).
  void ChooseWrap(bool wrap) {
    wrapOverride_ = wrap;
    SetViewMode(wrap);
  }
  void ForgetWrapChoice() { wrapOverride_.reset(); }
  // Replaces the editor's text by `lines` in one plain-text write.
  void WriteBack(const Lines& lines);

  // The text's colour; the readings' colour (the text's while colouring is off).
  static QColor FontColor() { return QColor(Qt::black); }
  QColor RubiColor() const;
  QString RubiChar() const;

 private:
  bool Quiet() const { return parts_.Quiet && parts_.Quiet(); }
  void ReportMissingService();
  void ReportFailures(int& lastFailedLine);
  void PlaceCaretAfterPass(int lastFailedLine);

  Parts parts_;
  bool busy_ = false;
  std::optional<bool> wrapOverride_;
};

}  // namespace kanasoe
