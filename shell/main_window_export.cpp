// Exporting the editor's text with its readings set above the kanji: RTF
// with phonetic guides, a web page, or web-novel notation. The document
// itself keeps its name and saved state.
#include <QFileInfo>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <exception>

#include "base/file_access.h"
#include "documents/file_names.h"
#include "documents/qt/document_io.h"
#include "pageview/page_view_window.h"
#include "platform/dialogs.h"
#include "widgets/rich_edit.h"
#include "ruby/ruby_writers.h"
#include "shell/document_texts.h"
#include "shell/main_window.h"
#include "shell/qt_text.h"
#include "shell/settings_store.h"

using namespace kanasoe;

namespace {

// The dialog's filters, in the order of ruby::kRubyFormats.
const std::array<QString, 3> kExportFilters = {
    QStringLiteral("ルビ付きリッチテキスト(*.rtf)"), QStringLiteral("Webページ(*.html)"),
    QStringLiteral("小説投稿サイト形式(*.txt)")};

FileRequest ExportRequest(const QString& documentFile) {
  FileRequest request;
  request.Title = texts::kExportTitle;
  for (size_t i = 0; i < kExportFilters.size(); ++i)
    request.Filters.push_back(
        {kExportFilters[i],
         QStringLiteral("*") + QString::fromStdU16String(std::u16string(ruby::kRubyFormats[i].Extension))});
  if (!documentFile.isEmpty()) {
    const QFileInfo info(documentFile);
    request.FileName = info.path() + QStringLiteral("/") + info.completeBaseName();
  }
  return request;
}

struct ExportTarget {
  QString File;
  ruby::RubyFormat Format;
};

// A known extension decides the format; otherwise the chosen filter does,
// and a name without extension gets the filter's.
ExportTarget ChooseTarget(const FileAnswer& answer) {
  QString file = QFileInfo(answer.Files.front()).absoluteFilePath();
  const QString extension = QString::fromStdString(FileExtension(ToPath(file))).toLower();
  for (const auto& info : ruby::kRubyFormats) {
    const QString known = QString::fromStdU16String(std::u16string(info.Extension));
    if (extension == known || (extension == QStringLiteral(".htm") && known == QStringLiteral(".html")))
      return {file, info.Format};
  }
  const size_t index = static_cast<size_t>(std::clamp(answer.FilterIndex, 1, 3) - 1);
  if (extension.isEmpty())
    file += QString::fromStdU16String(std::u16string(ruby::kRubyFormats[index].Extension));
  return {file, ruby::kRubyFormats[index].Format};
}

// The export dialog's filter, from 1, of a format.
int FilterIndexOf(ruby::RubyFormat format) {
  for (size_t i = 0; i < ruby::kRubyFormats.size(); ++i)
    if (ruby::kRubyFormats[i].Format == format) return static_cast<int>(i) + 1;
  return 1;
}

}  // namespace

// From what the pass recorded while the editor holds its unchanged result;
// from the brackets in the text otherwise.
ruby::RubyText TForm1::EditorRuby() const {
  const Lines lines = SplitLines(ToU16(view_.RichEdit1->Text()));
  if (doc_.IsAnnotated() && lines == doc_.Annotation().AfterRubiSL)
    return ruby::FromAnnotationState(lines, doc_.Annotation());
  return ruby::FromBrackets(lines, doc_.Settings().RubiChar(), doc_.Settings().KanjiMark());
}

void TForm1::MenuPageViewClick() {
  if (view_.RichEdit1->IsEmpty()) return;
  const QString name = doc_.CurrentFileName().empty()
                           ? QString()
                           : QFileInfo(FromPath(doc_.CurrentFileName())).completeBaseName();
  pageview::OpenPageView({std::make_shared<const ruby::RubyText>(EditorRuby()),
                          settings_.File().FileName(), dialogs_, name, {}},
                         this);
}

void TForm1::MenuExportRubyClick() {
  if (view_.RichEdit1->IsEmpty()) return;
  FileRequest request = ExportRequest(FromPath(doc_.CurrentFileName()));
  request.FilterIndex = settings_.Values().ExportFormat;  // the format chosen last
  const auto answer = dialogs_->SaveFile(request);
  if (!answer || answer->Files.isEmpty()) return;
  const ExportTarget target = ChooseTarget(*answer);
  try {
    settings_.SetExportFormat(FilterIndexOf(target.Format));
  } catch (const std::exception& error) {
    ReportError(error);  // the export itself still goes ahead
  }
  if (QFileInfo::exists(target.File) && !dialogs_->Confirm(texts::kOverwrite)) return;
  try {
    const std::string bytes = ruby::RubyFileBytes(EditorRuby(), target.Format,
                                                  ToU16(QFileInfo(target.File).completeBaseName()));
    WriteFileAtomically(ToPath(target.File), bytes);
  } catch (const std::exception& error) {
    ReportError(error);
  }
}
