/*
 * Carries rich text between a QTextDocument and RTF in both directions. Loading parses the bytes
 * into the neutral document, inserts its whole text in one go and then corrects the formats by
 * character position, so the lengths counted must match the text inserted. Saving walks the blocks
 * and their fragments, turns each into runs and hands them over paragraph by paragraph, either to
 * collect a neutral document or to stream RTF. A reading set above text goes into the Qt document
 * as ruby notation and comes back out as ordinary text.
 */
#include "rtf/qt/rich_text_rtf.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"

namespace kanasoe {
namespace {

// Family and colour are set only when the run has them; left unset, they fall to the document's
// defaults, and FromQt can tell that no colour was given.
QTextCharFormat ToQt(const rtf::CharFormat& format) {
  QTextCharFormat qt;
  if (!format.fontFamily.empty()) {
    qt.setFontFamilies(QStringList{QString::fromStdU16String(format.fontFamily)});
  }
  qt.setFontPointSize(format.pointSize);
  qt.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
  qt.setFontItalic(format.italic);
  qt.setFontUnderline(format.underline);
  if (format.color) {
    qt.setForeground(QColor(format.color->red, format.color->green, format.color->blue));
  }
  return qt;
}

// Properties the fragment does not set are taken from the document's default font, except
// underline and colour, which count as off and automatic.
rtf::CharFormat FromQt(const QTextCharFormat& qt, const QFont& defaultFont) {
  rtf::CharFormat format;
  QStringList families;
  if (qt.hasProperty(QTextFormat::FontFamilies)) families = qt.fontFamilies().toStringList();
  const QString family = families.isEmpty() ? defaultFont.family() : families.front();
  format.fontFamily = family.toStdU16String();
  if (qt.hasProperty(QTextFormat::FontPointSize) && qt.fontPointSize() > 0) {
    // A default font sized in pixels reports a point size of -1; CharFormat's own 12 pt then
    // stands.
    format.pointSize = qt.fontPointSize();
  } else if (defaultFont.pointSizeF() > 0) {
    format.pointSize = defaultFont.pointSizeF();
  }
  // RTF's bold is on or off, so weights from DemiBold up become bold and lighter ones such as
  // Medium become normal.
  format.bold = qt.hasProperty(QTextFormat::FontWeight) ? qt.fontWeight() >= QFont::DemiBold
                                                          : defaultFont.bold();
  format.italic = qt.hasProperty(QTextFormat::FontItalic) ? qt.fontItalic() : defaultFont.italic();
  format.underline = qt.fontUnderline();
  const QBrush foreground = qt.foreground();
  if (foreground.style() != Qt::NoBrush) {
    const QColor color = foreground.color();
    format.color = rtf::Rgb{static_cast<std::uint8_t>(color.red()),
                            static_cast<std::uint8_t>(color.green()),
                            static_cast<std::uint8_t>(color.blue())};
  }
  return format;
}

// The format that covers most characters: the text goes in with it, and only
// runs in other formats need a format change afterwards.
rtf::CharFormat CommonFormat(const rtf::Document& source) {
  // The pointers refer to formats inside `source`, which must stay unchanged while they are in
  // use.
  std::vector<std::pair<const rtf::CharFormat*, std::size_t>> counts;
  for (const rtf::Paragraph& paragraph : source.paragraphs) {
    for (const rtf::Run& run : paragraph.runs) {
      auto found = std::find_if(counts.begin(), counts.end(),
                                [&](const auto& count) { return *count.first == run.format; });
      if (found != counts.end()) {
        // Sizes are summed per format: plain "abc", bold "de", plain "f" gives plain 4 and bold 2,
        // so plain is chosen.
        found->second += run.text.size();
      } else if (counts.size() < 32) {  // a few formats make up nearly every document
        // Formats met once the list is full are not counted. The choice affects only speed, since
        // FillDocument reformats every run that differs from it.
        counts.emplace_back(&run.format, run.text.size());
      }
    }
  }
  auto most = std::max_element(counts.begin(), counts.end(),
                               [](const auto& a, const auto& b) { return a.second < b.second; });
  return most == counts.end() ? rtf::CharFormat{} : *most->first;
}

}  // namespace

void FillDocument(const rtf::Document& source, QTextDocument& document) {
  // All text first, then each run's format by absolute positions: both in
  // one edit block, so the document is laid out once, not once per run.
  QString text;
  std::size_t length = 0;
  for (const rtf::Paragraph& paragraph : source.paragraphs) {
    length += 1;
    // The 3 is for the ruby marks ｜, 《 and 》. Runs without a reading are overestimated, which is
    // harmless in a reservation.
    for (const rtf::Run& run : paragraph.runs) length += run.text.size() + run.ruby.size() + 3;
  }
  text.reserve(static_cast<qsizetype>(length));
  for (std::size_t i = 0; i < source.paragraphs.size(); ++i) {
    if (i > 0) text += QLatin1Char('\n');
    for (const rtf::Run& run : source.paragraphs[i].runs) {
      text += QString::fromStdU16String(rtf::RunText(run));
    }
  }

  const rtf::CharFormat common = CommonFormat(source);
  // A load is no edit to undo, and recording 100,000 format changes costs.
  const bool undoEnabled = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  document.clear();
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  cursor.insertText(text, ToQt(common));
  int position = 0;
  const rtf::CharFormat* previous = nullptr;
  QTextCharFormat qtFormat;
  for (const rtf::Paragraph& paragraph : source.paragraphs) {
    for (const rtf::Run& run : paragraph.runs) {
      // Must equal what was inserted for this run, in UTF-16 units: 漢字 with かんじ went in as
      // ｜漢字《かんじ》, so it takes 8 positions, not 2.
      const int end = position + static_cast<int>(run.ruby.empty() ? run.text.size()
                                                                     : rtf::RunText(run).size());
      if (!(run.format == common)) {
        // Neighbouring runs outside the common format often share one, so the converted format is
        // kept until a different one comes.
        if (previous == nullptr || !(*previous == run.format)) qtFormat = ToQt(run.format);
        previous = &run.format;
        // The first call moves the anchor too, the second leaves it behind, which selects exactly
        // this run.
        cursor.setPosition(position);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        // Replaces the format rather than merging it, so a family or colour from the common format
        // does not linger on a run that has none.
        cursor.setCharFormat(qtFormat);
      }
      position = end;
    }
    position += 1;  // the paragraph break
  }
  cursor.endEditBlock();
  document.setUndoRedoEnabled(undoEnabled);
}

void ReadRtfIntoDocument(const QByteArray& rtf, QTextDocument& document) {
  FillDocument(rtf::ReadRtf(std::string_view(rtf.constData(), static_cast<std::size_t>(rtf.size()))),
               document);
}

namespace {

// Hands each paragraph's runs over in turn, one paragraph held at a time.
void ForEachParagraph(const QTextDocument& document, bool separatorsEndParagraphs,
                      const std::function<void(std::vector<rtf::Run>&)>& take) {
  const QFont defaultFont = document.defaultFont();
  std::vector<rtf::Run> runs;
  // Fragments that differ only in properties FromQt drops become equal here and are joined into
  // one run. Empty text, as from a fragment holding just a picture, adds no run.
  auto add = [&runs](const QString& text, const rtf::CharFormat& format) {
    if (text.isEmpty()) return;
    if (!runs.empty() && runs.back().format == format) {
      runs.back().text += text.toStdU16String();
    } else {
      runs.push_back(rtf::Run{text.toStdU16String(), format});
    }
  };
  auto end = [&] {
    take(runs);
    // `take` may have moved the runs away; clearing makes the vector empty and usable again for
    // the next paragraph.
    runs.clear();
  };
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      QString text = fragment.text();
      text.remove(QChar::ObjectReplacementCharacter);  // pictures are not kept
      const rtf::CharFormat format = FromQt(fragment.charFormat(), defaultFont);
      if (!separatorsEndParagraphs) {
        // Separators stay in the text, where U+2028 is already the neutral form's kLineBreak.
        add(text, format);
        continue;
      }
      qsizetype from = 0;
      // "ab", separator, "cd" ends a paragraph after "ab" and leaves "cd" open for following
      // fragments, until the next separator or the block's end. A separator at the very end of a
      // block therefore yields an empty last paragraph.
      for (qsizetype at; (at = text.indexOf(QChar::LineSeparator, from)) >= 0; from = at + 1) {
        add(text.mid(from, at - from), format);
        end();
      }
      add(text.mid(from), format);
    }
    // Called for blocks without text too, so blank lines survive as empty paragraphs.
    end();
  }
}

}  // namespace

