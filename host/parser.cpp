/*
 * Builds the program tree from the token list by recursive descent, one token of lookahead at a
 * time and a second where a name may start an assignment or a call. Statements come from
 * ParseBlock and ParseStatement, expressions from a ladder of methods running from 'or' down to
 * single values. Names of calls are resolved and their arguments counted here, so the interpreter
 * can rely on both. pos_, depth_ and loops_ are shared by all methods. The first error throws and
 * the half-built tree is dropped, so nothing is rewound.
 */
#include "parser.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <set>

#include "export_caller.h"

namespace host {

namespace {

// These words cannot name variables or calls. The words in kActions and kBuiltins are left out on
// purpose of this set's checks, so click = 1 is a plain assignment.
const std::set<std::string, std::less<>> kReserved = {
    "if",    "else",     "end",  "while", "loop",  "for", "to", "step",
    "break", "continue", "exit", "print", "write", "and", "or", "not",
};

struct BuiltinName {
    const char* name;
    Builtin builtin;
};
constexpr BuiltinName kBuiltins[] = {{"int", Builtin::ToInt}, {"str", Builtin::ToText}, {"len", Builtin::Length}};

// Statements that act on the shown dialog as a user would, and the check.
struct ActionWord {
    const char* word;
    // The range of values the word takes, both ends included; tick with 1 and 2 accepts one or
    // two.
    size_t least, most;
    const char* usage;
    // True makes an Expect statement, which the interpreter checks itself; false makes an Act,
    // which is passed to the player.
    bool expect;
};
constexpr ActionWord kActions[] = {
    {"click", 1, 1, "a control name or a button's text", false},
    {"type", 2, 2, "a control name and a text", false},
    {"pick", 2, 2, "a control name and an item's text", false},
    {"tick", 1, 2, "a control name and, optionally, 0 or 1", false},
    {"press", 1, 1, "keys, such as \"ctrl+a Delete Return\"", false},
    {"expect", 1, 2, "a value and the value it must equal, or a condition", true},
};

const ActionWord* FindAction(const std::string& word) {
    for (const auto& a : kActions)
        if (word == a.word) return &a;
    return nullptr;
}

// Gives a token as an error message shows it. The contents of a text are left out, as they may be
// long or hold line breaks.
std::string Show(const Token& t) {
    switch (t.kind) {
    case TokenKind::Integer: return "number " + t.text;
    case TokenKind::Text: return "a text";
    case TokenKind::Name: return "'" + t.text + "'";
    case TokenKind::Symbol: return "'" + t.text + "'";
    case TokenKind::Newline: return "end of line";
    case TokenKind::End: break;
    }
    return "end of file";
}

class Parser {
public:
    // Both arguments are held by reference and must outlive the parser; the tokens must not be
    // empty, because Peek falls back on the last one.
    Parser(const std::vector<Token>& tokens, const ExportTable& exports) : toks_(tokens), exports_(exports) {}

    Program Run() {
        Program program;
        program.body = ParseBlock(nullptr, 0);
        return program;
    }

private:
    // --- tokens -----------------------------------------------------------
    const Token& Peek(size_t ahead = 0) const {
        // Looking past the end gives the last token again, so lookahead near the end of the file
        // needs no check of its own.
        size_t i = pos_ + ahead;
        return i < toks_.size() ? toks_[i] : toks_.back();
    }
    const Token& Next() {
        const Token& t = Peek();
        // The position stays on the last token, End, however often Next is called. The reference
        // returned points into the token list and remains good after the move.
        if (pos_ < toks_.size() - 1) ++pos_;
        return t;
    }
    bool IsWord(const char* w, size_t ahead = 0) const {
        return Peek(ahead).kind == TokenKind::Name && Peek(ahead).text == w;
    }
    bool IsSymbol(const char* s, size_t ahead = 0) const {
        return Peek(ahead).kind == TokenKind::Symbol && Peek(ahead).text == s;
    }
    bool AtLineEnd() const { return Peek().kind == TokenKind::Newline || Peek().kind == TokenKind::End; }

