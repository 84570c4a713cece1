// The dictionary editor's list as a two-column table: word and annotated
// form, one row per entry, and one blank row when the list is empty.
#pragma once

#include <QAbstractTableModel>

#include "dictionary/dictionary_editor_session.h"

namespace kanasoe {

class DictionaryEntriesModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  DictionaryEntriesModel(const DictionaryEditorSession& session, QObject* parent)
      : QAbstractTableModel(parent), session_(session) {}

  // The session's list has changed: show it again.
  void Refresh() {
    beginResetModel();
    endResetModel();
  }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  const DictionaryEditorSession& session_;
};

}  // namespace kanasoe
