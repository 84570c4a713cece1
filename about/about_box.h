// The About box: the program's title artwork and icon, its version, the
// maker's notice line in raised lettering and a link: the maker's web
// address when the build names one, else the program's manual (ReadMe.txt),
// opened by the desktop.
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
inline const QString kManualFailed = QStringLiteral("\"ReadMe\"の表示に失敗しました。");
// "Ver 0.1.0 ", with the trailing space.
QString VersionCaption();
// The maker's web address, fixed when the program is built; empty unless
// the build was given one.
QString HomePage();
// Where the package installs the manual: /usr/share/doc/kanasoe/ReadMe.txt.
QString InstalledReadMe();
}  // namespace about_texts

// What the About box's link shows, opens, and says when it cannot.
struct AboutLink {
  QString Caption;  // the address or the manual's path, as shown
  QUrl Target;
  QString Failed;   // the message's first line when the desktop cannot open it
  bool operator==(const AboutLink&) const = default;
};

// The maker's web address when `homePage` is not empty. Otherwise the
// manual: the ReadMe.txt the Help command shows (beside the program in
// `programFolder`, or installed), or where the package installs it when
// neither is there.
AboutLink ChooseAboutLink(const QString& homePage, const QString& programFolder);
}  // namespace kanasoe

class TForm2 : public QDialog {
  Q_OBJECT

 public:
  // Boxes go through `dialogs`.
  explicit TForm2(kanasoe::Dialogs& dialogs, QWidget* parent = nullptr);
  ~TForm2() override;

  // Opens the link's target; false when it cannot. The desktop's opener
  // unless replaced (tests).
  std::function<bool(const QUrl&)> OpenUrl;

  // The link shown, chosen at construction from the build's address and the
  // running program's folder.
  const kanasoe::AboutLink& Link() const { return link_; }
  void SetLink(kanasoe::AboutLink link);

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
  kanasoe::AboutLink link_;
  QLabel* ImgTitle = nullptr;
  QLabel* ImgIcon = nullptr;
  QLabel* Label1 = nullptr;
  TBevelLabel* BevelLabel1 = nullptr;
  QLabel* LblURL = nullptr;
  QLabel* LblDictionaries = nullptr;
};

// The About box, created once at start-up.
