/*
 * Builds the two messages that need run-time values, with \r as the line break.
 */
#include "shell/texts.h"

namespace kanasoe::texts {

// The mark pair is split around a question mark; characters past the second are ignored, and a
// shorter RubiChar just leaves its part out.
QString FailureMessage(int count, const QString& RubiChar) {
  return QString::number(count) + QStringLiteral("箇所ルビを振れませんでした。\r") +
         QStringLiteral("下欄にその行が表示されていて\r") + QStringLiteral("そこは") +
         RubiChar.left(1) + QStringLiteral("?") + RubiChar.mid(1, 1) +
         QStringLiteral("と表示されています。");
}

QString MissingServiceMessage(const QString& folder) {
  return QStringLiteral("ルビの読みを調べる辞書(MeCab)を開けませんでした。\r辞書のフォルダ: ") +
         folder +
         QStringLiteral("\r\rDebian/Ubuntu では次のコマンドで入れられます:\r"
                        "sudo apt install mecab-ipadic-utf8");
}

}  // namespace kanasoe::texts
