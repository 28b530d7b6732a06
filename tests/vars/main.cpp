// The test program doubles as its own worker process: with "--vars-worker" as
// its first argument it runs one worker (workers.cpp) instead of the tests.
#include <gtest/gtest.h>

#include <cstring>

#include "vars_support.h"

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--vars-worker") == 0)
        return RunWorker(std::vector<std::string>(argv + 2, argv + argc));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
