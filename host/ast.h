#pragma once
// The parsed form of a macro: statements and expressions, each with its line.
#include <memory>
#include <string>
#include <vector>

#include "export_table.h"
#include "value.h"

namespace host {

enum class Builtin { None, ToInt, ToText, Length };

enum class Op { Add, Sub, Mul, Div, Mod, Eq, Ne, Lt, Le, Gt, Ge, And, Or, Not, Neg };

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

struct Expr {
    enum class Kind { Literal, Variable, Call, Unary, Binary };
    Kind kind;
    int line;
    Value literal;                            // Literal
    std::string name;                         // Variable, Call
    const ExportSignature* target = nullptr;  // Call of an export
    Builtin builtin = Builtin::None;          // Call of a built-in function
    Op op = Op::Add;                          // Unary, Binary
    std::vector<ExprPtr> operands;            // call arguments or operator operands
    int height = 1;                           // levels of this tree, bounded by the parser
};

struct Stmt;
using Block = std::vector<std::unique_ptr<Stmt>>;

struct Branch {
    ExprPtr condition;
    Block body;
};

struct Stmt {
    enum class Kind { Assign, Print, Write, Call, If, While, Loop, For, Break, Continue, Exit, Act, Expect };
    Kind kind;
    int line;
    std::string name;              // Assign, For: the variable; Act: the action word
    std::vector<ExprPtr> exprs;    // Assign: value; Print/Write: items; Call: the call;
                                   // While: condition; For: from, to, step; Exit: code;
                                   // Act: its arguments; Expect: actual [, expected]
    std::vector<Branch> branches;  // If: the if and else-if branches
    Block body;                    // While, Loop, For; If: the else block
};

struct Program {
    Block body;
};

}  // namespace host
