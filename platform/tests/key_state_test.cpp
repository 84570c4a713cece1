#include "platform/key_state.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include "platform/window_raiser.h"

namespace kanasoe {
namespace {

// With no X server to ask, nothing is down and nothing fails.
TEST(KeyState, WithoutADisplayEveryKeyIsUp) {
  const QByteArray saved = qgetenv("DISPLAY");
  qputenv("DISPLAY", ":65000");
  auto keys = CreateX11KeyState();
  if (saved.isNull())
    qunsetenv("DISPLAY");
  else
    qputenv("DISPLAY", saved);
  EXPECT_FALSE(keys->Available());
  for (int code : {0x10, 0x11, int('A'), 0x70, 0})
    EXPECT_FALSE(keys->IsKeyDown(code)) << code;
  EXPECT_FALSE(keys->IsRightButtonDown());
}

}  // namespace
}  // namespace kanasoe
