/*
 * Builds the syntax tree of a script by recursive descent: the source is tokenized in one go, and
 * a single cursor, m_pos, then moves over the tokens. Statement methods add Stmt nodes to the
 * Block they are given, while procedures and classes go into their own lists of the Unit.
 * Expressions are read by a ladder of methods, one per precedence level, that ends in postfix()
 * and primary(). The first error throws a ScriptError carrying the place of the current token, and
 * parsing is not resumed. VBScript's statement calls without parentheses need a second look, so
 * the cursor is sometimes set back and a stretch of tokens read again.
 */
#include "platform/vbscript/Parser.h"

#include "platform/vbscript/DictionaryObject.h"
#include "platform/vbscript/ErrorText.h"
#include "platform/vbscript/Lexer.h"
#include "platform/vbscript/Operators.h"

namespace korva::vbscript {

namespace {

// Deeper nesting than this (parentheses, blocks) is refused rather than risking the C stack;
// so are expression trees taller than maxTreeHeight (long operator chains), which the
// compiler and the machine walk recursively.
constexpr int maxNesting = 200;
constexpr int maxTreeHeight = 2000;

// Serves one parse: program() or expression() creates m_unit, fills it and moves it out to the
// caller. Methods for statements and expressions leave the cursor on the first token they did not
// use, and the caller decides whether that token is acceptable there.
class Parser {
public:
    // The list must hold at least one token and finish with Tok::End: peek() clamps to the last
    // element, computing size() - 1, and the loops below stop on the End kind.
    explicit Parser(std::vector<Token> tokens) : m_t(std::move(tokens)) {}

    std::unique_ptr<Unit> program()
    {
        m_unit = std::make_unique<Unit>();
        skipNewlines();
        // Option Explicit is taken here, ahead of the first statement. Met later, Option reaches
        // statement() and raises 1042.
        if (isKw(Kw::Option)) {
            next();
            expectKw(Kw::Explicit, 1002);
            m_unit->optionExplicit = true;
            endStatement();
        }
        while (peek().kind != Tok::End) {
            if (peek().kind == Tok::Newline) {
                next();
                continue;
            }
            topLevel();
        }
        // A member is not moved implicitly on return, so the std::move is needed. It leaves m_unit
        // null, and the parser is finished after this.
        return std::move(m_unit);
    }

    // Reads a single expression and wraps it as an Assign statement that has a value but no
    // target. Line breaks around it are allowed; a further token raises 1025.
    std::unique_ptr<Unit> expression()
    {
        m_unit = std::make_unique<Unit>();
        skipNewlines();
        auto s = makeStmt(StmtKind::Assign);
        s->value = expr();
        skipNewlines();
        if (peek().kind != Tok::End)
            fail(1025);
        m_unit->body.push_back(std::move(s));
        return std::move(m_unit);
    }

private:
    // ---- token helpers
    const Token& peek(size_t ahead = 0) const { return m_t[std::min(m_pos + ahead, m_t.size() - 1)]; }
    // Stays on the last token instead of running past it, so reading at the end yields that token
    // again. The reference points into m_t, which is not changed while parsing, so it remains
    // valid after the cursor moves on.
    const Token& next()
    {
        const Token& t = m_t[m_pos];
        if (m_pos + 1 < m_t.size())
            ++m_pos;
        return t;
    }
    bool isKw(Kw k, size_t ahead = 0) const { return peek(ahead).kind == Tok::Ident && peek(ahead).kw == k; }
    bool acceptKw(Kw k)
    {
        if (!isKw(k))
            return false;
        next();
        return true;
    }
    bool accept(Tok k)
    {
        if (peek().kind != k)
            return false;
        next();
        return true;
    }
    void expectKw(Kw k, int err)
    {
        if (!acceptKw(k))
            fail(err);
    }
    void expect(Tok k, int err)
    {
        if (!accept(k))
            fail(err);
    }
    // Reports the place of the current token, so a check made before next() points at the
    // offending token and one made after it points at the token that follows.
    [[noreturn]] void fail(int number) const
    {
        ScriptError e;
        e.number = number;
        e.description = errorText(number);
        e.line = peek().line;
        e.column = peek().column;
        throw e;
    }
    // Property begins a definition only before Get, Let or Set; elsewhere it is a name.
    bool isPropertyStart() const
    {
        return isKw(Kw::Property) && (isKw(Kw::Get, 1) || isKw(Kw::Let, 1) || isKw(Kw::Set, 1));
    }
    bool atEndOfStatement() const { return peek().kind == Tok::Newline || peek().kind == Tok::End; }
    // A colon is also a Newline token, with its colon flag set, so both separators end a statement
    // here. End of input and "End Sub" or its kin are accepted but left unread, because the
    // enclosing procedure or class has to consume them.
    void endStatement()
    {
        if (peek().kind == Tok::End || atDefinitionEnd())
            return;
        if (peek().kind != Tok::Newline)
            fail(1025);
        next();
    }
    // "End Sub" (Function, Property, Class) may follow the last statement on its line.
    bool atDefinitionEnd() const
    {
        return isKw(Kw::End) && (isKw(Kw::Sub, 1) || isKw(Kw::Function, 1) || isKw(Kw::Property, 1) || isKw(Kw::Class, 1));
    }
    void skipNewlines()
    {
        while (peek().kind == Tok::Newline)
            next();
    }
    QString identifier()
    {
        const Token& t = peek();
        if (t.kind != Tok::Ident || isReservedWord(t.kw))
            fail(1010);
        return next().text;
    }
    // After a dot any word names a member, keywords included.
    QString memberName()
    {
        if (peek().kind != Tok::Ident)
            fail(1010);
        return next().text;
    }
    // Takes the line of the current token, so it has to run before the statement's keywords are
    // consumed if the statement is to be reported on its first line.
    StmtPtr makeStmt(StmtKind k) const
    {
        auto s = std::make_unique<Stmt>();
        s->kind = k;
        s->line = peek().line;
        return s;
    }
    // The line is passed in because an operator node is built after its left operand, when the
    // cursor has already moved on from the place worth reporting.
    ExprPtr makeExpr(ExprKind k, int line) const
    {
        auto e = std::make_unique<Expr>();
        e->kind = k;
        e->line = line;
        return e;
    }
    // Sets the height of a freshly built node from its children.
    ExprPtr grown(ExprPtr e) const
    {
        // The height is one more than that of the tallest child. A long sum such as a + b + c + d
        // leans to the left and gains one level per operator without any nesting in the source, so
        // m_depth does not notice it and the height needs this limit of its own.
        int h = 0;
        if (e->a)
            h = e->a->depth;
        if (e->b)
            h = std::max(h, e->b->depth);
        // An omitted argument is stored as a null pointer, hence the test before reading its
        // depth.
        for (const auto& arg : e->args)
            if (arg)
                h = std::max(h, arg->depth);
        e->depth = h + 1;
        if (e->depth > maxTreeHeight)
            fail(28);
        return e;
    }
    // Scope guard for recursion: construct it at the start of a method that can call itself
    // through nested source. Since postfix() holds one, ((1)) takes three levels: one for each
    // parenthesis and one for the literal.
    struct Depth {
        explicit Depth(Parser& p) : p(p)
        {
            // If this throws, the destructor does not run and the count stays raised. That has no
            // effect, as the exception leaves parse() and the parser goes with it.
            if (++p.m_depth > maxNesting)
                p.fail(28);
        }
        ~Depth() { --p.m_depth; }
        Parser& p;
    };

