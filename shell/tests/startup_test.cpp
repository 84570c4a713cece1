/*
 * Two SingleInstance objects with the same name and folder stand in for two copies of the program:
 * the first starts silently, the second is refused with one message.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/tests/scripted_dialogs.h"
#include "platform/single_instance.h"

namespace kanasoe {
namespace {

TEST(Startup, SecondCopyIsToldAndRefused) {
  QTemporaryDir dir;
  SingleInstance running(QStringLiteral("KanasoeMutex"), dir.path());
  SingleInstance second(QStringLiteral("KanasoeMutex"), dir.path());
  ScriptedDialogs dialogs;
  // The refusal below means something only once this start has succeeded.
  ASSERT_TRUE(StartAsOnlyCopy(running, dialogs));
  EXPECT_TRUE(dialogs.shown.empty());

  EXPECT_FALSE(StartAsOnlyCopy(second, dialogs));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text,
            QStringLiteral("「かなそえ」は既に起動しています。\rタスクバーを確認してください。"));
  EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Information);
}

}  // namespace
}  // namespace kanasoe
