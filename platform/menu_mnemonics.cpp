/*
 * Filters a menu's key presses before the menu sees them. A letter shared by several visible items
 * moves the highlight among the enabled ones; other keys go on to Qt.
 */
#include "platform/menu_mnemonics.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>

namespace kanasoe {

namespace {

class MnemonicCycler : public QObject {
 public:
  // The menu as parent deletes the filter with it, so the reference stays valid.
  explicit MnemonicCycler(QMenu& menu) : QObject(&menu), menu_(menu) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &menu_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~(Qt::ShiftModifier | Qt::AltModifier)) || key->text().size() != 1)
      return false;
    const int wanted = key->text().at(0).toUpper().unicode();
    QList<QAction*> sharing, enabled;
    for (QAction* action : menu_.actions()) {
      if (action->isSeparator() || !action->isVisible()) continue;
      const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
      if (mnemonic.isEmpty() || mnemonic[0].key() != wanted) continue;
      sharing << action;
      if (action->isEnabled()) enabled << action;
    }
    // Disabled items count here, so a letter shared with one only highlights the enabled item.
    if (sharing.size() < 2) return false;  // a mnemonic of its own acts at once, as always
    if (!enabled.isEmpty()) {
      // With no enabled match highlighted, indexOf gives -1 and the first is taken; after the last
      // of two, (1 + 1) % 2 returns to the first.
      const qsizetype at = enabled.indexOf(menu_.activeAction());
      menu_.setActiveAction(enabled[(at + 1) % enabled.size()]);
    }
    // Swallowed even when all sharing items are disabled, so Qt does not stop on one.
    return true;
  }

 private:
  QMenu& menu_;
};

}  // namespace

void CycleSharedMnemonicsOverEnabledItems(QMenu& menu) {
  menu.installEventFilter(new MnemonicCycler(menu));
}

}  // namespace kanasoe