    // ---- top level: procedures, classes, statements
    void topLevel()
    {
        // Public and Private can introduce a procedure or a variable or constant, and only the
        // words after them tell which. The cursor returns here when no procedure follows, so that
        // statement() sees the scope word again.
        size_t save = m_pos;
        bool isPublic = true;
        bool scoped = false;
        if (isKw(Kw::Public) || isKw(Kw::Private)) {
            isPublic = isKw(Kw::Public);
            scoped = true;
            next();
        }
        bool isDefault = false;
        if (scoped && isKw(Kw::Default)) {
            next();
            isDefault = true;
        }
        if (isKw(Kw::Sub) || isKw(Kw::Function) || isPropertyStart()) {
            m_unit->procs.push_back(procedure(isPublic, isDefault, nullptr));
            return;
        }
        if (!scoped && isKw(Kw::Class)) {
            classDef();
            return;
        }
        m_pos = save;
        statement(m_unit->body, true);
    }

    // Reads a whole definition from its keyword through the matching End pair and the statement
    // end, so callers must not call endStatement() afterwards. A null owner means a global
    // procedure, for which Property is refused with 1048.
    std::unique_ptr<ProcDef> procedure(bool isPublic, bool isDefault, ClassDef* owner)
    {
        auto p = std::make_unique<ProcDef>();
        p->line = peek().line;
        p->isPublic = isPublic;
        p->isDefault = isDefault;
        p->owner = owner;
        Kw endKw = Kw::Sub;
        int endErr = 1016;
        if (acceptKw(Kw::Sub)) {
            p->kind = ProcKind::Sub;
        } else if (acceptKw(Kw::Function)) {
            p->kind = ProcKind::Function;
            endKw = Kw::Function;
            endErr = 1015;
        } else {
            expectKw(Kw::Property, 1050);
            if (!owner)
                fail(1048);
            endKw = Kw::Property;
            endErr = 1050;
            if (acceptKw(Kw::Get))
                p->kind = ProcKind::PropertyGet;
            else if (acceptKw(Kw::Let))
                p->kind = ProcKind::PropertyLet;
            else if (acceptKw(Kw::Set))
                p->kind = ProcKind::PropertySet;
            else
                fail(1049);
        }
        // Default needs a public member. It can mark a Property Get, a Function or a Sub, but not
        // a Property Let or Set.
        if (isDefault && !isPublic)
            fail(1057);
        if (isDefault && p->kind != ProcKind::PropertyGet && p->kind != ProcKind::Function
            && p->kind != ProcKind::Sub)
            fail(1058);
        p->name = identifier();
        p->key = p->name.toLower();
        if (accept(Tok::LParen)) {
            if (!accept(Tok::RParen)) {
                do {
                    Param param;
                    // ByVal clears byRef. An explicit ByRef is merely consumed, since it asks for
                    // what a new Param already says.
                    if (acceptKw(Kw::ByVal))
                        param.byRef = false;
                    else
                        acceptKw(Kw::ByRef);
                    param.name = identifier();
                    if (accept(Tok::LParen)) {
                        expect(Tok::RParen, 1006);
                        param.isArray = true;
                    }
                    p->params.push_back(param);
                } while (accept(Tok::Comma));
                expect(Tok::RParen, 1006);
            }
        }
        // An assignment hands its right side to Let or Set as an argument, so at least one
        // parameter has to be there to receive it.
        if ((p->kind == ProcKind::PropertyLet || p->kind == ProcKind::PropertySet) && p->params.empty())
            fail(1054);
        accept(Tok::Newline); // the body may begin on the header's line
        // m_inProc lets Exit Sub and its relatives through and makes statement() refuse a
        // procedure inside another. The former value is put back so that global code after this
        // definition is again treated as global.
        const bool wasInProc = m_inProc;
        m_inProc = true;
        // The body stops only at the End pair that fits this kind of procedure. A different pair,
        // such as End Function inside a Sub, is handed to statement() as if it began a statement.
        block(p->body, [&] { return isKw(Kw::End) && isKw(endKw, 1); });
        m_inProc = wasInProc;
        expectKw(Kw::End, endErr);
        expectKw(endKw, endErr);
        endStatement();
        return p;
    }

