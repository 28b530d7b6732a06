#pragma once
// A temporary folder of real files and the library loaded by name, shared by
// the file-operation tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/temp_tree.h"
#include "support/tovelka_dll.h"

class FileOpTest : public ::testing::Test {
protected:
    std::string P(const std::string& rel) const { return tree / rel; }
    void File(const std::string& rel, const std::string& bytes) const { WriteBytes(P(rel), bytes); }
    void Dir(const std::string& rel) const { MakeDirectory(P(rel)); }
    std::string Read(const std::string& rel) const { return ReadBytes(P(rel)); }

    // The lines of the last results list, read to its end.
    std::vector<std::string> ResultLines() const {
        std::vector<std::string> lines;
        for (std::string line; !(line = dll.Str("FILEOPRESULT")).empty();) lines.push_back(line);
        return lines;
    }

    TempTree tree;
    TovelkaDll dll;
};
