// Items of a menu that share a mnemonic ("コピー(&C)" and "貼り付け(&C)"): the
// key moves between those that are enabled and highlights one for real, so
// that the first Return acts on it. Qt would also stop on a disabled item,
// highlight nothing, and need a second Return.
#pragma once

class QMenu;

namespace kanasoe {

// Installs the behaviour on `menu` for as long as it lives.
void CycleSharedMnemonicsOverEnabledItems(QMenu& menu);

}  // namespace kanasoe