    // A class body holds fields and procedures but no loose statements, so it has its own loop in
    // place of block(). The class is added to the unit once its End Class has been read.
    void classDef()
    {
        expectKw(Kw::Class, 1047);
        auto c = std::make_unique<ClassDef>();
        c->name = identifier();
        c->key = c->name.toLower();
        endStatement();
        for (;;) {
            skipNewlines();
            if (isKw(Kw::End)) {
                next();
                expectKw(Kw::Class, 1047);
                endStatement();
                break;
            }
            if (peek().kind == Tok::End)
                fail(1014);
            bool isPublic = true;
            bool scoped = false;
            if (isKw(Kw::Public) || isKw(Kw::Private)) {
                isPublic = isKw(Kw::Public);
                scoped = true;
                next();
            } else if (acceptKw(Kw::Dim)) {
                classFields(*c, true);
                continue;
            }
            bool isDefault = false;
            if (scoped && acceptKw(Kw::Default))
                isDefault = true;
            if (isKw(Kw::Sub) || isKw(Kw::Function) || isPropertyStart()) {
                // The procedure keeps a raw pointer to its class. It stays valid because moving
                // the unique_ptr into m_unit->classes does not move the ClassDef itself.
                c->procs.push_back(procedure(isPublic, isDefault, c.get()));
                continue;
            }
            // A field needs Dim, Public or Private in front, and Default fits procedures alone.
            // Anything else reaching this point raises 1024.
            if (!scoped || isDefault)
                fail(1024);
            classFields(*c, isPublic);
        }
        m_unit->classes.push_back(std::move(c));
    }

    // Reads the list after the scope word, as in "a, b(), c(2, 3)". Empty parentheses set isArray
    // and leave bounds empty, which keeps b() distinct from both the plain a and the sized c.
    void classFields(ClassDef& c, bool isPublic)
    {
        do {
            FieldDef f;
            f.isPublic = isPublic;
            f.name = identifier();
            if (accept(Tok::LParen)) {
                f.isArray = true;
                if (!accept(Tok::RParen)) {
                    do
                        f.bounds.push_back(expr());
                    while (accept(Tok::Comma));
                    expect(Tok::RParen, 1006);
                }
            }
            c.fields.push_back(std::move(f));
        } while (accept(Tok::Comma));
        endStatement();
    }

    // ---- blocks and statements
    template<typename Stop>
    void block(Block& into, Stop stop)
    {
        // Stops in front of the closing word without consuming it, and also at the end of input
        // without an error. The caller's expectKw() then reports the missing closer under its own
        // number, for instance 1019 for a Do without Loop.
        Depth depth(*this);
        for (;;) {
            skipNewlines();
            if (peek().kind == Tok::End || stop())
                return;
            statement(into, false);
        }
    }

    // Lists the closers of the other constructs too, so a wrong one ends the block at once. In "Do
    // ... Next" the body stops at Next, and doStatement() then fails for want of Loop instead of
    // trying Next as a statement.
    bool blockEnd() const
    {
        return isKw(Kw::End) || isKw(Kw::Else) || isKw(Kw::ElseIf) || isKw(Kw::Case) || isKw(Kw::Loop)
            || isKw(Kw::Next) || isKw(Kw::Wend);
    }

    // Handles the statements that can span several lines, which see to their own ending, and
    // passes the rest to simpleStatement(), after which the statement end is taken here. topLevel
    // is true only for code outside blocks, where Public and Private may declare variables and
    // constants.
    void statement(Block& into, bool topLevel)
    {
        const Token& t = peek();
        if (t.kind == Tok::Ident) {
            switch (t.kw) {
            case Kw::Public:
            case Kw::Private:
                if (!topLevel)
                    fail(1024);
                next();
                if (isKw(Kw::Const)) {
                    constStatement(into);
                    endStatement();
                    return;
                }
                into.push_back(dimStatement());
                endStatement();
                return;
            case Kw::If:
                into.push_back(ifStatement());
                return;
            case Kw::Select:
                into.push_back(selectStatement());
                return;
            case Kw::For:
                into.push_back(forStatement());
                return;
            case Kw::Do:
                into.push_back(doStatement());
                return;
            case Kw::While:
                into.push_back(whileStatement());
                return;
            case Kw::With:
                into.push_back(withStatement());
                return;
            case Kw::Stop:
                // Stop is accepted and adds nothing to the tree.
                next();
                endStatement();
                return;
            case Kw::Option:
                // fail() is declared noreturn, so this case cannot run on into the next one.
                fail(1042);
            case Kw::Sub:
            case Kw::Function:
                // A procedure inside a block at global level is defined for the whole script.
                if (!topLevel && !m_inProc) {
                    // The definition goes to the unit's procedure list and not into the
                    // surrounding block, so whether that block runs does not matter to it.
                    // procedure() has already taken the statement end.
                    m_unit->procs.push_back(procedure(true, false, nullptr));
                    return;
                }
                fail(topLevel ? 1002 : 1024);
            case Kw::Class:
                fail(topLevel ? 1002 : 1024);
            case Kw::Property:
                if (isPropertyStart())
                    fail(topLevel ? 1002 : 1024);
                break; // Property names a variable
            default:
                break;
            }
        }
        simpleStatement(into);
        endStatement();
    }

