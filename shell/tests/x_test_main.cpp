#include <gtest/gtest.h>

#include <cstdio>

#include "platform/application.h"
#include "shell/tests/x_session.h"

namespace kanasoe {

int RunTestsOnXServer(int argc, char** argv, const char* tests, XSession& session,
                      QString& skipReason) {
  ::testing::InitGoogleTest(&argc, argv);
  // The server starts before the application connects to it.
  if (!session.Start(true)) {
    skipReason = session.Error();
    // In CI the real-X tests must run: a missing Xvfb fails them.
    if (!qEnvironmentVariableIsEmpty("CI")) {
      std::printf("CI is set but the %s have no X server: %s\n", tests, qPrintable(skipReason));
      return 1;
    }
    std::printf("No X server for the %s: %s\n", tests, qPrintable(skipReason));
    qputenv("QT_QPA_PLATFORM", "offscreen");
  } else {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  Application app(argc, argv);
  return RUN_ALL_TESTS();
}

}  // namespace kanasoe
