/*
 * Builds the editor's messages: two quote the word between 「 and 」, and one turns the problem
 * found by CheckDictionaryEntry into a sentence for the user.
 */
#include "dictionary/dictionary_editor_texts.h"

namespace kanasoe::editor_texts {

QString AlreadyRegistered(const QString& word) {
  return QStringLiteral("「") + word + QStringLiteral("」は既に登録されています。");
}

QString AskChange(const QString& word) {
  return QStringLiteral("「") + word + QStringLiteral("」のルビ振り後の表記を変更しますか？");
}

QString CannotCarry(DictionaryEntryProblem problem) {
  // There is no default case, so compilers that check switches over enums can warn when a new
  // problem has no text. None leaves the switch and yields an empty string.
  switch (problem) {
    case DictionaryEntryProblem::EmptyWord:
      return QStringLiteral("語句が空です。");
    case DictionaryEntryProblem::LineBreak:
      return QStringLiteral("語句とルビ振り後の表記に改行は使えません。");
    case DictionaryEntryProblem::SurroundingSpace:
      return QStringLiteral("語句とルビ振り後の表記の前後に空白は使えません。");
    case DictionaryEntryProblem::EqualsInWord:
      return QStringLiteral("語句に\"=\"は使えません。");
    case DictionaryEntryProblem::SemicolonFirst:
      return QStringLiteral("\";\"で始まる語句は登録できません。");
    case DictionaryEntryProblem::SectionHeaderLike:
      return QStringLiteral("\"[\"で始まり\"]\"で終わる項目は登録できません。");
    case DictionaryEntryProblem::None:
      break;
  }
  return {};
}

}  // namespace kanasoe::editor_texts