    // Decides what a statement that starts with a name or a dot means. It reads the longest chain
    // first and then looks at the next token: "=" makes an assignment, the end of the statement a
    // call, and anything else the arguments of a call written without parentheses. In "a = b = c"
    // the first "=" assigns, and the second belongs to expr() and compares.
    StmtPtr assignOrCall()
    {
        auto s = makeStmt(StmtKind::Call);
        // Zero means the chain does not end with a parenthesis group. No real group can be at
        // position 0, because a name, Me or a dot comes first.
        size_t parenPos = 0;
        ExprPtr chain = postfix(&parenPos);
        if (accept(Tok::Eq)) {
            s->kind = StmtKind::Assign;
            s->target = std::move(chain);
            s->value = expr();
            return s;
        }
        // Else counts as an end because of the single-line form "If a Then Foo Else Bar", where
        // Foo has no separator after it.
        if (atEndOfStatement() || isKw(Kw::Else)) {
            // Name(x) as a statement: the parentheses make x a value, not a variable.
            if (parenPos && chain->args.size() == 1)
                s->byValueArgs = true;
            s->target = std::move(chain);
            return s;
        }
        if (parenPos) {
            // "Name (a) + b, c": the parentheses began the first argument; read again from there.
            m_pos = parenPos;
            // For "Name (a) + b, c" with Name at token 0, the first pass read Name(a) and set
            // parenPos to 1. This pass stops in front of token 1, giving a bare Name, and the loop
            // below then reads (a) + b and c as two arguments.
            chain = postfixUpTo(parenPos);
        }
        // Arguments can be attached only to a chain that has none yet. "a(1)(2), 3" is read again
        // as a(1), which already has its arguments, and is refused with 1025.
        if (!(chain->kind == ExprKind::Name || chain->kind == ExprKind::Member || chain->kind == ExprKind::WithMember)
            || chain->hasArgs)
            fail(1025);
        chain->hasArgs = true;
        // An omitted argument becomes a null entry that keeps the later ones in place: "Foo , 2"
        // yields a null and then 2. A comma at the very end is an error here, since expr() then
        // finds no operand.
        do {
            if (peek().kind == Tok::Comma)
                chain->args.push_back(nullptr);
            else
                chain->args.push_back(expr());
        } while (accept(Tok::Comma));
        // A name with arguments is an Apply node, just as postfix() would have made it. A member
        // keeps its kind and is told apart by hasArgs.
        if (chain->kind == ExprKind::Name) {
            chain->kind = ExprKind::Apply;
        }
        s->target = std::move(chain);
        return s;
    }

    // Re-reads the chain of the statement's start up to (not including) the '(' at stopPos.
    ExprPtr postfixUpTo(size_t stopPos)
    {
        // m_chainStart was stored by the first pass and survives the reading of arguments, because
        // nested chains call postfix() with a null parenPos. m_stopAt must go back to 0
        // afterwards, or it would cut short the chains read next.
        m_pos = m_chainStart;
        m_stopAt = stopPos;
        ExprPtr e = postfix(nullptr);
        m_stopAt = 0;
        return e;
    }

    ExprPtr nameExpr()
    {
        const int line = peek().line;
        auto e = makeExpr(ExprKind::Name, line);
        e->name = identifier();
        e->key = e->name.toLower();
        return e;
    }

    // Serves both Dim and the variables after Public or Private; the keyword is already consumed
    // and the caller takes the statement end. "a()" has isArray set and no bounds, while "a(3)"
    // has one bound.
    StmtPtr dimStatement()
    {
        auto s = makeStmt(StmtKind::Dim);
        do {
            DimItem item;
            item.target = nameExpr();
            if (accept(Tok::LParen)) {
                item.isArray = true;
                if (!accept(Tok::RParen)) {
                    do
                        item.bounds.push_back(expr());
                    while (accept(Tok::Comma));
                    expect(Tok::RParen, 1006);
                }
            }
            s->dims.push_back(std::move(item));
        } while (accept(Tok::Comma));
        return s;
    }

    // Gives one Assign per name, so "Const a = 1, b = 2" adds two statements to the block. That is
    // why it takes the block and does not return a single statement.
    void constStatement(Block& into)
    {
        expectKw(Kw::Const, 1002);
        do {
            auto s = makeStmt(StmtKind::Assign);
            s->target = nameExpr();
            s->target->op = 1; // marks the declaration of a constant
            expect(Tok::Eq, 1011);
            s->value = expr();
            into.push_back(std::move(s));
        } while (accept(Tok::Comma));
    }

    // Unlike Dim, the parentheses and at least one bound are required. One Preserve applies to the
    // whole list, as the flag sits on the statement.
    StmtPtr redimStatement()
    {
        auto s = makeStmt(StmtKind::ReDim);
        next();
        s->flag = acceptKw(Kw::Preserve);
        do {
            DimItem item;
            item.target = nameExpr();
            item.isArray = true;
            expect(Tok::LParen, 1005);
            do
                item.bounds.push_back(expr());
            while (accept(Tok::Comma));
            expect(Tok::RParen, 1006);
            s->dims.push_back(std::move(item));
        } while (accept(Tok::Comma));
        return s;
    }

    // nested: inside the single-line form of another If, which takes the line end.
    StmtPtr ifStatement(bool nested = false)
    {
        auto s = makeStmt(StmtKind::If);
        next();
        s->value = expr();
        expectKw(Kw::Then, 1017);
        // A plain line break after Then starts the block form. Anything else, including a colon
        // directly after Then, starts the single-line form, and a nested If is always read as
        // single-line.
        if (nested || peek().kind != Tok::Newline || peek().colon) {
            // Single-line form: statements separated by ':' up to the line end, then Else.
            if (peek().colon)
                next();
            singleLine(s->body);
            // A nested If has already taken the Else nearest to it. In "If a Then If b Then x Else
            // y Else z", y belongs to the test of b and z to the test of a.
            if (acceptKw(Kw::Else))
                singleLine(s->elseBody);
            // An End If on the same line is optional in this form, so it is consumed when present
            // and not demanded.
            if (isKw(Kw::End) && isKw(Kw::If, 1)) {
                next();
                next();
            }
            if (!nested)
                endStatement();
            return s;
        }
        endStatement();
        block(s->body, [&] { return blockEnd(); });
        for (;;) {
            if (isKw(Kw::ElseIf)) {
                next();
                ElseIf e;
                e.cond = expr();
                expectKw(Kw::Then, 1017);
                // Statements may follow Then on the ElseIf line and go on below it. singleLine()
                // reads up to the line break, and block() then appends the following lines to the
                // same body.
                if (peek().kind != Tok::Newline || peek().colon) {
                    accept(Tok::Newline);
                    singleLine(e.body);
                } else {
                    endStatement();
                }
                block(e.body, [&] { return blockEnd(); });
                s->elseIfs.push_back(std::move(e));
                continue;
            }
            if (isKw(Kw::Else)) {
                next();
                if (peek().kind != Tok::Newline || peek().colon) {
                    accept(Tok::Newline);
                    singleLine(s->elseBody);
                }
                // Nothing but End If can follow the Else part: the loop is left after it, so a
                // later ElseIf or second Else fails on the missing End.
                block(s->elseBody, [&] { return blockEnd(); });
            }
            break;
        }
        expectKw(Kw::End, 1014);
        expectKw(Kw::If, 1012);
        endStatement();
        return s;
    }