    // Names the line of the token not yet read. Once a statement or call has been read past, its
    // saved line is thrown directly instead.
    [[noreturn]] void Fail(const std::string& message) const { throw ScriptError(Peek().line, message); }
    [[noreturn]] void Unexpected(const std::string& wanted) const {
        Fail("expected " + wanted + ", found " + Show(Peek()));
    }
    void ExpectSymbol(const char* s) {
        if (!IsSymbol(s)) Unexpected(std::string("'") + s + "'");
        Next();
    }
    void ExpectWord(const char* w) {
        if (!IsWord(w)) Unexpected(std::string("'") + w + "'");
        Next();
    }
    // End counts as a line end too, and since Next does not move past it, the caller still finds
    // it there.
    void ExpectLineEnd() {
        if (!AtLineEnd()) Unexpected("end of line");
        Next();
    }
    std::string ExpectVariable() {
        const Token& t = Peek();
        if (t.kind != TokenKind::Name) Unexpected("a variable name");
        if (kReserved.count(t.text)) Fail("'" + t.text + "' is a keyword, not a variable name");
        return Next().text;
    }

    // Counts nesting so that a hostile file cannot exhaust the stack.
    class Nest {
    public:
        // Statements and expressions share this one count, so an expression in parentheses inside
        // three loops starts from their depth. The destructor takes the level back on every way
        // out of the scope.
        explicit Nest(Parser& p) : p_(p) {
            if (++p_.depth_ > kMaxNesting) p_.Fail("nesting deeper than " + std::to_string(kMaxNesting) + " levels");
        }
        ~Nest() { --p_.depth_; }

    private:
        Parser& p_;
    };

    // --- statements -------------------------------------------------------
    // Reads statements up to 'end' or 'else' (left unread) inside a block, or
    // to the end of the file at the top.
    Block ParseBlock(const char* opener, int openerLine) {
        Block block;
        for (;;) {
            while (Peek().kind == TokenKind::Newline) Next();
            if (Peek().kind == TokenKind::End) {
                // The End token's line is where the 'end' was missed; the opener's line goes into
                // the message, as that is where the reader has to look.
                if (opener)
                    throw ScriptError(Peek().line, std::string("missing 'end' of the '") + opener + "' on line " +
                                                       std::to_string(openerLine));
                return block;
            }
            // Tested before 'end' and 'else' are looked for, or end = 5 would close the block and
            // be reported as something else.
            if (Peek().kind == TokenKind::Name && kReserved.count(Peek().text) && IsSymbol("=", 1))
                Fail("'" + Peek().text + "' is a keyword, not a variable name");
            if (IsWord("end") || IsWord("else")) {
                // Without an opener nobody is waiting for the word, so leaving it unread would end
                // the program early.
                if (!opener) Fail("'" + Peek().text + "' without an open 'if', 'while', 'loop' or 'for'");
                return block;
            }
            block.push_back(ParseStatement());
            // Each statement leaves its line end unread, which lets the one-line 'if' use the same
            // statement methods.
            ExpectLineEnd();
        }
    }

    std::unique_ptr<Stmt> NewStmt(Stmt::Kind kind, int line) {
        auto s = std::make_unique<Stmt>();
        s->kind = kind;
        s->line = line;
        return s;
    }

    std::unique_ptr<Stmt> ParseStatement() {
        int line = Peek().line;
        // ParseIf takes its own nesting level, so it is called before the one for loops is made.
        if (IsWord("if")) return ParseIf();
        if (IsWord("while") || IsWord("loop") || IsWord("for")) {
            Nest nest(*this);
            std::string word = Next().text;
            auto s = NewStmt(word == "while"  ? Stmt::Kind::While
                             : word == "loop" ? Stmt::Kind::Loop
                                              : Stmt::Kind::For,
                             line);
            if (word == "while") {
                s->exprs.push_back(ParseExpr());
            } else if (word == "for") {
                s->name = ExpectVariable();
                ExpectSymbol("=");
                s->exprs.push_back(ParseExpr());
                ExpectWord("to");
                s->exprs.push_back(ParseExpr());
                if (IsWord("step")) {
                    Next();
                    s->exprs.push_back(ParseExpr());
                }
            }
            ExpectLineEnd();
            // Raised only for the body, where ParseSimple checks it for 'break' and 'continue'. An
            // 'if' leaves it alone, so both words may stand in an 'if' inside a loop.
            ++loops_;
            s->body = ParseBlock(word == "while" ? "while" : word == "loop" ? "loop" : "for", line);
            --loops_;
            // ParseBlock also stops at 'else', which a loop does not have; that case is refused
            // here.
            ExpectWord("end");
            return s;
        }
        return ParseSimple();
    }

