// The dictionary editor's own texts.
#pragma once

#include <QString>

#include "dictionary/dictionary_editor_session.h"
#include "dictionary/dictionary_store.h"

namespace kanasoe::editor_texts {

inline const QString kCaption = QStringLiteral("ルビ振<ふ>り辞書<じしょ>の編集<へんしゅう>");
inline const QString kWord = QStringLiteral("語句");
inline const QString kRubi = QStringLiteral("ルビ振り後の表記");
inline const QString kWordExample = QStringLiteral("(例)へ行った\r\u3000\u3000家");
inline const QString kRubiExample = QStringLiteral("(例)へ行<い>った\r\u3000\u3000家<うち>");
inline const QString kBracketNote = QStringLiteral("ルビ記号は\"<>\"(半角)を必ず使ってください。");
inline const QString kRegister = QStringLiteral("登録");
inline const QString kDelete = QStringLiteral("削除");

// "「家」は既に登録されています。"
QString AlreadyRegistered(const QString& word);
// "「家」のルビ振り後の表記を変更しますか？"
QString AskChange(const QString& word);
// Why the file could not keep the entry as typed.
QString CannotCarry(DictionaryEntryProblem problem);
// Why a form whose text is not the word is refused: its text `base` (the form
// without its readings) would take the word's place in the document.
QString FormNotWord(const QString& word, const QString& base);
// Why 登録 is greyed out; empty when there is nothing to explain.
QString RuleFailureReason(RuleFailure failure);

}  // namespace kanasoe::editor_texts