    // The statements of a single-line If branch; stops before Else or at the line end.
    void singleLine(Block& into)
    {
        Depth depth(*this);
        for (;;) {
            // Returns without consuming the token that stopped it, since the caller must tell
            // Else, End If and the line end apart. A Newline that stands for a colon does not stop
            // the branch; it only separates statements.
            if (peek().kind == Tok::End || (peek().kind == Tok::Newline && !peek().colon) || isKw(Kw::Else)
                || (isKw(Kw::End) && isKw(Kw::If, 1)) || atDefinitionEnd())
                return;
            if (peek().kind == Tok::Newline) {
                next();
                continue;
            }
            // The nested If reads to the line end by itself, so nothing remains for this branch:
            // in "If a Then If b Then x : y", y depends on both tests.
            if (isKw(Kw::If)) {
                into.push_back(ifStatement(true));
                return;
            }
            simpleStatement(into);
        }
    }

    // A statement that fits on one line; the caller takes the statement end.
    void simpleStatement(Block& into)
    {
        // Statement keywords not listed here are refused with 1024 if reserved; other words start
        // an assignment or a call. Of the remaining tokens only a dot can begin a statement, for a
        // member of the enclosing With.
        const Token& t = peek();
        if (t.kind == Tok::Ident) {
            switch (t.kw) {
            case Kw::Dim:
                next();
                into.push_back(dimStatement());
                return;
            case Kw::Const:
                constStatement(into);
                return;
            case Kw::ReDim:
                into.push_back(redimStatement());
                return;
            case Kw::Exit:
                into.push_back(exitStatement());
                return;
            case Kw::On:
                into.push_back(onErrorStatement());
                return;
            case Kw::Set:
            case Kw::Let: {
                const bool isSet = t.kw == Kw::Set;
                next();
                auto s = makeStmt(StmtKind::Assign);
                // The flag separates Set from Let. An assignment without either word is built in
                // assignOrCall() and leaves the flag as it was created, as Let does.
                s->flag = isSet;
                s->target = postfix(nullptr);
                expect(Tok::Eq, 1011);
                s->value = expr();
                into.push_back(std::move(s));
                return;
            }
            // The parentheses after Call enclose the argument list, so byValueArgs is not set
            // here, in contrast to the bare statement Name(x).
            case Kw::Call: {
                auto s = makeStmt(StmtKind::Call);
                next();
                s->target = postfix(nullptr);
                into.push_back(std::move(s));
                return;
            }
            case Kw::Erase: {
                auto s = makeStmt(StmtKind::Erase);
                next();
                s->target = nameExpr();
                into.push_back(std::move(s));
                return;
            }
            case Kw::Me:
                break;
            default:
                if (isReservedWord(t.kw))
                    fail(1024);
                break;
            }
        } else if (t.kind != Tok::Dot) {
            fail(1024);
        }
        into.push_back(assignOrCall());
    }

    // The clauses are kept in source order, each with its own list of tests. "Case 1 To 5, 8"
    // gives one clause with a Range test from 1 to 5 and a plain test for 8.
    StmtPtr selectStatement()
    {
        auto s = makeStmt(StmtKind::Select);
        next();
        expectKw(Kw::Case, 1021);
        s->value = expr();
        endStatement();
        skipNewlines();
        while (acceptKw(Kw::Case)) {
            CaseClause c;
            // Case Else is stored as a clause without tests; there is no other mark for it.
            if (!acceptKw(Kw::Else)) {
                do {
                    CaseTest t;
                    // "Case Is > 5" keeps the operator in op and 5 in a. The selected value is not
                    // repeated in the test.
                    if (acceptKw(Kw::Is)) {
                        t.kind = CaseKind::Is;
                        t.op = compareOp();
                        t.a = expr();
                    } else {
                        t.a = expr();
                        if (acceptKw(Kw::To)) {
                            t.kind = CaseKind::Range;
                            t.b = expr();
                        }
                    }
                    c.tests.push_back(std::move(t));
                } while (accept(Tok::Comma));
            }
            // The line break is optional, so a clause's first statement may stand on the Case
            // line.
            if (peek().kind == Tok::Newline)
                next();
            block(c.body, [&] { return isKw(Kw::Case) || isKw(Kw::End); });
            s->cases.push_back(std::move(c));
        }
        expectKw(Kw::End, 1014);
        expectKw(Kw::Select, 1022);
        endStatement();
        return s;
    }

    // Reads one token and maps it to an operator. compareExpr() checks the token beforehand, so
    // the error can arise only from Case Is. Within this class the name hides the free compareOp()
    // of Operators.h.
    CmpOp compareOp()
    {
        switch (next().kind) {
        case Tok::Eq: return CmpOp::Eq;
        case Tok::Ne: return CmpOp::Ne;
        case Tok::Lt: return CmpOp::Lt;
        case Tok::Gt: return CmpOp::Gt;
        case Tok::Le: return CmpOp::Le;
        case Tok::Ge: return CmpOp::Ge;
        default: fail(1002);
        }
    }

    StmtPtr forStatement()
    {
        // The line is saved because For and Each are consumed before it is known which kind of
        // statement to create.
        const int line = peek().line;
        next();
        if (acceptKw(Kw::Each)) {
            auto s = makeStmt(StmtKind::ForEach);
            s->line = line;
            s->target = nameExpr();
            expectKw(Kw::In, 1046);
            s->value = expr();
            endStatement();
            loopBody(s->body, Kw::Next);
            expectKw(Kw::Next, 1020);
            // A name after Next is consumed and not stored in the tree.
            if (peek().kind == Tok::Ident && !isReservedWord(peek().kw))
                next();
            endStatement();
            return s;
        }
        auto s = makeStmt(StmtKind::For);
        s->line = line;
        // Checked ahead of nameExpr(), which would report the general 1010 and not the number for
        // a missing loop variable.
        if (peek().kind != Tok::Ident || isReservedWord(peek().kw))
            fail(1040);
        s->target = nameExpr();
        expect(Tok::Eq, 1011);
        s->from = expr();
        expectKw(Kw::To, 1013);
        s->to = expr();
        // Without Step the field stays null, so whoever walks the tree has to supply the default
        // increment.
        if (acceptKw(Kw::Step))
            s->step = expr();
        endStatement();
        loopBody(s->body, Kw::Next);
        expectKw(Kw::Next, 1020);
        if (peek().kind == Tok::Ident && !isReservedWord(peek().kw))
            next();
        endStatement();
        return s;
    }

