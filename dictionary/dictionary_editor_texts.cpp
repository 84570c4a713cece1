/*
 * Composes the Japanese sentences the dictionary editor shows, either by joining fixed pieces
 * around the texts passed in or by mapping an enum value to one sentence. Values with nothing to
 * report leave the switch and give an empty QString.
 */
#include "dictionary/dictionary_editor_texts.h"

namespace kanasoe::editor_texts {

QString AlreadyRegistered(const QString& word) {
  return QStringLiteral("「") + word + QStringLiteral("」は既に登録されています。");
}

QString AskChange(const QString& word) {
  return QStringLiteral("「") + word + QStringLiteral("」のルビ振り後の表記を変更しますか？");
}

// The switch names each DictionaryEntryProblem value and has no default, so compilers that check
// enum switches can warn when a value is added without a text here.
QString CannotCarry(DictionaryEntryProblem problem) {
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

// `base` goes in before `word`: for the word 図書館 and a form whose text is 美術館, the sentence names
// 美術館 as the result and 図書館 as the word it differs from.
QString FormNotWord(const QString& word, const QString& base) {
  return QStringLiteral("ルビ振り後の表記からルビを除くと「") + base +
         QStringLiteral("」になり、語句「") + word +
         QStringLiteral("」と違います。ルビのほかは語句のとおりに書いてください。");
}

QString RuleFailureReason(RuleFailure failure) {
  switch (failure) {
    case RuleFailure::FullWidthBrackets:
      return QStringLiteral("ルビ記号が全角の＜＞です。半角の<>にしてください。");
    case RuleFailure::NoBrackets:
      return QStringLiteral("ルビ振り後の表記に<と>の両方が要ります。");
    case RuleFailure::NothingShared:
      return QStringLiteral("ルビ振り後の表記に語句の文字がありません。");
    case RuleFailure::None:
    case RuleFailure::EmptyBox:
      break;
  }
  return {};
}

}  // namespace kanasoe::editor_texts
