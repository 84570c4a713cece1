// Dialogs for tests: records every box shown and answers from a script.
// Unscripted questions are answered No and unscripted file dialogs cancelled.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/dialogs.h"

namespace kanasoe {

class ScriptedDialogs : public Dialogs {
 public:
  enum class Kind { Message, Confirm, Ask, OpenFile, SaveFile };
  struct Shown {
    Kind kind;
    QString text;  // message or question text; title for file dialogs
    MessageIcon icon = MessageIcon::None;
    FileRequest request;
  };

  std::vector<Shown> shown;
  std::deque<bool> confirmAnswers;
  // Answers to the three-way questions. When none is scripted, a scripted
  // Yes/No answer serves (true for Yes); unscripted, they are answered No.
  std::deque<Answer> askAnswers;
  // An answer without files stands for Cancel.
  std::deque<FileAnswer> fileAnswers;
  // Runs while a box is "open", as a user would act meanwhile.
  std::function<void(const Shown&)> onShow;

  void ShowMessage(const QString& text, MessageIcon icon = MessageIcon::None) override;
  bool Confirm(const QString& text) override;
  Answer Ask(const QString& text) override;
  std::optional<FileAnswer> OpenFile(const FileRequest& request) override;
  std::optional<FileAnswer> SaveFile(const FileRequest& request) override;

  // Texts of the plain messages shown, in order.
  QStringList Messages() const;
  // Texts of the questions asked, two-way and three-way, in order.
  QStringList Questions() const;

 private:
  void Record(Shown s);
  std::optional<FileAnswer> NextFileAnswer();
};

}  // namespace kanasoe