    // Saves and restores m_inLoop, so that leaving an inner loop does not make Exit invalid in the
    // rest of the outer one.
    void loopBody(Block& body, Kw end)
    {
        const bool was = m_inLoop;
        m_inLoop = true;
        block(body, [&] { return isKw(end) || blockEnd(); });
        m_inLoop = was;
    }

    // One statement kind covers the forms of Do: preTest says the condition stands at the top,
    // flag that it is Until and not While, and a null value that there is no condition. The flag
    // is read before next(), while the word is still current.
    StmtPtr doStatement()
    {
        auto s = makeStmt(StmtKind::Do);
        next();
        if (isKw(Kw::While) || isKw(Kw::Until)) {
            s->flag = isKw(Kw::Until);
            next();
            s->preTest = true;
            s->value = expr();
        }
        endStatement();
        loopBody(s->body, Kw::Loop);
        expectKw(Kw::Loop, 1019);
        if (isKw(Kw::While) || isKw(Kw::Until)) {
            // A condition at both ends is refused. Without this check the second would replace the
            // first while preTest stayed set.
            if (s->value)
                fail(1025);
            s->flag = isKw(Kw::Until);
            next();
            s->value = expr();
        }
        endStatement();
        return s;
    }

    // While ... Wend is built as a Do loop tested at the top, so the tree has no separate kind for
    // it. It differs from "Do While" only in its closing word and error number.
    StmtPtr whileStatement()
    {
        auto s = makeStmt(StmtKind::Do);
        next();
        s->preTest = true;
        s->value = expr();
        endStatement();
        loopBody(s->body, Kw::Wend);
        expectKw(Kw::Wend, 1018);
        endStatement();
        return s;
    }

    StmtPtr exitStatement()
    {
        auto s = makeStmt(StmtKind::Exit);
        next();
        if (acceptKw(Kw::Do))
            s->exit = ExitKind::Do;
        else if (acceptKw(Kw::For))
            s->exit = ExitKind::For;
        else if (acceptKw(Kw::Sub))
            s->exit = ExitKind::Sub;
        else if (acceptKw(Kw::Function))
            s->exit = ExitKind::Function;
        else if (acceptKw(Kw::Property))
            s->exit = ExitKind::Property;
        else
            fail(1039);
        // Leaving a loop needs a loop around the statement, and leaving a procedure needs a
        // procedure. Both are settled while parsing, so a misplaced Exit stops the script before
        // any of it runs.
        if ((s->exit == ExitKind::Do || s->exit == ExitKind::For) && !m_inLoop)
            fail(1039);
        if (s->exit != ExitKind::Do && s->exit != ExitKind::For && !m_inProc)
            fail(1039);
        return s;
    }

    StmtPtr onErrorStatement()
    {
        auto s = makeStmt(StmtKind::OnError);
        next();
        expectKw(Kw::Error, 1002);
        if (acceptKw(Kw::Resume)) {
            expectKw(Kw::Next, 1002);
            s->flag = true;
        } else {
            expectKw(Kw::GoTo, 1002);
            // Zero is the sole target allowed after GoTo. That form leaves the flag unset, and
            // Resume Next sets it.
            if (peek().kind != Tok::Literal || !peek().value.isNumeric() || peek().value.toDouble() != 0)
                fail(1002);
            next();
        }
        return s;
    }

    // The object expression is read before the body, whose members with a leading dot become
    // WithMember nodes. These do not point back to this statement; the link is their place inside
    // the body.
    StmtPtr withStatement()
    {
        auto s = makeStmt(StmtKind::With);
        next();
        s->value = expr();
        endStatement();
        block(s->body, [&] { return blockEnd(); });
        expectKw(Kw::End, 1014);
        expectKw(Kw::With, 1029);
        endStatement();
        return s;
    }

    // ---- expressions, lowest precedence first
    ExprPtr expr() { return impExpr(); }

    ExprPtr binary(BinOp op, ExprPtr a, ExprPtr b, int line)
    {
        auto e = makeExpr(ExprKind::Binary, line);
        e->op = uint8_t(op);
        e->a = std::move(a);
        e->b = std::move(b);
        return grown(std::move(e));
    }

