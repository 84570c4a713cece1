// A main window whose reading service doubts 上手 (じょうず, or うわて as
// the second reading), answering its boxes from a script, with its data
// folder in a temporary folder: where the review of doubtful readings is
// tried, offscreen and on a real X server.
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "platform/tests/scripted_dialogs.h"
#include "review/tests/unsure_service.h"
#include "shell/main_window.h"
#include "shell/tests/window_controls.h"

namespace kanasoe {

class ReviewWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    qputenv("KANASOE_EDICT", "");
    FormOptions options;
    options.ReadingService = [] { return test::UnsureMeCab({{u"上手", u"うわて"}}); };
    options.Dialogs = &dialogs;
    options.DataFolder = dir.path() + QStringLiteral("/data/");
    options.ProgramFolder = dir.path();
    form = std::make_unique<TForm1>(std::move(options));
    form->FormCreate();
  }

  // Puts `text` in the editor and runs a pass over it; returns the review
  // count once the pass has marked the one doubtful reading in it, or null
  // (with a failure) when it does not.
  QLabel* AnnotateWithOneDoubt(const QString& text) {
    EditorOf(*form)->SetText(text);
    form->Btn1Click();
    auto* count = FindControl<QLabel>(*form, "LblReview");
    if (!count) {
      ADD_FAILURE() << "no review count";
      return nullptr;
    }
    if (!QTest::qWaitFor([count] { return count->text() == QStringLiteral("要確認 1箇所・確認済 0箇所"); }, 5000)) {
      ADD_FAILURE() << "the review count says " << count->text().toStdString();
      return nullptr;
    }
    return count;
  }

  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;
};

}  // namespace kanasoe
