#include "engine/aozora_notes.h"

#include <gtest/gtest.h>

#include "engine/annotation.h"
#include "engine/tests/fake_reading_service.h"

namespace kanasoe {
namespace {

struct CharacterCase {
  std::u16string_view Body;  // between ［＃ and ］
  std::u16string_view Character;
};

TEST(NoteCharacter, ReadsEveryCodeAozoraGives) {
  const CharacterCase cases[] = {
      {u"「てへん＋劣」、第3水準1-84-77", u"挘"},
      {u"「火＋華」、第3水準1-87-62", u"燁"},
      {u"「廴＋囘」、第4水準2-12-11", u"\U0002231E"},  // plane 2, beyond the basic plane
      {u"感嘆符二つ、1-8-75", u"‼"},
      {u"「土へん＋竒」、U+57FC、278-1", u"埼"},
      {u"「さんずい＋勞」、unicode6F87", u"澇"},
      {u"「1-2-3の字」、第3水準1-87-62", u"燁"},  // digits in the description are not its code
      {u"「言＋墟のつくり」、149-15", u""},       // a page and line, no code
      {u"「云った」に傍点", u""},
      {u"改ページ", u""},
      {u"「火＋華」、第3水準1-95-95", u""},  // no such row
  };
  for (const CharacterCase& c : cases)
    EXPECT_EQ(NoteCharacter(c.Body), c.Character) << "case " << (&c - cases);
}

TEST(FindAozoraNotes, NotesPairTheirBracketsAndTakeTheirAsterisk) {
  const std::u16string line = u"大倉※［＃「火＋華」、第3水準1-87-62］子［＃「［」は底本のまま］※［＃感嘆符二つ、1-8-75］［＃未完";
  const AozoraNotes notes = FindAozoraNotes(line);
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(line.substr(notes[0].Start, notes[0].Length), u"※［＃「火＋華」、第3水準1-87-62］");
  EXPECT_EQ(notes[0].Character, u"燁");
  EXPECT_TRUE(notes[0].IsKanji);
  EXPECT_EQ(line.substr(notes[1].Start, notes[1].Length), u"［＃「［」は底本のまま］");
  EXPECT_TRUE(notes[1].Character.empty());
  EXPECT_EQ(notes[2].Character, u"‼");
  EXPECT_FALSE(notes[2].IsKanji);  // a character, but no kanji of a run
  EXPECT_TRUE(FindAozoraNotes(u"［＃未完の注").empty());
}

TEST(NoteView, ReadsCharactersAndLeavesOtherNotesOut) {
  const std::u16string line = u"大倉※［＃「火＋華」、第3水準1-87-62］子［＃「子」に傍点］は";
  const NoteView view(line, FindAozoraNotes(line));
  EXPECT_EQ(view.Text(), u"大倉燁子は");
  EXPECT_EQ(view.ToView(1), 1);
  EXPECT_EQ(view.ToView(2), 2);   // the ※
  EXPECT_EQ(view.ToView(5), 2);   // inside the note
  EXPECT_EQ(view.ToView(line.find(u'子')), 3);
  EXPECT_EQ(view.ToView(line.size() - 1), 4);
}

// Records what the pass asks, in context, and checks that each request is
// the context's text at the offset it names.
class ContextService : public testing::FakeReadingService {
 public:
  using FakeReadingService::FakeReadingService;
  void SetContext(std::u16string_view line) override { contexts.emplace_back(line); }
  HRESULT GetPhoneticAt(const std::u16string& text, int offset, std::u16string& reading,
                        RunChoice*) override {
    const std::u16string& context = contexts.back();
    if (offset < 0 || context.compare(size_t(offset), text.size(), text) != 0)
      mismatches.push_back(text);
    return GetPhonetic(text, 1, -1, reading);
  }
  bool Foresee(std::u16string_view line) override {
    foreseen.emplace_back(line);
    return true;
  }
  bool ReadsAhead() const override { return true; }
  std::vector<std::u16string> contexts;
  std::vector<std::u16string> mismatches;
  std::vector<std::u16string> foreseen;
};

struct PassCase {
  std::u16string_view Line;
  std::u16string_view Annotated;
  std::u16string_view Context;  // the line as the service was given it
};

TEST(AnnotateLines, NotesAreOpaqueAndCharacterNotesAreReadAsTheirCharacter) {
  const PassCase cases[] = {
      // A kanji given as a note is a kanji of its run; its reading follows the note.
      {u"彼は※［＃「てへん＋劣」、第3水準1-84-77］く", u"彼<かれ>は※［＃「てへん＋劣」、第3水準1-84-77］<むし>く",
       u"彼は挘く"},
      {u"大倉※［＃「火＋華」、第3水準1-87-62］子", u"大倉※［＃「火＋華」、第3水準1-87-62］子<おおくらあきこ>",
       u"大倉燁子"},
      {u"※［＃「土へん＋竒」、U+57FC、278-1］玉", u"※［＃「土へん＋竒」、U+57FC、278-1］玉<さいたま>", u"埼玉"},
      // Any other note ends the run and is left as it is, kanji and 《》 inside it included.
      {u"漢字［＃「漢字」に傍点］を", u"漢字<かんじ>［＃「漢字」に傍点］を", u"漢字を"},
      {u"［＃「漢字《かんじ》」は底本では「感じ」］漢字", u"［＃「漢字《かんじ》」は底本では「感じ」］漢字<かんじ>",
       u"漢字"},
      {u"感嘆※［＃感嘆符二つ、1-8-75］", u"感嘆<かんたん>※［＃感嘆符二つ、1-8-75］", u"感嘆‼"},
      {u"［＃ここから２字下げ］", u"［＃ここから２字下げ］", u""},
      // A ※ whose character has no code is no kanji: the runs around it are read apart.
      {u"大※［＃「言＋墟のつくり」、149-15］子", u"大<だい>※［＃「言＋墟のつくり」、149-15］子<こ>", u"大※子"},
      // An unclosed bracket is text.
      {u"［＃漢字", u"［＃漢字<かんじ>", u"［＃漢字"},
  };
  for (const PassCase& c : cases) {
    ContextService service({{u"彼は", u"かれは"}, {u"挘く", u"むしく"}, {u"大倉燁子", u"おおくらあきこ"},
                            {u"埼玉", u"さいたま"}, {u"漢字", u"かんじ"}, {u"漢字を", u"かんじを"},
                            {u"感嘆", u"かんたん"}, {u"大", u"だい"}, {u"子", u"こ"}});
    Lines lines{std::u16string(c.Line)};
    AnnotationState state;
    AnnotateLines(lines, AnnotationSettings{}, service, state);
    EXPECT_EQ(lines[0], c.Annotated);
    ASSERT_EQ(service.contexts.size(), 1u);
    EXPECT_EQ(service.contexts[0], c.Context);
    EXPECT_TRUE(service.mismatches.empty());
    for (const std::u16string& request : service.requests)
      EXPECT_EQ(request.find(u'［'), std::u16string::npos);  // nothing of a note is read
  }
}

TEST(AnnotateLines, RecordsTheCharacterNoteAsPartOfItsBase) {
  ContextService service(std::map<std::u16string, std::u16string>{{u"挘く", u"むしく"}});
  Lines lines{u"※［＃「てへん＋劣」、第3水準1-84-77］く"};
  AnnotationState state;
  AnnotateLines(lines, AnnotationSettings{}, service, state);
  ASSERT_EQ(state.Runs(0).size(), 1u);
  const RunRecord& run = state.Runs(0)[0];
  EXPECT_EQ(run.Offset, 0);
  EXPECT_EQ(run.Length, 23);  // ※ and the whole note
  EXPECT_EQ(run.BasePos, 0);
  EXPECT_EQ(run.RubiPos, 23);
  EXPECT_EQ(run.Rubi, u"<むし>");
}

TEST(AnnotateLines, LinesAheadAreOfferedAsTheServiceWillBeGivenThem) {
  ContextService service(std::map<std::u16string, std::u16string>{{u"大倉燁子", u"おおくらあきこ"}});
  Lines lines{u"一行目", u"大倉※［＃「火＋華」、第3水準1-87-62］子［＃「子」に傍点］"};
  AnnotationState state;
  AnnotateLines(lines, AnnotationSettings{}, service, state);
  ASSERT_EQ(service.foreseen.size(), 1u);
  EXPECT_EQ(service.foreseen[0], u"大倉燁子");
  EXPECT_EQ(service.contexts.back(), service.foreseen[0]);
}

TEST(AnnotateLines, DictionaryWordsInsideNotesAreNotReplaced) {
  ContextService service(std::map<std::u16string, std::u16string>{{u"漢字", u"かんじ"}});
  AnnotationSettings settings;
  settings.Dic.push_back({u"底本", u"底本<ていほん>"});
  Lines lines{u"［＃「漢字」は底本では「感じ」］底本"};
  AnnotationState state;
  AnnotateLines(lines, settings, service, state);
  EXPECT_EQ(lines[0], u"［＃「漢字」は底本では「感じ」］底本<ていほん>");
}

}  // namespace
}  // namespace kanasoe