    std::unique_ptr<Stmt> ParseIf() {
        Nest nest(*this);
        int line = Next().line;
        auto s = NewStmt(Stmt::Kind::If, line);
        ExprPtr condition = ParseExpr();
        // The condition ends at the first token that cannot continue it. In if x print 1, 'print'
        // is no operator, so x is the condition and the rest of the line is the body. This form
        // takes no 'end'.
        if (!AtLineEnd()) {
            // One-line form: if CONDITION STATEMENT
            Block body;
            // Only simple statements are read here, so a one-line 'if' cannot hold a loop or
            // another 'if'.
            body.push_back(ParseSimple());
            s->branches.push_back(Branch{std::move(condition), std::move(body)});
            return s;
        }
        ExpectLineEnd();
        s->branches.push_back(Branch{std::move(condition), ParseBlock("if", line)});
        while (IsWord("else")) {
            Next();
            if (IsWord("if")) {
                Next();
                ExprPtr c = ParseExpr();
                ExpectLineEnd();
                // An 'else if' adds a branch to the same statement and not a nested one. A long
                // chain thus costs one nesting level and closes with a single 'end', and a missing
                // one is reported with the line of the first 'if'.
                s->branches.push_back(Branch{std::move(c), ParseBlock("if", line)});
                continue;
            }
            ExpectLineEnd();
            s->body = ParseBlock("if", line);
            // ParseBlock stops only at 'end' or 'else' here, so once 'else' is refused the loop
            // ends and 'end' must follow.
            if (IsWord("else")) Fail("'else' after the final 'else' of the 'if' on line " + std::to_string(line));
        }
        ExpectWord("end");
        return s;
    }

    // Statements that fit on one line (and may follow a one-line if).
    std::unique_ptr<Stmt> ParseSimple() {
        // The reference stays usable after Next, since it points into the token list and not at
        // the position.
        const Token& t = Peek();
        int line = t.line;
        if (t.kind != TokenKind::Name) Unexpected("a statement");
        if (t.text == "break" || t.text == "continue") {
            if (loops_ == 0) Fail("'" + t.text + "' outside a loop");
            Next();
            return NewStmt(t.text == "break" ? Stmt::Kind::Break : Stmt::Kind::Continue, line);
        }
        if (t.text == "exit") {
            Next();
            auto s = NewStmt(Stmt::Kind::Exit, line);
            // Without a value the list stays empty, which the interpreter takes as exit code 0.
            if (!AtLineEnd()) s->exprs.push_back(ParseExpr());
            return s;
        }
        if (t.text == "print" || t.text == "write") {
            Next();
            auto s = NewStmt(t.text == "print" ? Stmt::Kind::Print : Stmt::Kind::Write, line);
            if (!AtLineEnd()) {
                s->exprs.push_back(ParseExpr());
                while (IsSymbol(",")) {
                    Next();
                    s->exprs.push_back(ParseExpr());
                }
            }
            return s;
        }
        if (IsSymbol("=", 1)) {
            auto s = NewStmt(Stmt::Kind::Assign, line);
            // Refuses reserved words as well, which matters after a one-line 'if', where
            // ParseBlock has not looked at this word.
            s->name = ExpectVariable();
            Next();
            s->exprs.push_back(ParseExpr());
            return s;
        }
        if (IsSymbol("(", 1) && !kReserved.count(t.text)) {
            auto s = NewStmt(Stmt::Kind::Call, line);
            // Reads the call alone, not a whole expression, so f(1) + 2 as a statement fails at
            // the '+' instead of losing its result unnoticed.
            s->exprs.push_back(ParsePrimary());
            return s;
        }
        // The workbench's statements; the words stay free for variables
        // (an assignment or call was taken above).
        if (const ActionWord* a = FindAction(t.text)) {
            Next();
            auto s = NewStmt(a->expect ? Stmt::Kind::Expect : Stmt::Kind::Act, line);
            s->name = a->word;
            if (!AtLineEnd()) {
                s->exprs.push_back(ParseExpr());
                while (IsSymbol(",")) {
                    Next();
                    s->exprs.push_back(ParseExpr());
                }
            }
            size_t n = s->exprs.size();
            // Counted after the whole list is read, so too few and too many values get the same
            // message, with the usage from the table.
            if (n < a->least || n > a->most)
                throw ScriptError(line, "'" + std::string(a->word) + "' takes " + a->usage);
            return s;
        }
        if (kReserved.count(t.text)) Fail("'" + t.text + "' cannot stand here");
        Fail("expected a statement (assignment, call or keyword), found " + Show(t));
    }

