#include "platform/tests/scripted_dialogs.h"

namespace kanasoe {

void ScriptedDialogs::Record(Shown s) {
  shown.push_back(s);
  if (onShow) onShow(shown.back());
}

void ScriptedDialogs::ShowMessage(const QString& text, MessageIcon icon) {
  Record({Kind::Message, text, icon, {}});
}

bool ScriptedDialogs::Confirm(const QString& text) {
  Record({Kind::Confirm, text, MessageIcon::None, {}});
  // Looked at after Record, so an answer that `onShow` queues while the box is "open" still
  // counts.
  if (confirmAnswers.empty()) return false;
  const bool answer = confirmAnswers.front();
  confirmAnswers.pop_front();
  return answer;
}

Answer ScriptedDialogs::Ask(const QString& text) {
  Record({Kind::Ask, text, MessageIcon::None, {}});
  if (!askAnswers.empty()) {
    const Answer answer = askAnswers.front();
    askAnswers.pop_front();
    return answer;
  }
  if (confirmAnswers.empty()) return Answer::No;
  const bool yes = confirmAnswers.front();
  confirmAnswers.pop_front();
  return yes ? Answer::Yes : Answer::No;
}

std::optional<FileAnswer> ScriptedDialogs::NextFileAnswer() {
  if (fileAnswers.empty()) return std::nullopt;
  const FileAnswer answer = fileAnswers.front();
  fileAnswers.pop_front();
  // The empty answer is already popped, so a scripted Cancel uses up its turn and the next dialog
  // gets the next answer.
  if (answer.Files.isEmpty()) return std::nullopt;
  return answer;
}

std::optional<FileAnswer> ScriptedDialogs::OpenFile(const FileRequest& request) {
  Record({Kind::OpenFile, request.Title, MessageIcon::None, request});
  return NextFileAnswer();
}

std::optional<FileAnswer> ScriptedDialogs::SaveFile(const FileRequest& request) {
  Record({Kind::SaveFile, request.Title, MessageIcon::None, request});
  return NextFileAnswer();
}

QStringList ScriptedDialogs::Messages() const {
  QStringList texts;
  for (const Shown& s : shown)
    if (s.kind == Kind::Message) texts << s.text;
  return texts;
}

QStringList ScriptedDialogs::Questions() const {
  QStringList texts;
  for (const Shown& s : shown)
    if (s.kind == Kind::Confirm || s.kind == Kind::Ask) texts << s.text;
  return texts;
}

}  // namespace kanasoe