    // Each level parses its operands with the next tighter level and loops over its own operator,
    // which makes equal operators group from the left: 8 - 3 - 2 becomes (8 - 3) - 2, which is 3.
    // A new operator belongs at the level that matches its precedence.
    ExprPtr impExpr()
    {
        ExprPtr e = eqvExpr();
        while (isKw(Kw::Imp)) {
            const int line = next().line;
            e = binary(BinOp::Imp, std::move(e), eqvExpr(), line);
        }
        return e;
    }
    ExprPtr eqvExpr()
    {
        ExprPtr e = xorExpr();
        while (isKw(Kw::Eqv)) {
            const int line = next().line;
            e = binary(BinOp::Eqv, std::move(e), xorExpr(), line);
        }
        return e;
    }
    ExprPtr xorExpr()
    {
        ExprPtr e = orExpr();
        while (isKw(Kw::Xor)) {
            const int line = next().line;
            e = binary(BinOp::Xor, std::move(e), orExpr(), line);
        }
        return e;
    }
    ExprPtr orExpr()
    {
        ExprPtr e = andExpr();
        while (isKw(Kw::Or)) {
            const int line = next().line;
            e = binary(BinOp::Or, std::move(e), andExpr(), line);
        }
        return e;
    }
    ExprPtr andExpr()
    {
        ExprPtr e = notExpr();
        while (isKw(Kw::And)) {
            const int line = next().line;
            e = binary(BinOp::And, std::move(e), notExpr(), line);
        }
        return e;
    }
    // Not stands above the comparisons, so "Not a = b" negates the result of a = b. It calls
    // itself for "Not Not a", hence the guard.
    ExprPtr notExpr()
    {
        if (isKw(Kw::Not)) {
            Depth depth(*this);
            auto e = makeExpr(ExprKind::Not, next().line);
            e->a = notExpr();
            return grown(std::move(e));
        }
        return compareExpr();
    }
    // The Empty literal is turned away explicitly, whatever isNumeric() says of it, because the
    // word Empty is not a written number.
    static bool isNumberLiteral(const Expr& e) { return e.kind == ExprKind::Literal && e.value.isNumeric() && !e.value.isEmpty(); }
    // Is shares this level with the six relational operators, and a chain groups from the left: "1
    // < 2 < 3" compares the result of 1 < 2 with 3.
    ExprPtr compareExpr()
    {
        ExprPtr e = concatExpr();
        for (;;) {
            const Tok k = peek().kind;
            if (isKw(Kw::Is)) {
                const int line = next().line;
                auto c = makeExpr(ExprKind::Is, line);
                c->a = std::move(e);
                c->b = concatExpr();
                e = grown(std::move(c));
                continue;
            }
            if (k != Tok::Eq && k != Tok::Ne && k != Tok::Lt && k != Tok::Gt && k != Tok::Le && k != Tok::Ge)
                return e;
            const int line = peek().line;
            auto c = makeExpr(ExprKind::Compare, line);
            c->op = uint8_t(compareOp());
            c->a = std::move(e);
            c->b = concatExpr();
            // Settled here because only the parser sees how an operand was written. "x = -5"
            // counts as well, since negate() folds the sign into the literal, and so does "x =
            // (5)", since primary() returns a parenthesized literal unwrapped.
            c->literalSide = isNumberLiteral(*c->a) || isNumberLiteral(*c->b);
            e = grown(std::move(c));
        }
    }
    // Looser than "+", so "2 + 3 & 4" adds first and then joins 5 with 4.
    ExprPtr concatExpr()
    {
        ExprPtr e = addExpr();
        while (peek().kind == Tok::Amp) {
            const int line = next().line;
            auto c = makeExpr(ExprKind::Concat, line);
            c->a = std::move(e);
            c->b = addExpr();
            e = grown(std::move(c));
        }
        return e;
    }
    ExprPtr addExpr()
    {
        ExprPtr e = modExpr();
        while (peek().kind == Tok::Plus || peek().kind == Tok::Minus) {
            const BinOp op = peek().kind == Tok::Plus ? BinOp::Add : BinOp::Sub;
            const int line = next().line;
            e = binary(op, std::move(e), modExpr(), line);
        }
        return e;
    }
    ExprPtr modExpr()
    {
        ExprPtr e = intDivExpr();
        while (isKw(Kw::Mod)) {
            const int line = next().line;
            e = binary(BinOp::Mod, std::move(e), intDivExpr(), line);
        }
        return e;
    }
    ExprPtr intDivExpr()
    {
        ExprPtr e = mulExpr();
        while (peek().kind == Tok::Backslash) {
            const int line = next().line;
            e = binary(BinOp::IntDiv, std::move(e), mulExpr(), line);
        }
        return e;
    }
    ExprPtr mulExpr()
    {
        ExprPtr e = powExpr();
        while (peek().kind == Tok::Star || peek().kind == Tok::Slash) {
            const BinOp op = peek().kind == Tok::Star ? BinOp::Mul : BinOp::Div;
            const int line = next().line;
            e = binary(op, std::move(e), powExpr(), line);
        }
        return e;
    }
    // A sign before a number is folded into the literal, so that -5 remains a literal for
    // compareExpr(). Other operands get a Neg node.
    ExprPtr negate(ExprPtr inner, int line)
    {
        if (isNumberLiteral(*inner)) {
            // The qualifier is needed because this method hides the free function of the same
            // name.
            inner->value = vbscript::negate(inner->value);
            return inner;
        }
        auto e = makeExpr(ExprKind::Neg, line);
        e->a = std::move(inner);
        return grown(std::move(e));
    }
    // Signs bind tighter than "^": -3 ^ 2 is 9, 2 ^ -1 is 0.5.
    ExprPtr signedExpr()
    {
        if (peek().kind == Tok::Minus) {
            Depth depth(*this);
            const int line = next().line;
            return negate(signedExpr(), line);
        }
        // A plus sign adds no node, so +x yields the same tree as x. The guard still counts it,
        // because a run of signs recurses.
        if (peek().kind == Tok::Plus) {
            Depth depth(*this);
            next();
            return signedExpr();
        }
        return postfix(nullptr);
    }
    // Powers group from the left as well: 2 ^ 3 ^ 2 is 8 ^ 2, which is 64.
    ExprPtr powExpr()
    {
        ExprPtr e = signedExpr();
        while (peek().kind == Tok::Caret) {
            const int line = next().line;
            e = binary(BinOp::Pow, std::move(e), signedExpr(), line);
        }
        return e;
    }

