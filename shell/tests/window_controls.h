// The main window's controls, found by their names as a user's script would
// find them; for tests and benchmarks.
#pragma once

#include <QAction>
#include <QString>

#include "widgets/rich_edit.h"
#include "shell/main_window.h"

namespace kanasoe {

template <class T = QObject>
T* FindControl(const QObject& form, const char* name) {
  return form.findChild<T*>(QString::fromLatin1(name));
}
inline RichEdit* EditorOf(const TForm1& form) { return FindControl<RichEdit>(form, "RichEdit1"); }
inline QAction* MenuItemOf(const TForm1& form, const char* name) {
  return FindControl<QAction>(form, name);
}

}  // namespace kanasoe
