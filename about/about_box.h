// The About box: the program's title artwork and icon, its version, the
// maker's notice line in raised lettering and the maker's web address as a
// link that opens in the browser.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>
#include <QUrl>
#include <functional>

class QLabel;
class TBevelLabel;

namespace kanasoe {
class Dialogs;

// The program's icon, the window icon of every window.
QIcon ProgramIcon();

namespace about_texts {
inline const QString kCaption = QStringLiteral("かなそえについて");
inline const QString kNotice = QStringLiteral("© 2026 朝凪舎");
inline const QString kLinkFailed = QStringLiteral("作者サイトへの接続に失敗しました。");
// "Ver 0.1.0 ", with the trailing space.
QString VersionCaption();
// The maker's web address, fixed when the program is built.
QString HomePage();
}  // namespace about_texts
}  // namespace kanasoe

class TForm2 : public QDialog {
  Q_OBJECT

 public:
  // Boxes go through `dialogs`.
  explicit TForm2(kanasoe::Dialogs& dialogs, QWidget* parent = nullptr);
  ~TForm2() override;

  // Opens a web address; false when it cannot. The desktop's browser unless
  // replaced (tests).
  std::function<bool(const QUrl&)> OpenUrl;

  void LblURLClick();
  void LblURLMouseEnter();
  void FormMouseMove();
  // Moves the link so that its right edge lines up with the notice line's.
  void AlignLinkWithNotice();
  // The line naming the dictionaries the readings come from ("IPADIC +
  // UniDic"); none shown while empty.
  void SetDictionaries(const QString& names);

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void SetLinkColor(const QColor& color);

  kanasoe::Dialogs& dialogs_;
  QLabel* ImgTitle = nullptr;
  QLabel* ImgIcon = nullptr;
  QLabel* Label1 = nullptr;
  TBevelLabel* BevelLabel1 = nullptr;
  QLabel* LblURL = nullptr;
  QLabel* LblDictionaries = nullptr;
};

// The About box, created once at start-up.
