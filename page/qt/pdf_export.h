// Text with readings as a PDF: laid out page by page and drawn with the
// font embedded, so that the text can be searched and copied.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "page/page_settings.h"
#include "ruby/ruby_text.h"

namespace kanasoe::page {

// No installed font shows Japanese text: the family asked for is missing and
// nothing stands in for it. Every kanji and kana would be drawn as a box.
class MissingFontError : public std::runtime_error {
 public:
  explicit MissingFontError(const std::u16string& family);
  const std::u16string& Family() const noexcept { return family_; }

 private:
  std::u16string family_;
};

// Whether the page font of `settings` (or one standing in for it) shows
// Japanese text. Needs a QGuiApplication.
bool HasJapaneseFont(const PageSettings& settings);

// A PDF written to `out` as its pages fill: what is held is a page, the
// lists of glyphs drawn and, while the file is finished, its fonts; never
// the whole text. Needs a QGuiApplication (the offscreen platform will do).
//
//   PdfStream pdf(out, settings, title);
//   for (const auto& line : text) pdf.AddLine(line);
//   pdf.Finish();
class PdfStream {
 public:
  // Throws MissingFontError before anything is written when no font shows
  // Japanese text.
  PdfStream(std::ostream& out, const PageSettings& settings, const QString& title);
  ~PdfStream();
  PdfStream(const PdfStream&) = delete;
  PdfStream& operator=(const PdfStream&) = delete;

  // The line starts a new line. Throws std::runtime_error when Qt cannot draw.
  void AddLine(const ruby::RubyLine& line);
  // A line in pieces (a long line from a stream), ended by EndLine.
  void AddPiece(const ruby::RubyLine& piece);
  void EndLine();
  // Writes the last page, the fonts and what ends the file.
  void Finish();
  // The lines added and the pages written so far.
  size_t Lines() const;
  size_t Pages() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Told how many of the text's lines are done; returning false cancels.
using PdfProgress = std::function<bool(size_t linesDone)>;

// The PDF file's bytes, or an empty array when cancelled. Throws as PdfStream.
QByteArray PdfBytes(const ruby::RubyText& text, const PageSettings& settings, const QString& title,
                    const PdfProgress& progress = {});

// The PDF written to `file` atomically; throws FileError naming the file, or
// as PdfStream. Returns false, writing nothing, when cancelled.
bool WritePdf(const std::filesystem::path& file, const ruby::RubyText& text,
              const PageSettings& settings, const QString& title, const PdfProgress& progress = {});

}  // namespace kanasoe::page
