/*
 * Scans a dicrc line by line for hints about the feature columns, and picks the dictionary family
 * only once the last line is read. Columns count from 0 and -1 stands for none found, so a feature
 * count is the highest column plus one. The kana and yomi columns each keep the first valid value
 * met, while the feature count only grows. Text that does not parse counts as no hint rather than
 * an error; failing to open the dicrc is what gives no layout.
 */
#include "readings/dictionary_layout.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kanasoe {

namespace {

// The result points into `s`, whose text must outlive it. A '\r' goes only from the end, where
// getline leaves it in files with CRLF line ends.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The column k of the first "%f[k]" at or after `from` in `s`, or -1.
int ColumnAt(std::string_view s, size_t from = 0) {
  const size_t at = s.find("%f[", from);
  if (at == std::string_view::npos) return -1;
  int column = -1;
  const char* begin = s.data() + at + 3;
  auto [end, ec] = std::from_chars(begin, s.data() + s.size(), column);
  // The view need not end in a null, so the end is tested before *end is read. "%f[7]" gives 7;
  // "%f[7,8]" gives -1.
  if (ec != std::errc() || end == s.data() + s.size() || *end != ']') return -1;
  return column;
}

// The column labelled `label` ("kana:%f[20]" in a format, "; f[20]: kana" in
// the comments), or -1.
int LabelledColumn(std::string_view line, std::string_view label) {
  const std::string tag = std::string(label) + ":%f[";
  if (const size_t at = line.find(tag); at != std::string_view::npos)
    return ColumnAt(line, at);
  // A comment line "; f[20]: kana".
  std::string_view comment = line;
  if (comment.empty() || comment.front() != ';') return -1;
  comment = Trim(comment.substr(1));
  if (comment.rfind("f[", 0) != 0) return -1;
  const size_t colon = comment.find(':');
  if (colon == std::string_view::npos || Trim(comment.substr(colon + 1)) != label) return -1;
  int column = -1;
  // `colon` lies inside the comment, so *end can be read even when the digits run right up to it.
  auto [end, ec] = std::from_chars(comment.data() + 2, comment.data() + colon, column);
  return ec == std::errc() && *end == ']' ? column : -1;
}

int MaxColumn(std::string_view s) {
  int most = -1;
  for (size_t at = s.find("%f["); at != std::string_view::npos; at = s.find("%f[", at + 1))
    most = std::max(most, ColumnAt(s, at));
  return most;
}

}  // namespace

DictionaryLayout IpadicLayout() { return {}; }

DictionaryLayout UnidicLayout(int readingField, int featureCount) {
  DictionaryLayout layout;
  layout.Kind = DictionaryLayout::kUnidic;
  layout.ReadingField = readingField;
  // Keeps the reading column inside the count: column 20 with a count of 0 gives 21.
  layout.FeatureCount = std::max(featureCount, readingField + 1);
  layout.NumeralPos = "名詞,数詞,";
  layout.CounterPos = "接尾辞,名詞的,助数詞,";
  layout.CounterLikePos = "名詞,普通名詞,助数詞可能,";
  layout.ProperNounPos = "名詞,固有名詞,";
  return layout;
}

DictionaryLayout LayoutFromDicrc(std::string_view dicrc) {
  int kanaColumn = -1, yomiColumn = -1, featureCount = 0;
  bool unidicFormat = false;
  std::istringstream lines{std::string(dicrc)};
  for (std::string raw; std::getline(lines, raw);) {
    const std::string_view line = Trim(raw);
    // Runs before comment lines are skipped, since the column list stands in them.
    if (const int k = LabelledColumn(line, "kana"); k >= 0 && kanaColumn < 0) kanaColumn = k;
    if (line.empty() || line.front() == ';') continue;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
    if (key == "output-format-type" && value.rfind("unidic", 0) == 0) unidicFormat = true;
    if (key.rfind("node-format-unidic", 0) == 0) unidicFormat = true;
    if (key == "node-format-yomi" && yomiColumn < 0) yomiColumn = ColumnAt(value);
    // Any node-format key may raise the count: one whose highest column is %f[28] makes it 29. A
    // bos-feature with 8 commas has 9 columns.
    if (key.rfind("node-format", 0) == 0) featureCount = std::max(featureCount, MaxColumn(value) + 1);
    if (key == "bos-feature")
      featureCount = std::max(featureCount,
                              static_cast<int>(std::count(value.begin(), value.end(), ',')) + 1);
  }
  // A labelled kana column settles the family even without a unidic format.
  if (kanaColumn >= 0) return UnidicLayout(kanaColumn, featureCount);
  // A unidic-format dictionary that labels no kana column: UniDic 3's kana, or
  // in the shorter layout of older UniDic its pronunciation.
  if (unidicFormat) return UnidicLayout(featureCount > 20 ? 20 : 9, featureCount);
  DictionaryLayout layout = IpadicLayout();
  if (yomiColumn >= 0) layout.ReadingField = yomiColumn;
  // Never below IPADIC's 9: a yomi column of 11 gives 12, one of 7 leaves 9.
  layout.FeatureCount = std::max({featureCount, layout.ReadingField + 1, layout.FeatureCount});
  return layout;
}

std::optional<DictionaryLayout> DetectDictionaryLayout(const std::string& dir,
                                                       std::string* error) {
  const std::filesystem::path file = std::filesystem::path(dir) / "dicrc";
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  // An empty dicrc sets the fail bit on `text`, not on `in`, so it still yields IPADIC's defaults.
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    if (error) *error = "cannot read " + file.string();
    return std::nullopt;
  }
  return LayoutFromDicrc(text.str());
}

}  // namespace kanasoe
