// Readings are kana: hiragana and ー, never empty. The rules here hold every
// source to that: a source's separators (・ between the parts of a name,
// spaces) are taken out, 々 gets the reading of the kanji it repeats, and a
// candidate still not kana afterwards is dropped, so that no reading of ours
// and no alternative in the review list holds anything else.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "readings/number_readings.h"
#include "readings/reading_candidates.h"

namespace kanasoe {

// Whether `reading` is a reading we may write: not empty, hiragana ぁ..ゖ and
// ー only (not 々, ゝ, katakana, punctuation or kanji).
bool IsKanaReading(std::u16string_view reading);

// A source's reading as we write it: katakana turned into hiragana, and the
// separators a dictionary puts between the parts of a reading (・, spaces,
// punctuation) taken out (達頼喇嘛 だらい・らま → だらいらま). What is left may
// still not be kana (a kanji, 々): IsKanaReading says.
void CleanSourceReading(std::u16string& reading);

// 々 written as a word of its own repeats the reading of the kanji before it,
// 々々 that of the two before it, n marks in a row the n characters before
// them (莫迦々々 ばかばか, 一滴々々 いってきいってき). The characters repeated
// must be kanji with a kana reading. Where they are only the end of a word
// whose reading cannot be split over its kanji (万寿山々: 山 of まんじゅやま),
// they are read alone by `readAlone` when given (山 やま); failing that the
// marks keep their own reading, and a run holding them gets no candidate from
// that analysis. A word the dictionary has with its 々 (人々 ひとびと,
// 時々 ときどき) keeps the dictionary's reading and voicing.
using ReadKanjiAlone = std::function<bool(std::u16string_view kanji, std::u16string& reading)>;
void RepeatIterationMarks(std::vector<Morpheme>& morphemes, const ReadKanjiAlone& readAlone = {});

// Drops the candidates whose reading of the kanji is not kana, and those
// whose reading of the whole request is the trailing text's alone (cut back
// to the kanji, nothing would be left). `trailing` is the request's text
// after the kanji, as written.
void DropCandidatesNotKana(std::vector<ReadingCandidate>& candidates,
                           std::u16string_view trailing);

}  // namespace kanasoe
