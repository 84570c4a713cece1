// The texts of loading, saving and batch conversion.
#pragma once

#include <QString>

namespace kanasoe::texts {

inline const QString kTextFilter = QStringLiteral("Textファイル(*.txt)");
inline const QString kRichTextFilter = QStringLiteral("リッチテキストファイル(*.rtf)");
inline const QString kAllFilesFilter = QStringLiteral("すべてのファイル(*.*)");
// The file dialogs' titles: the commands that open them.
inline const QString kOpenTitle = QStringLiteral("読<よ>み込<こ>み");
inline const QString kSaveAsTitle = QStringLiteral("名前<なまえ>を付<つ>けて保存<ほぞん>");
inline const QString kBatchTitle = QStringLiteral("ファイルを開<ひら>いてルビを振<ふ>ったファイルを作成<さくせい>");
inline const QString kExportTitle = QStringLiteral("ルビを上<うえ>に付<つ>けて書<か>き出<だ>し");
inline const QString kNoRecentFiles = QStringLiteral("(なし)");
// Several files dropped on the window: "3個のファイルにルビを振って別名で保存しますか？"
inline QString DroppedBatchQuestion(int files) {
  return QString::number(files) + QStringLiteral("個のファイルにルビを振って別名で保存しますか？");
}
// The name an unnamed document goes by in the save question.
inline const QString kUntitled = QStringLiteral("無題の文書");
inline const QString kOverwrite = QStringLiteral("同名ファイルがありますが、上書きしますか？");
inline const QString kFolderMissing = QStringLiteral("指定されたフォルダは存在しません。");
inline const QString kBatchFailedSuffix = QStringLiteral("\"のルビ振りに失敗しました。");
inline const QString kBatchErrorsSuffix = QStringLiteral("箇所ルビ振りに失敗しましたが保存しますか？");
inline const QString kOutputExistsSuffix = QStringLiteral("\"は既に存在しますが、上書きしますか?");
inline const QString kBatchDoneSuffix =
    QStringLiteral("個のファイルにルビを振って別名で保存しました。");

// "指定されたフォルダにはテキストファイルはありませんでした。"
inline QString NoFilesInFolder(bool richText) {
  // The two variants differ only in the word for the file type.
  return QStringLiteral("指定されたフォルダには") +
         (richText ? QStringLiteral("リッチテキストファイル") : QStringLiteral("テキストファイル")) +
         QStringLiteral("はありませんでした。");
}

}  // namespace kanasoe::texts
