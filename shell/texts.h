// The main window's own texts.
#pragma once

#include <QString>

namespace kanasoe::texts {

inline const QString kAppTitle = QStringLiteral("かなそえ");
inline const QString kCaptionPrefix = QStringLiteral("かなそえ-");
inline const QString kBusy = QStringLiteral("ルビ振<ふ>り中<ちゅう>");
inline const QString kExecute = QStringLiteral("ルビ振<ふ>り実行<じっこう>");
inline const QString kEncodingLabel = QStringLiteral("エンコードの種類:");
inline const QString kPassFailed = QStringLiteral("ルビ振りに失敗しました。(5)");
inline const QString kAlreadyRunning =
    QStringLiteral("「かなそえ」は既に起動しています。\rタスクバーを確認してください。");
inline const QString kSaveFirst = QStringLiteral("は変更されていますが保存しますか？");
inline const QString kHelpFailed = QStringLiteral("\"ReadMe\"の表示に失敗しました。");
inline const QString kMutexName = QStringLiteral("KanasoeMutex");

// "3箇所ルビを振れませんでした。…そこは<?>と表示されています。"
QString FailureMessage(int count, const QString& RubiChar);

// No reading service: names the dictionary folder looked in and how to
// install the dictionary.
QString MissingServiceMessage(const QString& folder);

}  // namespace kanasoe::texts
