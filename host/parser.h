#pragma once
// Builds the statement tree of a macro from its tokens.  Calls are resolved
// here: an unknown function or export, or a call with the wrong number of
// arguments, is reported before anything runs.
#include <vector>

#include "ast.h"
#include "export_table.h"
#include "lexer.h"

namespace host {

// Throws ScriptError naming the line of the first problem.
Program Parse(const std::vector<Token>& tokens, const ExportTable& exports);

// Deepest nesting of blocks and parentheses a macro may use, and the most
// levels one expression may have: evaluation recurses through them.
constexpr int kMaxNesting = 64;
constexpr int kMaxExpressionHeight = 1000;

}  // namespace host
