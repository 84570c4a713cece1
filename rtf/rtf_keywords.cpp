/*
 * Turns the name of an RTF control word, without its backslash or parameter, into the action the
 * reader takes for it. The table is built on the first lookup and only read after that. Several
 * names may share one action, so the reader needs a single case for, say, all the underline
 * styles. A name that is not in the table gives a default KeywordInfo: kUnknown with character 0.
 */
#include "rtf/rtf_keywords.h"

#include <string>
#include <unordered_map>

namespace kanasoe::rtf {
namespace {

using Table = std::unordered_map<std::string_view, KeywordInfo>;

// The keys are views, not copies. That works because each name is a string literal and lives as
// long as the program; a name built at run time would leave a dangling key.
Table BuildTable() {
  Table table;
  auto add = [&table](std::string_view name, Keyword keyword, char16_t character = 0) {
    table[name] = KeywordInfo{keyword, character};
  };
  add("fonttbl", Keyword::kFontTable);
  add("colortbl", Keyword::kColorTable);
  // Destinations whose content is not document text.
  for (std::string_view name :
       {"stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer",
        "footerl", "footerr", "footerf", "footnote", "fldinst", "annotation", "atnid", "atnauthor",
        "atndate", "atnicn", "atnref", "atntime", "atrfstart", "atrfend", "listtable",
        "listoverridetable", "revtbl", "rsidtbl", "xe", "tc", "tcn", "txe", "bkmkstart", "bkmkend",
        "pn", "themedata", "colorschememapping", "latentstyles", "datastore", "xmlnstbl",
        "generator", "nonshppict", "shppict", "do", "filetbl", "pgdsctbl", "ftnsep", "ftnsepc",
        "ftncn", "aftnsep", "aftnsepc", "aftncn", "template", "userprops", "docvar", "falt",
        "panose", "passwordhash", "fchars", "lchars", "mmathPr", "protusertbl", "objdata",
        "objclass", "objname", "blipuid", "formfield", "datafield", "fontemb", "fontfile",
        "keycode", "private", "sp", "sn", "sv", "shpinst", "pgptbl", "wgrffmtfilter",
        "nonesttables", "operator", "author", "title", "subject", "keywords", "comment", "doccomm", "hlinkbase"}) {
    // One such word silences the rest of its group, inner groups included, until the closing brace
    // restores the outer state. In document text the reader catches fldinst by name before it gets
    // to this entry.
    add(name, Keyword::kSkippedDestination);
  }
  // These two work as a pair: after upr content is dropped until a ud in an inner group switches
  // back to text.
  add("upr", Keyword::kUpr);
  add("ud", Keyword::kUd);
  add("ansi", Keyword::kAnsi);
  add("mac", Keyword::kMac);
  add("pc", Keyword::kPc);
  add("pca", Keyword::kPca);
  add("ansicpg", Keyword::kAnsiCodePage);
  add("deff", Keyword::kDefaultFont);
  add("fcharset", Keyword::kFontCharset);
  add("cpg", Keyword::kFontCodePage);
  add("red", Keyword::kRed);
  add("green", Keyword::kGreen);
  add("blue", Keyword::kBlue);
  add("plain", Keyword::kPlain);
  add("f", Keyword::kFont);
  add("fs", Keyword::kFontSize);
  add("b", Keyword::kBold);
  add("i", Keyword::kItalic);
  for (std::string_view name :
       {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth",
        "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw",
        "ulwave"}) {
    add(name, Keyword::kUnderline);
  }
  add("ulnone", Keyword::kUnderlineNone);
  add("cf", Keyword::kColor);
  add("loch", Keyword::kLowAnsi);
  add("hich", Keyword::kHighAnsi);
  add("dbch", Keyword::kDoubleByte);
  add("rtlch", Keyword::kRightToLeft);
  add("ltrch", Keyword::kLeftToRight);
  add("fcs", Keyword::kFontScript);
  add("af", Keyword::kAssociatedFont);
  add("afs", Keyword::kAssociatedFontSize);
  add("ab", Keyword::kAssociatedBold);
  add("ai", Keyword::kAssociatedItalic);
  add("uc", Keyword::kUnicodeSkip);
  add("u", Keyword::kUnicode);
  add("bin", Keyword::kBinary);
  add("par", Keyword::kParagraph);
  add("line", Keyword::kLine);
  add("cell", Keyword::kCell);
  add("nestcell", Keyword::kCell);
  add("sect", Keyword::kSectionOrPage);
  add("page", Keyword::kSectionOrPage);
  add("chftn", Keyword::kFootnoteNumber);
  // From here on the third argument is the character to insert; the entries above leave it 0.
  add("tab", Keyword::kCharacter, u'\t');
  add("emdash", Keyword::kCharacter, u'\u2014');
  add("endash", Keyword::kCharacter, u'\u2013');
  add("emspace", Keyword::kCharacter, u'\u2003');
  add("enspace", Keyword::kCharacter, u'\u2002');
  add("qmspace", Keyword::kCharacter, u'\u2005');
  add("bullet", Keyword::kCharacter, u'\u2022');
  add("lquote", Keyword::kCharacter, u'\u2018');
  add("rquote", Keyword::kCharacter, u'\u2019');
  add("ldblquote", Keyword::kCharacter, u'\u201C');
  add("rdblquote", Keyword::kCharacter, u'\u201D');
  add("zwj", Keyword::kCharacter, u'\u200D');
  add("zwnj", Keyword::kCharacter, u'\u200C');
  add("ltrmark", Keyword::kCharacter, u'\u200E');
  add("rtlmark", Keyword::kCharacter, u'\u200F');
  return table;
}

}  // namespace

// Names match exactly and by case, so \B does not find the entry for \b.
KeywordInfo LookUpKeyword(std::string_view name) {
  static const Table table = BuildTable();
  auto found = table.find(name);
  return found == table.end() ? KeywordInfo{} : found->second;
}

}  // namespace kanasoe::rtf
