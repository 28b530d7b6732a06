/*
 * Walks the tree of a parsed program and carries it out against one map of variables. Statements
 * hand back a Flow, which takes break, continue and exit up through nested blocks to the loop or
 * Run that ends them, while failures travel as ScriptError. Expressions yield a Value; Truth and
 * EvalInt refuse text where an integer is needed. Operands are indexed without a check of their
 * number, so each node must come from the parser with the right count.
 */
#include "interpreter.h"

#include <climits>

#include "text_codec.h"

namespace host {

namespace {

const char* Symbol(Op op) {
    switch (op) {
    case Op::Add: return "+";
    case Op::Sub: return "-";
    case Op::Mul: return "*";
    case Op::Div: return "/";
    case Op::Mod: return "%";
    case Op::Eq: return "==";
    case Op::Ne: return "!=";
    case Op::Lt: return "<";
    case Op::Le: return "<=";
    case Op::Gt: return ">";
    case Op::Ge: return ">=";
    case Op::And: return "and";
    case Op::Or: return "or";
    case Op::Not: return "not";
    case Op::Neg: return "-";
    }
    return "?";
}

// Integer arithmetic wraps around instead of being undefined.
Int Wrap(unsigned long long v) { return static_cast<Int>(v); }
// Unsigned arithmetic wraps by definition, so operands go through U and the result back through
// Wrap. For -(-5), U(-5) is 2^64 - 5, and 0 minus that wraps to 5.
unsigned long long U(Int v) { return static_cast<unsigned long long>(v); }

// A text quoted in a message, shortened without splitting a double-byte character.
std::string Quote(const std::string& text) {
    const size_t kMax = 40;
    size_t end = 0;
    // A lead byte moves the end by two, so the cut may fall at 41: 39 plain bytes and then a
    // double-byte character. A lead byte standing last counts as one, which keeps end inside the
    // text.
    while (end < text.size() && end < kMax)
        end += IsCp932LeadByte(static_cast<unsigned char>(text[end])) && end + 1 < text.size() ? 2 : 1;
    return "\"" + text.substr(0, end) + (end < text.size() ? "...\"" : "\"");
}

// Only the sign of order counts: 3 against 5 arrives as -1, so Lt, Le and Ne hold. The default
// branch answers for Ge, so op must be a comparison.
bool Compare(Op op, int order) {
    switch (op) {
    case Op::Eq: return order == 0;
    case Op::Ne: return order != 0;
    case Op::Lt: return order < 0;
    case Op::Le: return order <= 0;
    case Op::Gt: return order > 0;
    default: return order >= 0;
    }
}

}  // namespace

int Interpreter::Run(const Program& program) {
    // Only the exit code starts afresh; variables set by an earlier Run of the same object are
    // still there.
    exitCode_ = 0;
    Exec(program.body);
    return exitCode_;
}

// The pointer leads into vars_, so a later assignment to the variable shows through it.
const Value* Interpreter::Find(const std::string& name) const {
    auto it = vars_.find(name);
    return it == vars_.end() ? nullptr : &it->second;
}

Interpreter::Flow Interpreter::Exec(const Block& block) {
    for (const auto& stmt : block) {
        Flow flow = Exec(*stmt);
        // Any other flow skips the rest of the block, which is how a 'continue' inside an 'if'
        // reaches the loop around it.
        if (flow != Flow::Normal) return flow;
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::Exec(const Stmt& s) {
    switch (s.kind) {
    // The right side is evaluated before the map entry is made, so a failed x = x + 1 does not
    // leave an empty x behind.
    case Stmt::Kind::Assign: vars_[s.name] = Eval(*s.exprs[0]); return Flow::Normal;
    case Stmt::Kind::Print:
    case Stmt::Kind::Write: {
        // The values are joined first and written once: if a later one fails, nothing of the
        // statement is printed.
        std::string line;
        for (const auto& e : s.exprs) line += Eval(*e).ToText();
        if (s.kind == Stmt::Kind::Print) line += '\n';
        out_.Write(line);
        return Flow::Normal;
    }
    case Stmt::Kind::Call: Eval(*s.exprs[0]); return Flow::Normal;
    case Stmt::Kind::If:
        // Conditions are tried in order and those after the first true one are not evaluated.
        // Without a match the final 'else' runs, an empty block if there was none.
        for (const auto& branch : s.branches)
            if (Truth(*branch.condition)) return Exec(branch.body);
        return Exec(s.body);
    case Stmt::Kind::While:
    case Stmt::Kind::Loop:
        // A Loop statement has no condition, so its kind is tested first and exprs[0] is not
        // touched. Continue needs no case here, since it just leads to the next pass.
        while (s.kind == Stmt::Kind::Loop || Truth(*s.exprs[0])) {
            Flow flow = Exec(s.body);
            if (flow == Flow::Break) break;
            if (flow == Flow::Exit) return flow;
        }
        return Flow::Normal;
    case Stmt::Kind::For: return ExecFor(s);
    case Stmt::Kind::Break: return Flow::Break;
    case Stmt::Kind::Continue: return Flow::Continue;
    case Stmt::Kind::Act: {
        if (!player_)
            throw ScriptError(s.line, "'" + s.name + "' acts on a shown dialog: run the macro with tovhost test");
        std::vector<std::string> args;
        // Arguments are evaluated outside the try, so an error in one keeps its own line; the
        // player's errors have none and get the statement's.
        for (const auto& e : s.exprs) args.push_back(Eval(*e).ToText());
        try {
            player_->Act(s.name, args);
        } catch (const ScriptError& e) {
            throw ScriptError(s.line, e.what());
        }
        return Flow::Normal;
    }
    case Stmt::Kind::Expect: {
        if (s.exprs.size() == 1) {
            if (!Truth(*s.exprs[0])) throw ScriptError(s.line, "expect failed: the condition is false");
            return Flow::Normal;
        }
        // Two values are compared as text, so the integer 5 equals the text "5" here, unlike with
        // '=='.
        std::string actual = Eval(*s.exprs[0]).ToText(), wanted = Eval(*s.exprs[1]).ToText();
        if (actual != wanted) throw ScriptError(s.line, "expect failed: \"" + actual + "\", wanted \"" + wanted + "\"");
        return Flow::Normal;
    }
    case Stmt::Kind::Exit: {
        Int code = s.exprs.empty() ? 0 : EvalInt(*s.exprs[0], "the exit code");
        // Checked before the cast, which would otherwise cut a large value down to some other exit
        // code.
        if (code < INT_MIN || code > INT_MAX) throw ScriptError(s.line, "exit code out of range");
        exitCode_ = static_cast<int>(code);
        return Flow::Exit;
    }
    }
    return Flow::Normal;
}

// Start, end and step are evaluated once, before the first pass. The count lives in i and is
// copied to the variable on each pass, so a body that assigns the variable does not change the
// number of passes. From 1 to 10 by 4 gives 1, 5, 9, and the variable stays 9 afterwards; with no
// pass it is left as it was.
Interpreter::Flow Interpreter::ExecFor(const Stmt& s) {
    Int from = EvalInt(*s.exprs[0], "the start of 'for'");
    Int to = EvalInt(*s.exprs[1], "the end of 'for'");
    Int step = s.exprs.size() > 2 ? EvalInt(*s.exprs[2], "the step of 'for'") : 1;
    if (step == 0) throw ScriptError(s.line, "the step of 'for' is 0");
    for (Int i = from; step > 0 ? i <= to : i >= to;) {
        vars_[s.name] = Value::Integer(i);
        Flow flow = Exec(s.body);
        if (flow == Flow::Break) break;
        if (flow == Flow::Exit) return flow;
        // An end near the limit of Int would make the next step overflow; the loop ends there
        // instead of wrapping and running on.
        if (__builtin_add_overflow(i, step, &i)) break;
    }
    return Flow::Normal;
}

bool Interpreter::Truth(const Expr& e) {
    Value v = Eval(e);
    if (v.IsText())
        throw ScriptError(e.line,
                          "a condition must be an integer, not text: compare the text (x == \"1\") "
                          "or convert it with int()");
    return v.AsInt() != 0;
}

Int Interpreter::EvalInt(const Expr& e, const char* what) {
    Value v = Eval(e);
    if (!v.IsInt()) throw ScriptError(e.line, std::string(what) + " must be an integer, not text");
    return v.AsInt();
}

Value Interpreter::Eval(const Expr& e) {
    switch (e.kind) {
    case Expr::Kind::Literal: return e.literal;
    case Expr::Kind::Variable: {
        auto it = vars_.find(e.name);
        if (it == vars_.end()) throw ScriptError(e.line, "variable " + e.name + " has no value");
        return it->second;
    }
    case Expr::Kind::Call: return EvalCall(e);
    case Expr::Kind::Unary: {
        if (e.op == Op::Not) return Value::Integer(!Truth(*e.operands[0]));
        Int v = EvalInt(*e.operands[0], "the operand of '-'");
        return Value::Integer(Wrap(0 - U(v)));
    }
    case Expr::Kind::Binary: return EvalBinary(e);
    }
    return Value();
}

Value Interpreter::EvalBinary(const Expr& e) {
    const Expr& left = *e.operands[0];
    const Expr& right = *e.operands[1];
    // The right side is evaluated only when the left does not settle the result, which is 0 or 1,
    // not the operand itself.
    if (e.op == Op::And) return Value::Integer(Truth(left) && Truth(right));
    if (e.op == Op::Or) return Value::Integer(Truth(left) || Truth(right));
    Value a = Eval(left);
    Value b = Eval(right);
    // One text operand is enough to join. As chains group to the left, 1 + 2 + "a" gives "3a" but
    // "a" + 1 + 2 gives "a12".
    if (e.op == Op::Add && (a.IsText() || b.IsText())) return Value::Text(a.ToText() + b.ToText());
    bool comparison =
        e.op == Op::Eq || e.op == Op::Ne || e.op == Op::Lt || e.op == Op::Le || e.op == Op::Gt || e.op == Op::Ge;
    if (comparison) {
        if (a.kind() != b.kind())
            throw ScriptError(e.line, std::string("'") + Symbol(e.op) + "' compares " + KindName(a.kind()) + " with " +
                                          KindName(b.kind()) + ": convert one side with int() or str()");
        // Texts are ordered byte by byte, so "10" comes before "9".
        int order = a.IsInt() ? (a.AsInt() < b.AsInt() ? -1 : a.AsInt() > b.AsInt()) : a.AsText().compare(b.AsText());
        return Value::Integer(Compare(e.op, order));
    }
    if (!a.IsInt() || !b.IsInt())
        throw ScriptError(e.line, std::string("'") + Symbol(e.op) + "' needs integers, not " + KindName(a.kind()) +
                                      " and " + KindName(b.kind()));
    Int x = a.AsInt(), y = b.AsInt();
    switch (e.op) {
    case Op::Add: return Value::Integer(Wrap(U(x) + U(y)));
    case Op::Sub: return Value::Integer(Wrap(U(x) - U(y)));
    case Op::Mul: return Value::Integer(Wrap(U(x) * U(y)));
    case Op::Div:
    case Op::Mod:
        if (y == 0) throw ScriptError(e.line, "division by zero");
        // The one overflowing quotient (most negative / -1) wraps like the rest.
        if (y == -1) return Value::Integer(e.op == Op::Div ? Wrap(0 - U(x)) : 0);
        // Division rounds toward zero and the remainder takes the sign of x: -7 / 2 is -3 and -7 %
        // 2 is -1.
        return Value::Integer(e.op == Op::Div ? x / y : x % y);
    default: break;
    }
    return Value();
}

Value Interpreter::EvalCall(const Expr& e) {
    std::vector<Value> args;
    args.reserve(e.operands.size());
    for (const auto& o : e.operands) args.push_back(Eval(*o));
    if (e.target) {
        try {
            return invoker_.Invoke(*e.target, args);
        } catch (const ScriptError& err) {
            throw ScriptError(e.line, err.what());
        }
    }
    // Builtins have no target and were checked by the parser to have exactly one argument, so
    // args[0] exists.
    const Value& v = args[0];
    switch (e.builtin) {
    case Builtin::ToInt: {
        if (v.IsInt()) return v;
        std::string_view t = v.AsText();
        // Blanks around the number are dropped: " 42 " has first 1 and last 2, leaving "42". A
        // text of blanks alone gives npos and is refused before substr is reached.
        size_t first = t.find_first_not_of(" \t"), last = t.find_last_not_of(" \t");
        Int n = 0;
        if (first == std::string_view::npos || !ParseInteger(t.substr(first, last - first + 1), n))
            throw ScriptError(e.line, "int(): " + Quote(v.AsText()) + " is not a number");
        return Value::Integer(n);
    }
    case Builtin::ToText: return Value::Text(v.ToText());
    case Builtin::Length:
        if (!v.IsText()) throw ScriptError(e.line, "len() needs text, not an integer");
        // Counts bytes, so a double-byte character adds 2.
        return Value::Integer(static_cast<Int>(v.AsText().size()));
    case Builtin::None: break;
    }
    throw ScriptError(e.line, "call of " + e.name + " was not resolved");
}

}  // namespace host