    // --- expressions ------------------------------------------------------
    ExprPtr Node(Expr::Kind kind, int line) {
        auto e = std::make_unique<Expr>();
        e->kind = kind;
        e->line = line;
        return e;
    }
    ExprPtr Combine(Op op, int line, ExprPtr a, ExprPtr b) {
        // A null b means a prefix operator with one operand. The line is that of the operator, so
        // in an expression spread over several calls an error names the failing operation.
        auto e = Node(b ? Expr::Kind::Binary : Expr::Kind::Unary, line);
        e->op = op;
        e->operands.push_back(std::move(a));
        if (b) e->operands.push_back(std::move(b));
        Measure(*e);
        return e;
    }
    // A long chain such as 1+1+...+1 nests without recursion in the parser
    // but not in evaluation: bound its height.
    void Measure(Expr& e) {
        // The height is one more than that of the tallest operand, so each further +1 in a chain
        // adds one level. The operands were measured when they were built, so only the direct ones
        // are looked at.
        for (const auto& o : e.operands) e.height = std::max(e.height, o->height + 1);
        if (e.height > kMaxExpressionHeight)
            throw ScriptError(e.line, "expression longer than " + std::to_string(kMaxExpressionHeight) + " levels");
    }

    ExprPtr ParseExpr() {
        // Every pair of parentheses and every call argument comes back through here, so this is
        // where their recursion is bounded.
        Nest nest(*this);
        return ParseOr();
    }

    using OpList = std::initializer_list<std::pair<const char*, Op>>;
    using Level = ExprPtr (Parser::*)();

    // The operator among `ops` that the next token spells, if any.
    const Op* Operator(const OpList& ops) const {
        const Token& t = Peek();
        // The kind is checked first, because a text literal may spell an operator: "or" in quotes
        // is a value. Words such as 'and' arrive as names, '+' as a symbol.
        if (t.kind != TokenKind::Name && t.kind != TokenKind::Symbol) return nullptr;
        for (const auto& [text, op] : ops)
            if (t.text == text) return &op;
        return nullptr;
    }

    // operand { op operand }, grouping to the left.
    ExprPtr LeftChain(const OpList& ops, Level operand) {
        ExprPtr e = (this->*operand)();
        while (const Op* op = Operator(ops)) {
            int line = Next().line;
            // The tree so far becomes the left operand, so 7 - 2 - 1 is built as (7 - 2) - 1 and
            // gives 4.
            e = Combine(*op, line, std::move(e), (this->*operand)());
        }
        return e;
    }

    // { op } operand
    ExprPtr Prefix(const OpList& ops, Level operand) {
        const Op* op = Operator(ops);
        if (!op) return (this->*operand)();
        // Repeated operators, as in not not x, recurse here without passing through ParseExpr, so
        // they need a level of their own.
        Nest nest(*this);
        int line = Next().line;
        return Combine(*op, line, Prefix(ops, operand), nullptr);
    }

    // From here down each method names the next tighter one as its operand, and that alone sets
    // the precedence: 'or', 'and', 'not', comparison, sum, product, minus sign, single value. So a
    // or b and c reads as a or (b and c).
    ExprPtr ParseOr() { return LeftChain({{"or", Op::Or}}, &Parser::ParseAnd); }
    ExprPtr ParseAnd() { return LeftChain({{"and", Op::And}}, &Parser::ParseNot); }
    // Being looser than comparison, not a == b means not (a == b).
    ExprPtr ParseNot() { return Prefix({{"not", Op::Not}}, &Parser::ParseComparison); }

    ExprPtr ParseComparison() {
        const OpList comparisons = {{"==", Op::Eq}, {"!=", Op::Ne}, {"<", Op::Lt},
                                    {"<=", Op::Le}, {">", Op::Gt},  {">=", Op::Ge}};
        ExprPtr e = ParseSum();
        if (const Op* op = Operator(comparisons)) {
            int line = Next().line;
            e = Combine(*op, line, std::move(e), ParseSum());
            // Without this check 1 < x < 5 would stop after x and be reported only as a missing
            // line end.
            if (Operator(comparisons)) Fail("comparisons do not chain; join them with 'and'");
        }
        return e;
    }

