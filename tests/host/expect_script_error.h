#pragma once
#include <gtest/gtest.h>

#include <string>

#include "value.h"

// Runs `action`, which must stop with a ScriptError at `line` whose message
// holds `message`; `context` names the case in failure reports.
template <class F>
void ExpectScriptError(F&& action, int line, const std::string& message, const std::string& context) {
    try {
        action();
        ADD_FAILURE() << "no error for\n" << context;
    } catch (const host::ScriptError& e) {
        EXPECT_EQ(e.line(), line) << context;
        EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << context << "\n -> " << e.what();
    }
}
