#pragma once
// Runs a parsed macro: one global set of variables, export calls through an
// ExportInvoker, printed text handed to an Output as code page 932 bytes.
#include <map>
#include <string>
#include <string_view>

#include "ast.h"
#include "export_caller.h"

namespace host {

class Output {
public:
    virtual ~Output() = default;
    virtual void Write(std::string_view cp932) = 0;
};

class Interpreter {
public:
    Interpreter(ExportInvoker& invoker, Output& out) : invoker_(invoker), out_(out) {}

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
    std::map<std::string, Value, std::less<>> vars_;
    int exitCode_ = 0;
};

}  // namespace host
