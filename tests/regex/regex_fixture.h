#pragma once
// The library loaded by name as the editor loads it, a scratch folder, and
// the regular-expression doubles.
#include <gtest/gtest.h>

#include <string>

#include "support/file_bytes.h"
#include "support/foreign_dlls.h"
#include "support/temp_tree.h"
#include "support/tovelka_dll.h"

class RegexTest : public ::testing::Test {
protected:
    void TearDown() override {
        dll.Int("BRE_FREE");
        dll.Int("HMJRE_FREE");
    }

    TovelkaDll dll;
    TempTree temp;
};