    ExprPtr ParseSum() { return LeftChain({{"+", Op::Add}, {"-", Op::Sub}}, &Parser::ParseProduct); }
    ExprPtr ParseProduct() { return LeftChain({{"*", Op::Mul}, {"/", Op::Div}, {"%", Op::Mod}}, &Parser::ParseUnary); }
    // The minus sign binds tighter than '*', so -2 * 3 is (-2) * 3.
    ExprPtr ParseUnary() { return Prefix({{"-", Op::Neg}}, &Parser::ParsePrimary); }

    ExprPtr ParsePrimary() {
        const Token& t = Peek();
        switch (t.kind) {
        case TokenKind::Integer: {
            auto e = Node(Expr::Kind::Literal, t.line);
            e->literal = Value::Integer(Next().number);
            return e;
        }
        case TokenKind::Text: {
            auto e = Node(Expr::Kind::Literal, t.line);
            e->literal = Value::Text(Next().text);
            return e;
        }
        case TokenKind::Symbol:
            if (t.text == "(") {
                Next();
                // Parentheses leave no node behind; they only decide how the tree is shaped.
                ExprPtr e = ParseExpr();
                ExpectSymbol(")");
                return e;
            }
            break;
        case TokenKind::Name:
            // A reserved word is no value, so print end is refused here and not read as a
            // variable.
            if (kReserved.count(t.text)) break;
            if (IsSymbol("(", 1)) return ParseCall();
            {
                auto e = Node(Expr::Kind::Variable, t.line);
                // Whether the variable has a value is not known yet; the interpreter checks that
                // when it is read.
                e->name = Next().text;
                return e;
            }
        default: break;
        }
        Unexpected("a value");
    }

    ExprPtr ParseCall() {
        // The caller has already seen a name followed by '(', so both are taken without a check.
        auto e = Node(Expr::Kind::Call, Peek().line);
        e->name = Next().text;
        Next();  // (
        if (!IsSymbol(")")) {
            e->operands.push_back(ParseExpr());
            while (IsSymbol(",")) {
                Next();
                e->operands.push_back(ParseExpr());
            }
        }
        ExpectSymbol(")");
        // Arguments count towards the height as operands do, so nested calls are bounded as well.
        Measure(*e);
        Resolve(*e);
        return e;
    }

    // Settles what a call means and checks its argument count, so a misspelt name is found even in
    // a branch that would not run. Builtins come first and would hide an export of the same name;
    // they leave target unset, which is how the interpreter tells the two apart.
    void Resolve(Expr& call) {
        for (const auto& b : kBuiltins) {
            if (call.name == b.name) {
                call.builtin = b.builtin;
                if (call.operands.size() != 1)
                    throw ScriptError(call.line,
                                      call.name + " takes 1 argument, not " + std::to_string(call.operands.size()));
                return;
            }
        }
        // Points into the export table, so the table has to outlive the program.
        call.target = exports_.Find(call.name);
        if (!call.target) {
            std::string message = "unknown export " + call.name;
            std::string upper = call.name;
            // The cast to unsigned char is needed because toupper is undefined for negative values
            // other than EOF.
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // The hint appears only if the upper-case name really exists, so other unknown names
            // get the plain message.
            if (upper != call.name && exports_.Find(upper)) message += " (export names are upper case: " + upper + ")";
            throw ScriptError(call.line, message);
        }
        if (call.operands.size() != call.target->args.size())
            throw ScriptError(call.line, ArgumentCountMessage(*call.target, call.operands.size()));
    }

    const std::vector<Token>& toks_;
    const ExportTable& exports_;
    size_t pos_ = 0;
    int depth_ = 0;
    // The number of loop bodies open around the current statement; 0 means 'break' and 'continue'
    // have nothing to act on.
    int loops_ = 0;
};

}  // namespace

Program Parse(const std::vector<Token>& tokens, const ExportTable& exports) {
    // An empty list has no last token for Peek to fall back on, so it is answered here with an
    // empty program.
    if (tokens.empty()) return Program{};
    return Parser(tokens, exports).Run();
}

}  // namespace host