    // primary { .name | (args) }. When parenPos is given (statement start), it receives the
    // position of the last '(' group if the chain ends with one.
    ExprPtr postfix(size_t* parenPos)
    {
        Depth depth(*this);
        if (parenPos)
            m_chainStart = m_pos;
        ExprPtr e = primary();
        for (;;) {
            // The chain ends at m_stopAt during a second reading; 0 means no limit. The member's
            // lower-cased name is looked up once here and the result kept as a byte in the node.
            if (peek().kind == Tok::Dot && !(m_stopAt && m_pos >= m_stopAt) && !startsWithMember()) {
                const int line = next().line;
                auto m = makeExpr(ExprKind::Member, line);
                m->name = memberName();
                m->key = m->name.toLower();
                m->member = uint8_t(dictionaryMember(m->key));
                m->a = std::move(e);
                e = grown(std::move(m));
                // After a member the chain no longer ends in parentheses, so in "Foo(1).Bar x" the
                // group (1) is not mistaken for the start of an argument.
                if (parenPos)
                    *parenPos = 0;
                continue;
            }
            if (peek().kind == Tok::LParen && !(m_stopAt && m_pos >= m_stopAt)) {
                const size_t at = m_pos;
                next();
                std::vector<ExprPtr> args;
                if (!accept(Tok::RParen)) {
                    do {
                        // Gaps are allowed anywhere in the list, including its end: f(, 2) gives
                        // null and 2, and f(1, ) gives 1 and null. f() has no arguments at all but
                        // still sets hasArgs.
                        if (peek().kind == Tok::Comma || peek().kind == Tok::RParen)
                            args.push_back(nullptr);
                        else
                            args.push_back(expr());
                    } while (accept(Tok::Comma));
                    expect(Tok::RParen, 1006);
                }
                if (parenPos)
                    *parenPos = at;
                // The first group belongs to the name or member itself; a further one applies to
                // the result. So a(1)(2) is an Index node with argument 2 over an Apply of a with
                // argument 1.
                if ((e->kind == ExprKind::Name || e->kind == ExprKind::Member || e->kind == ExprKind::WithMember)
                    && !e->hasArgs) {
                    if (e->kind == ExprKind::Name)
                        e->kind = ExprKind::Apply;
                    e->hasArgs = true;
                    e->args = std::move(args);
                    e = grown(std::move(e));
                } else {
                    auto ix = makeExpr(ExprKind::Index, e->line);
                    ix->a = std::move(e);
                    ix->hasArgs = true;
                    ix->args = std::move(args);
                    e = grown(std::move(ix));
                }
                continue;
            }
            return e;
        }
    }

    // A dot after a blank on the same line begins a With member: "ok .p = 1, x" passes .p = 1.
    bool startsWithMember() const
    {
        // The dot must be on the line of the token before it. One that follows on a later line,
        // with no Newline token between, still continues the chain even with a blank in front.
        return m_pos > 0 && peek().spaceBefore && peek().line == m_t[m_pos - 1].line;
    }

    ExprPtr primary()
    {
        const Token& t = peek();
        const int line = t.line;
        switch (t.kind) {
        case Tok::Literal: {
            auto e = makeExpr(ExprKind::Literal, line);
            e->value = next().value;
            return e;
        }
        case Tok::LParen: {
            next();
            ExprPtr e = expr();
            expect(Tok::RParen, 1006);
            // Parentheses around a bare name are dropped when an argument list follows, so that
            // postfix() can attach the arguments to the name. In (((f)))(x) the innermost pair
            // made a Paren node and the middle one passed it on, so it is removed here.
            if (peek().kind == Tok::LParen) {
                // (f)(x) and (((f)))(x) call f with x.
                while (e->kind == ExprKind::Paren && e->a->kind == ExprKind::Name)
                    e = std::move(e->a);
                if (e->kind == ExprKind::Name)
                    return e;
            }
            // The wrapper also keeps postfix() from adding arguments to the inner node. Literals
            // and operator results come back unwrapped, as they are values already.
            if (e->kind == ExprKind::Name || e->kind == ExprKind::Member || e->kind == ExprKind::Apply) {
                // (x) is a value: wrapped so that it is not taken for a variable.
                auto n = makeExpr(ExprKind::Paren, line);
                n->a = std::move(e);
                return grown(std::move(n));
            }
            return e;
        }
        case Tok::Dot: {
            next();
            auto e = makeExpr(ExprKind::WithMember, line);
            e->name = memberName();
            e->key = e->name.toLower();
            e->member = uint8_t(dictionaryMember(e->key));
            return e;
        }
        case Tok::Ident:
            break;
        default:
            fail(1023);
        }
        switch (t.kw) {
        case Kw::True:
        case Kw::False: {
            auto e = makeExpr(ExprKind::Literal, line);
            e->value = Variant::boolean(next().kw == Kw::True);
            return e;
        }
        // The untouched value of a new node serves as Empty.
        case Kw::Empty: {
            next();
            return makeExpr(ExprKind::Literal, line);
        }
        case Kw::Null: {
            next();
            auto e = makeExpr(ExprKind::Literal, line);
            e->value = Variant::null();
            return e;
        }
        case Kw::Nothing: {
            next();
            auto e = makeExpr(ExprKind::Literal, line);
            e->value = Variant::nothing();
            return e;
        }
        case Kw::Me:
            next();
            return makeExpr(ExprKind::Me, line);
        // Only a class name may follow; it is stored by name and key and not looked up here, so
        // the class may be defined later in the script.
        case Kw::New: {
            next();
            auto e = makeExpr(ExprKind::New, line);
            e->name = identifier();
            e->key = e->name.toLower();
            return e;
        }
        default:
            // Tested here so that a reserved word in an expression raises 1023; nameExpr() would
            // raise 1010 for it.
            if (isReservedWord(t.kw))
                fail(1023);
            return nameExpr();
        }
    }

    std::vector<Token> m_t;
    size_t m_pos = 0;
    // Token index where the current statement's chain began, used by postfixUpTo() to read it
    // again.
    size_t m_chainStart = 0;
    // Token index at which postfix() must end a chain, or 0 for no limit; nonzero only while
    // postfixUpTo() runs.
    size_t m_stopAt = 0;
    int m_depth = 0;
    bool m_inProc = false;
    bool m_inLoop = false;
    std::unique_ptr<Unit> m_unit;
};

} // namespace

// The result belongs to the caller. A ScriptError raised on the way is not caught here, so there
// is either a complete tree or an exception, not a partial unit.
std::unique_ptr<Unit> parse(const QString& source, ParseMode mode)
{
    Parser p(tokenize(source));
    return mode == ParseMode::Program ? p.program() : p.expression();
}

} // namespace korva::vbscript
