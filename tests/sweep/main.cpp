// The sweep program doubles as its own child: with "--sweep-child NAME
// FOLDER PROGRESS FIRST LAST BATCH" it calls one export with argument sets
// instead of running the tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "sweep_child.h"

int main(int argc, char** argv) {
    if (argc >= 8 && std::strcmp(argv[1], "--sweep-child") == 0)
        return RunSweepChild(argv[2], argv[3], argv[4], std::atol(argv[5]), std::atol(argv[6]), std::atol(argv[7]));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
