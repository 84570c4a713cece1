#include "documents/document.h"

#include "base/file_access.h"
#include "base/utf.h"
#include "documents/annotated_rtf.h"
#include "documents/file_names.h"
#include "engine/restyle.h"
#include "rtf/rtf_writer.h"

namespace kanasoe {

std::optional<Rgb> DocumentSettings::RubiColor() const {
  if (!IsRubiColor) return std::nullopt;
  return ColourStyleAt(RubiColorIndex).Colour;
}

AnnotationSettings DocumentSettings::ForPass() const {
  AnnotationSettings settings;
  settings.RubiChar = RubiChar();
  settings.KanjiMark = KanjiMark();
  settings.ExceptRubiLevel = ExceptRubiLevel;
  settings.Dic = Dic;
  return settings;
}

void Document::Opened(const std::filesystem::path& file) {
  CurrentFileName = file;
  IsSaved = true;
  IsAnnotated = false;
  Annotation.BeforeRubiSL.clear();
}

void Document::Edited() {
  IsSaved = false;
  IsAnnotated = false;
}

const Lines& Document::Annotate(Lines text, IFELanguage& service, const PumpEvents& pump) {
  Annotation.RubiComplete = false;
  Annotation.BeforeRubiSL = text;
  AnnotateLines(text, Settings.ForPass(), service, Annotation, pump);
  Annotation.AfterRubiSL = std::move(text);
  Annotation.RubiComplete = true;
  IsAnnotated = true;
  return Annotation.AfterRubiSL;
}

std::optional<Lines> Document::ChangeBrackets(int index) {
  if (index == Settings.RubiCharIndex) return std::nullopt;
  Settings.RubiCharIndex = index;
  if (!IsAnnotated) return std::nullopt;
  RewriteBrackets(Annotation, Annotation.AfterRubiSL, Settings.RubiChar());
  return Annotation.AfterRubiSL;
}

MarkChange Document::ChangeMark(int index) {
  const std::u16string old = Settings.KanjiMark();
  Settings.KanjiMarkIndex = index;
  const std::u16string mark = Settings.KanjiMark();
  if (old == mark) return MarkChange::Nothing;
  if (!old.empty() && !mark.empty()) {
    if (!IsAnnotated) return MarkChange::Nothing;
    SwapMarks(Annotation, Annotation.AfterRubiSL, mark[0]);
    return MarkChange::Swapped;
  }
  return MarkChange::NeedsPass;
}

std::string Document::FileBytes(const std::filesystem::path& file) const {
  const Lines& text = Annotation.AfterRubiSL;
  if (IsPlainTextName(file)) return PlainTextFileBytes(JoinLines(text, u"\n"));
  AnnotatedRtfStyle style;
  style.Text = rtf::EditorTextFormat();
  if (const auto colour = Settings.RubiColor())
    style.RubiColor = rtf::Rgb{std::uint8_t(colour->red), std::uint8_t(colour->green),
                               std::uint8_t(colour->blue)};
  style.ColorMarks = !Settings.KanjiMark().empty();
  return rtf::WriteRtf(AnnotatedRtf(text, Annotation, style));
}

std::string Document::Utf8Text() const {
  std::u16string text = JoinLines(Annotation.AfterRubiSL, u"\n");
  for (char16_t& c : text)
    if (c == rtf::kLineBreak) c = u'\n';
  return Utf16ToUtf8(text);
}

std::string ReadDocumentBytes(const std::filesystem::path& file) {
  if (IsNoDocument(file))
    throw FileReadError(file, std::make_error_code(std::errc::invalid_argument));
  std::optional<std::string> bytes = ReadFileIfExists(file);
  if (!bytes) throw FileReadError(file, std::make_error_code(std::errc::no_such_file_or_directory));
  return std::move(*bytes);
}

DecodedDocument ReadDocument(const std::filesystem::path& file) {
  return DecodeDocument(ReadDocumentBytes(file));
}

BatchStep MakeRubiFile(Document& doc, const std::filesystem::path& source, IFELanguage& service,
                       const BatchQuestions& questions) {
  const DecodedDocument content = ReadDocument(source);
  if (questions.Read) questions.Read(content);
  doc.Opened(source);
  const Lines text = SplitLines(DocumentText(content));
  doc.Annotate(text, service, questions.Pump);
  if (doc.Annotation.RubiErrCount > 0 && questions.SaveWithErrors &&
      !questions.SaveWithErrors(doc.Annotation.RubiErrCount))
    return BatchStep::Stopped;

  const std::filesystem::path output = RubiOutputName(source);
  std::error_code ignored;
  if (std::filesystem::exists(output, ignored) && questions.Overwrite &&
      !questions.Overwrite(output))
    return BatchStep::Skipped;
  WriteFileAtomically(output, doc.FileBytes(output));
  return BatchStep::Written;
}

}  // namespace kanasoe
