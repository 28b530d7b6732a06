// The test program doubles as a child process of its own tests: with
// "--theme-child" as its first argument it shows one dialog in a process
// whose theme library may be missing (theme_test.cpp) instead of the tests.
#include <gtest/gtest.h>

#include <cstring>

int RunThemeChild();

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--theme-child") == 0) return RunThemeChild();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
