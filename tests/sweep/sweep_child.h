#pragma once
#include <string>

// The child's part: loads the library, calls one export with the argument
// sets first..last, and writes "start N" and "done N" lines to the progress
// file as it goes, so that the parent can name the set of a crash or a hang.
// Dialog exports are called against a described dialog that is shown and
// ended after every batch of sets (one show costs what a hundred calls do).
int RunSweepChild(const std::string& exportName, const std::string& folder, const std::string& progressFile, long first,
                  long last, long batch);
