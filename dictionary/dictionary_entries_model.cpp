/*
 * Presents the session's list to a Qt view without keeping a copy. Each call reads the entries as
 * they are at that moment, so after a change the view only needs the reset that Refresh()
 * triggers.
 */
#include "dictionary/dictionary_entries_model.h"

#include "dictionary/dictionary_editor_texts.h"

namespace kanasoe {

int DictionaryEntriesModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells of a flat table have no children.
  if (parent.isValid()) return 0;
  return std::max<int>(1, static_cast<int>(session_.Entries().size()));
}

int DictionaryEntriesModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 2;
}

QVariant DictionaryEntriesModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  const Dictionary& entries = session_.Entries();
  // An empty list still reports one row. That row has no entry behind it, so it must be caught
  // here before the index is used.
  if (index.row() >= static_cast<int>(entries.size())) return QString();
  const DictionaryEntry& entry = entries[static_cast<size_t>(index.row())];
  return QString::fromStdU16String(index.column() == 0 ? entry.Word : entry.Rubi);
}

QVariant DictionaryEntriesModel::headerData(int section, Qt::Orientation orientation,
                                            int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  return section == 0 ? editor_texts::kWord : editor_texts::kRubi;
}

Qt::ItemFlags DictionaryEntriesModel::flags(const QModelIndex& index) const {
  // Selectable rows; the cells are not edited in place.
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace kanasoe
