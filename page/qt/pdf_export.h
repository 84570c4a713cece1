// Text with readings as a PDF: laid out page by page and drawn with the
// font embedded, so that the text can be searched and copied.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <filesystem>
#include <functional>

#include "page/page_settings.h"
#include "ruby/ruby_text.h"

namespace kanasoe::page {

// Told how many of the text's lines are done; returning false cancels.
using PdfProgress = std::function<bool(size_t linesDone)>;

// The PDF file's bytes, or an empty array when cancelled. Needs a
// QGuiApplication (the offscreen platform will do). Throws std::runtime_error
// when Qt cannot draw the PDF.
QByteArray PdfBytes(const ruby::RubyText& text, const PageSettings& settings, const QString& title,
                    const PdfProgress& progress = {});

// PdfBytes written to `file` atomically; throws FileError naming the file.
// Returns false, writing nothing, when cancelled.
bool WritePdf(const std::filesystem::path& file, const ruby::RubyText& text,
              const PageSettings& settings, const QString& title, const PdfProgress& progress = {});

}  // namespace kanasoe::page
