// The writers of the window's save formats, through each way a document is
// saved: the window's save of its record and the batch's file written as the
// lines come. The marks before runs take the readings' colour in both.
#include "documents/format_writers.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/tests/test_files.h"
#include "documents/file_names.h"
#include "engine/tests/fake_reading_service.h"
#include "engine/tests/record_arrays.h"
#include "rtf/rtf_reader.h"

namespace kanasoe {
namespace {

using testing::FakeReadingService;

// The text of the runs in `colour`, joined by "|".
std::u16string ColouredText(const rtf::Document& document, const std::optional<rtf::Rgb>& colour) {
  std::u16string text;
  for (const auto& paragraph : document.paragraphs)
    for (const auto& run : paragraph.runs)
      if (run.format.color == colour) text += (text.empty() ? u"" : u"|") + run.text;
  return text;
}

struct SaveWay {
  const char* name;
  // The RTF saved of 漢字を書く with `settings`.
  std::string (*save)(const DocumentSettings& settings, const std::filesystem::path& dir);
};

std::string WindowSave(const DocumentSettings& settings, const std::filesystem::path&) {
  Document doc(settings);
  FakeReadingService service({{u"漢字を", u"かんじを"}, {u"書く", u"かく"}});
  doc.Annotate({u"漢字を書く"}, service);
  return doc.FileBytes("out.rtf");
}

std::string BatchSave(const DocumentSettings& settings, const std::filesystem::path& dir) {
  test::WriteBytes(dir / "in.rtf", "{\\rtf1\\ansi \\u28450?\\u23383?\\u12434?\\u26360?\\u12367?\\par}");
  Document doc(settings);
  FakeReadingService service({{u"漢字を", u"かんじを"}, {u"書く", u"かく"}});
  BatchQuestions questions;
  questions.KeepResult = false;  // written as the lines come
  EXPECT_EQ(MakeRubiFile(doc, dir / "in.rtf", service, questions), BatchStep::Written);
  return test::ReadBytes(RubiOutputName(dir / "in.rtf"));
}

TEST(SavedRtf, MarksTakeTheReadingsColourInEveryWayOfSaving) {
  const test::TempDir dir;
  const rtf::Rgb red{255, 0, 0};
  struct Case {
    int mark;
    bool colour;
    std::u16string text, coloured;
  } cases[] = {
      {0, true, u"漢字<かんじ>を書<か>く", u"<かんじ>|<か>"},
      {1, true, u"★漢字<かんじ>を★書<か>く", u"★|<かんじ>|★|<か>"},
      {2, true, u"●漢字<かんじ>を●書<か>く", u"●|<かんじ>|●|<か>"},
      {1, false, u"★漢字<かんじ>を★書<か>く", u""},
  };
  for (const SaveWay& way : {SaveWay{"window", WindowSave}, SaveWay{"batch", BatchSave}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(way.name) + " mark " + std::to_string(c.mark) +
                   (c.colour ? " coloured" : " plain"));
      DocumentSettings settings;
      settings.KanjiMarkIndex = c.mark;
      settings.IsRubiColor = c.colour;
      const rtf::Document saved = rtf::ReadRtf(way.save(settings, dir.Path()));
      EXPECT_EQ(rtf::PlainText(saved).substr(0, c.text.size()), c.text);
      EXPECT_EQ(ColouredText(saved, red), c.coloured);
    }
  }
}

// A whole document is its writer fed the record: the same bytes as the
// lines written as they come.
TEST(WriteRecord, GivesWhatTheWriterGivesLineByLine) {
  const Lines after{u"漢字<かんじ>", u"", u"かな"};
  AnnotationState state = testing::StateOf({{u"<かんじ>"}, {}, {}}, {{2}, {}, {}}, {{-1}, {}, {}});
  state.AfterRubiSL = after;
  state.BeforeRubiSL = {u"漢字", u"", u"かな"};
  for (const char* name : {"a.txt", "a.rtf"}) {
    SCOPED_TRACE(name);
    std::ostringstream whole, lines;
    auto writer = MakeSavedFileWriter(name, {}, whole);
    WriteRecord(state, *writer);
    auto byLine = MakeSavedFileWriter(name, {}, lines);
    for (size_t i = 0; i < after.size(); ++i) {
      std::vector<std::u16string> rubi;
      std::vector<int> pos, marks;
      for (const RunRecord& run : state.Runs(i)) {
        rubi.push_back(run.Rubi);
        pos.push_back(run.RubiPos);
        marks.push_back(run.KanjiMarkPos);
      }
      AnnotationState one = testing::StateOf({rubi}, {pos}, {marks});
      one.AfterRubiSL = {after[i]};
      byLine->Piece(one, 0);
      byLine->LineEnd("\n");
    }
    byLine->Finish(true);
    EXPECT_EQ(writer->Prefix() + whole.str(), byLine->Prefix() + lines.str());
  }
}

}  // namespace
}  // namespace kanasoe
