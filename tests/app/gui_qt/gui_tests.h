// The window test classes, each run by the test main.
#pragma once

#include <QTest>
#include <functional>
#include <vector>

namespace sorubex::testing {

using TestClassRun = std::function<int(int argc, char** argv)>;

std::vector<TestClassRun>& GuiTestClasses();

// Registers a QObject test class at start-up.
template <typename TestClass>
struct RegisterGuiTests {
  RegisterGuiTests() {
    GuiTestClasses().push_back([](int argc, char** argv) {
      TestClass tests;
      return QTest::qExec(&tests, argc, argv);
    });
  }
};

}  // namespace sorubex::testing