rtf::Document ToRtfDocument(const QTextDocument& document, bool separatorsEndParagraphs) {
  rtf::Document model;
  ForEachParagraph(document, separatorsEndParagraphs, [&model](std::vector<rtf::Run>& runs) {
    model.paragraphs.push_back(rtf::Paragraph{std::move(runs)});
  });
  return model;
}

RtfParts WriteRtfPartsFromDocument(const QTextDocument& document, bool separatorsEndParagraphs) {
  // The tables are known only at the end: the body is written first.
  rtf::RtfStream stream;
  RtfParts parts;
  parts.Body = stream.BodyStart();
  ForEachParagraph(document, separatorsEndParagraphs, [&](std::vector<rtf::Run>& runs) {
    parts.Body += stream.Runs(runs);
    parts.Body += stream.EndParagraph();
  });
  parts.Body += stream.End();
  // Must come after the last run has been streamed, as the header's tables list what the body
  // used.
  parts.Header = stream.Header();
  return parts;
}

QByteArray WriteRtfFromDocument(const QTextDocument& document, bool separatorsEndParagraphs) {
  const RtfParts parts = WriteRtfPartsFromDocument(document, separatorsEndParagraphs);
  QByteArray rtf;
  rtf.reserve(qsizetype(parts.Header.size() + parts.Body.size()));
  rtf.append(parts.Header.data(), qsizetype(parts.Header.size()));
  rtf.append(parts.Body.data(), qsizetype(parts.Body.size()));
  return rtf;
}

}  // namespace kanasoe
