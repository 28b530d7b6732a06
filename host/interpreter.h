#pragma once
// Runs a parsed macro: one global set of variables, export calls through an
// ExportInvoker, printed text handed to an Output as code page 932 bytes.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ast.h"
#include "export_caller.h"

namespace host {

class Output {
public:
    virtual ~Output() = default;
    virtual void Write(std::string_view cp932) = 0;
};

// Acts on the shown dialog as a user would (tovhost test).  Throws
// ScriptError (line 0) when the action cannot be done.
class Player {
public:
    virtual ~Player() = default;
    virtual void Act(const std::string& word, const std::vector<std::string>& args) = 0;
};

class Interpreter {
public:
    Interpreter(ExportInvoker& invoker, Output& out, Player* player = nullptr)
        : invoker_(invoker), out_(out), player_(player) {}

    // Returns the exit code: 0, or the value given to 'exit'.  Throws
    // ScriptError naming the line of a failed statement.
    int Run(const Program& program);

    // The value of a variable, or null when it has none.
    const Value* Find(const std::string& name) const;

private:
    enum class Flow { Normal, Break, Continue, Exit };

    Flow Exec(const Block& block);
    Flow Exec(const Stmt& stmt);
    Flow ExecFor(const Stmt& stmt);
    Value Eval(const Expr& expr);
    Value EvalBinary(const Expr& expr);
    Value EvalCall(const Expr& expr);
    bool Truth(const Expr& expr);
    Int EvalInt(const Expr& expr, const char* what);

    ExportInvoker& invoker_;
    Output& out_;
    Player* player_;
    std::map<std::string, Value, std::less<>> vars_;
    int exitCode_ = 0;
};

}  // namespace host
