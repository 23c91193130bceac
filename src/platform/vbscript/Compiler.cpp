/*
 * Rewrites a parsed Unit in place so that the machine no longer has to look up most names: each
 * becomes a local or global slot, a field, a call, a literal or an undefined marker. A first pass
 * enters classes, procedures and script-level variables in Symbols, so that code may use what is
 * written further down. A second pass walks statements and expressions and also marks the simple
 * forms that the machine can run by a shorter path. The current procedure, class and open With
 * blocks are members, set before the walk enters each part.
 */
#include "platform/vbscript/Compiler.h"

#include "platform/vbscript/Builtins.h"
#include "platform/vbscript/DictionaryObject.h"
#include "platform/vbscript/ErrorText.h"

#include <iterator>

namespace korva::vbscript {

namespace {

// Works through one Unit once. Symbols receives raw pointers to the unit's classes and procedures,
// so the Unit must live as long as those entries are used.
class Compiler {
public:
    Compiler(Unit& unit, Symbols& symbols, ProcDef* context)
        : m_unit(unit), m_sym(symbols), m_context(context)
    {
    }

    void run()
    {
        // The tables must be filled first, since resolveName decides by them what a name is.
        declare();
        m_proc = m_context;
        m_class = m_context ? m_context->owner : nullptr;
        // With a context, the body is resolved against that procedure's locals and its class. The
        // flag is cleared again before the unit's own procedures, which get their locals in the
        // usual way.
        m_dynamic = m_context != nullptr;
        // The body goes before the procedures: a variable first assigned in a nested block gets
        // its global slot here, and a procedure that uses the name then finds it.
        block(m_unit.body);
        m_dynamic = false;
        for (auto& p : m_unit.procs)
            procedure(*p);
        for (auto& c : m_unit.classes) {
            // Must be set before the bounds and procedures are walked, because member names are
            // looked up through it.
            m_class = c.get();
            for (auto& f : c->fields)
                for (auto& b : f.bounds)
                    expr(b);
            for (auto& p : c->procs)
                procedure(*p);
            m_class = nullptr;
        }
    }

private:
    [[noreturn]] void fail(int number, int line, const QString& name = QString()) const
    {
        // Errors leave by exception and the walk stops at the first one; callers need no path for
        // a return.
        ScriptError e;
        e.number = number;
        e.description = errorText(number);
        if (!name.isEmpty())
            e.description += QStringLiteral(": '%1'").arg(name);
        e.line = line;
        throw e;
    }

    // First pass: everything the code may call or read before its definition.
    void declare()
    {
        for (auto& c : m_unit.classes) {
            ClassDef& cls = *c;
            for (size_t i = 0; i < cls.fields.size(); ++i) {
                const QString key = cls.fields[i].name.toLower();
                if (cls.members.contains(key))
                    fail(1041, 0, cls.fields[i].name);
                ClassMember m;
                // The position in fields becomes the slot that resolveMember gives to the field,
                // so the order of the fields must not change afterwards.
                m.field = int(i);
                m.isPublic = cls.fields[i].isPublic;
                cls.members.insert(key, m);
            }
            for (auto& p : cls.procs) {
                // Creates the entry or finds the one of an earlier accessor, so Property Get, Let
                // and Set of one name share a member. An index of 0 or more means that a field
                // already has the name.
                ClassMember& m = cls.members[p->key];
                if (m.field >= 0)
                    fail(1041, p->line, p->name);
                // Subs, functions and Property Get all use the get pointer, so two of them with
                // one name clash, while a Get and a Let do not.
                ProcDef** slot = p->kind == ProcKind::PropertyLet ? &m.let
                    : p->kind == ProcKind::PropertySet            ? &m.set
                                                                  : &m.get;
                if (*slot)
                    fail(1041, p->line, p->name);
                *slot = p.get();
                m.isPublic = p->isPublic;
                if (p->isDefault) {
                    // Several accessors may be marked as default if they share one name; a second
                    // name is refused.
                    if (!cls.defaultMember.isEmpty() && cls.defaultMember != p->key)
                        fail(1052, p->line);
                    cls.defaultMember = p->key;
                }
                // These two stay ordinary members and are recorded a second time as initialize or
                // terminate; they may take no parameters.
                if (p->key == QLatin1String("class_initialize") || p->key == QLatin1String("class_terminate")) {
                    if (!p->params.empty())
                        fail(1053, p->line);
                    (p->key == QLatin1String("class_initialize") ? cls.initialize : cls.terminate) = p.get();
                }
            }
            m_sym.classes.insert(cls.key, &cls);
        }
        // An entry under the same key is replaced, so the later definition wins.
        for (auto& p : m_unit.procs)
            m_sym.procs.insert(p->key, p.get());
        // Text compiled inside a procedure declares no globals up front; resolveName adds slots
        // for its new names as it meets them.
        if (m_context)
            return;
        hoistConstants(m_unit.body);
        declareGlobals(m_unit.body, true);
    }

    // A Const of a literal has its value before any statement runs, wherever it is written: a
    // constant declared in a branch never taken, or further down, still reads its value.
    static void hoistConstants(Block& body)
    {
        Block hoisted;
        // Collected first and inserted in one go, so the constants keep their order in the text.
        takeConstants(body, hoisted);
        body.insert(body.begin(), std::make_move_iterator(hoisted.begin()), std::make_move_iterator(hoisted.end()));
    }

    static void takeConstants(Block& b, Block& into)
    {
        for (auto it = b.begin(); it != b.end();) {
            Stmt& s = **it;
            // An op of 1 on the target marks a Const. One whose value is not a plain literal stays
            // in place, since its value is only worked out there.
            if (s.kind == StmtKind::Assign && s.target && s.target->op == 1 && s.target->kind == ExprKind::Name
                && isLiteralValue(*s.value)) {
                into.push_back(std::move(*it));
                // erase returns the next statement, so the iterator is not advanced after a move.
                it = b.erase(it);
                continue;
            }
            takeConstants(s.body, into);
            takeConstants(s.elseBody, into);
            for (auto& e : s.elseIfs)
                takeConstants(e.body, into);
            for (auto& c : s.cases)
                takeConstants(c.body, into);
            ++it;
        }
    }

    static bool isLiteralValue(const Expr& e)
    {
        if (e.kind == ExprKind::Literal)
            return true;
        // Signs and brackets may be nested around the literal: -(5) still counts.
        return (e.kind == ExprKind::Neg || e.kind == ExprKind::Paren) && e.a && isLiteralValue(*e.a);
    }

    // Dim, ReDim and Const anywhere at global level declare for the whole script; a plain
    // assignment at the outermost level does too without Option Explicit.
    void declareGlobals(Block& b, bool outermost)
    {
        for (auto& s : b) {
            if (s->kind == StmtKind::Dim || s->kind == StmtKind::ReDim) {
                for (auto& d : s->dims)
                    globalSlot(d.target->key);
            } else if (s->kind == StmtKind::Assign && s->target && s->target->kind == ExprKind::Name) {
                if (s->target->op == 1) {
                    globalSlot(s->target->key);
                    // Recorded so that target() can refuse a later assignment to the name.
                    m_sym.constants.insert(s->target->key);
                } else if (outermost && !m_unit.optionExplicit && !m_sym.procs.contains(s->target->key)) {
                    // A procedure's name gets no slot: resolveName looks at globals before
                    // procedures, so the slot would hide the procedure.
                    globalSlot(s->target->key);
                }
            }
            declareGlobals(s->body, false);
            declareGlobals(s->elseBody, false);
            for (auto& e : s->elseIfs)
                declareGlobals(e.body, false);
            for (auto& c : s->cases)
                declareGlobals(c.body, false);
        }
    }

    int globalSlot(const QString& key)
    {
        // A name declared twice at script level reuses its slot.
        const auto it = m_sym.globalSlots.constFind(key);
        return it != m_sym.globalSlots.cend() ? *it : m_sym.addGlobal(key);
    }

    void procedure(ProcDef& p)
    {
        m_proc = &p;
        p.locals.clear();
        m_localConsts.clear();
        // Parameters follow from 1 and other locals after them. For Function f(a, b), f is 0, a is
        // 1, b is 2 and the first Dim gets 3.
        int slot = 1; // 0 holds the return value
        if (p.kind == ProcKind::Function || p.kind == ProcKind::PropertyGet)
            p.locals.insert(p.key, 0);
        for (const Param& param : p.params) {
            const QString key = param.name.toLower();
            // Only a clash with another parameter fails; slot 0 belongs to the function's own
            // name.
            if (p.locals.contains(key) && p.locals.value(key) != 0)
                fail(1041, p.line, param.name);
            p.locals.insert(key, slot++);
        }
        // Set before the body is walked, because addLocal, With blocks and undeclared names all
        // take their slots from this counter. Its final value is known only after block().
        p.localCount = slot;
        // Dim and Const anywhere in the body declare for the whole procedure.
        hoistConstants(p.body);
        // Declared before the body is resolved, so a use above its Dim already finds the local and
        // not a global or member of that name.
        declareLocals(p.body);
        block(p.body);
        m_proc = nullptr;
    }

    void declareLocals(Block& b)
    {
        for (auto& s : b) {
            if (s->kind == StmtKind::Dim) {
                for (auto& d : s->dims)
                    addLocal(d.target->key, d.target->name, s->line);
            } else if (s->kind == StmtKind::Assign && s->target && s->target->op == 1 && s->target->kind == ExprKind::Name) {
                addLocal(s->target->key, s->target->name, s->line);
                m_localConsts.insert(s->target->key);
            } else if (s->kind == StmtKind::ReDim) {
                // ReDim declares, unless the name is already a local, a field or a global.
                for (auto& d : s->dims) {
                    const QString& key = d.target->key;
                    if (!m_proc->locals.contains(key) && !(m_class && m_class->members.contains(key))
                        && !m_sym.globalSlots.contains(key))
                        addLocal(key, d.target->name, s->line);
                }
            }
            declareLocals(s->body);
            declareLocals(s->elseBody);
            for (auto& e : s->elseIfs)
                declareLocals(e.body);
            for (auto& c : s->cases)
                declareLocals(c.body);
        }
    }

    void addLocal(const QString& key, const QString& name, int line)
    {
        if (m_proc->locals.contains(key)) {
            // A second declaration of a parameter or local fails; slot 0, the return value, is
            // exempt.
            if (m_proc->locals.value(key) != 0)
                fail(1041, line, name);
        }
        m_proc->locals.insert(key, m_proc->localCount++);
    }

    // ---- statements
    void block(Block& b)
    {
        for (auto& s : b)
            statement(*s);
    }

    void statement(Stmt& s)
    {
        switch (s.kind) {
        case StmtKind::Assign:
            if (s.target)
                target(s.target, s.line, s.target->op == 1);
            expr(s.value);
            // Both flags test resolved kinds, so they can only be set after target() and expr()
            // have rewritten the nodes.
            s.plainTarget = s.target && !s.flag && isVariable(*s.target);
            s.plainValue = s.value && plainOperand(*s.value);
            if (s.plainTarget)
                appendInPlace(s);
            break;
        case StmtKind::Call:
            callTarget(s.target);
            break;
        case StmtKind::Dim:
        case StmtKind::ReDim:
            for (auto& d : s.dims) {
                // The names got their slots in the declaring pass or get them here; the bounds are
                // ordinary expressions.
                target(d.target, s.line, false);
                for (auto& b : d.bounds)
                    expr(b);
            }
            break;
        case StmtKind::Erase:
            target(s.target, s.line, false);
            break;
        case StmtKind::If:
            expr(s.value);
            block(s.body);
            for (auto& e : s.elseIfs) {
                expr(e.cond);
                block(e.body);
            }
            block(s.elseBody);
            break;
        case StmtKind::Select:
            expr(s.value);
            for (auto& c : s.cases) {
                for (auto& t : c.tests) {
                    expr(t.a);
                    if (t.b)
                        expr(t.b);
                }
                block(c.body);
            }
            break;
        case StmtKind::For:
            target(s.target, s.line, false);
            expr(s.from);
            expr(s.to);
            if (s.step)
                expr(s.step);
            block(s.body);
            break;
        case StmtKind::ForEach:
            target(s.target, s.line, false);
            expr(s.value);
            block(s.body);
            break;
        case StmtKind::Do:
            if (s.value)
                expr(s.value);
            block(s.body);
            break;
        case StmtKind::With: {
            // Resolved before the new holder is pushed, so a ".name" in this expression still
            // belongs to the enclosing With.
            expr(s.value);
            // The With object lives in a hidden slot that ".name" reads.
            auto holder = std::make_unique<Expr>();
            holder->line = s.line;
            if (m_proc && !m_dynamic) {
                holder->kind = ExprKind::Local;
                // Each With takes a slot of its own, so an inner block does not overwrite the
                // object of an outer one.
                holder->slot = m_proc->localCount++;
            } else {
                holder->kind = ExprKind::Global;
                holder->slot = m_sym.addGlobal(QString());
            }
            s.target = std::move(holder);
            // The statement owns the holder; the stack only borrows it while the body is walked,
            // with the innermost With last.
            m_with.push_back(s.target.get());
            block(s.body);
            m_with.pop_back();
            break;
        }
        case StmtKind::Exit:
        case StmtKind::OnError:
        case StmtKind::Append:
            break;
        }
    }

    // "x = x & a & b": the chain leans left, so x is the leftmost leaf; what follows it becomes
    // the statement's pieces, appended to x in order.
    static void appendInPlace(Stmt& s)
    {
        // For x = x & a & b the tree is ((x & a) & b). The chain holds the outer node, then the
        // inner one, whose left side is x.
        std::vector<Expr*> chain;
        for (Expr* e = s.value.get(); e->kind == ExprKind::Concat; e = e->a.get())
            chain.push_back(e);
        // Anything but the target itself at the far left, as in x = a & x, leaves the statement an
        // ordinary assignment.
        if (chain.empty() || !sameVariable(*s.target, *chain.back()->a))
            return;
        s.kind = StmtKind::Append;
        // Walked backwards, from the innermost node out, so the pieces come in the order a, b.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            s.pieces.push_back(std::move((*it)->b));
        s.value.reset();
    }

    static bool isVariable(const Expr& e) { return e.kind == ExprKind::Local || e.kind == ExprKind::Global; }
    static ArgForm argForm(const Expr& a)
    {
        const auto storage = [](const Expr& e) { return isVariable(e) || e.kind == ExprKind::Field; };
        if (storage(a))
            return ArgForm::Variable;
        // Only an element of a stored variable counts: a(1) is an Element, while a(1)(2), whose
        // base is itself an Index, is a Value. So are sums, calls and a bracketed (x).
        if (a.kind == ExprKind::Index && storage(*a.a))
            return ArgForm::Element;
        return ArgForm::Value;
    }
    // The kind must match too, since local slot 3 and global slot 3 are different variables.
    static bool sameVariable(const Expr& a, const Expr& b) { return a.kind == b.kind && a.slot == b.slot; }

    void callTarget(ExprPtr& e)
    {
        if (e->kind == ExprKind::Name)
            e->kind = ExprKind::Apply; // "Foo" alone as a statement calls Foo
        if (e->kind == ExprKind::Apply)
            resolveApply(e); // a statement such as Randomize may stand here
        else
            expr(e);
    }

    // A statement written like a call, read as a value: Type mismatch when it runs.
    static void refuseStatementValue(Expr& e)
    {
        if (e.kind == ExprKind::CallBuiltin && givesNoValue(e.builtin))
            e.kind = ExprKind::UndefinedCall;
    }

    // An assignment or loop target.
    void target(ExprPtr& e, int line, bool declaringConst)
    {
        // Elements and members are resolved like any expression; the constant check concerns plain
        // names only.
        if (e->kind != ExprKind::Name) {
            expr(e);
            return;
        }
        const QString& key = e->key;
        // Asked before resolveName, which replaces the kind Name. A Const passes its own
        // declaration through declaringConst.
        if (!declaringConst && (isConstant(key)))
            fail(501, line, e->name);
        resolveName(e, true);
        // What remains after the lookup must be something that can be stored to, so a procedure,
        // built-in or predefined constant is refused.
        if (e->kind == ExprKind::CallProc || e->kind == ExprKind::CallBuiltin || e->kind == ExprKind::Literal)
            fail(501, line, e->name);
    }

    // Follows the lookup order of resolveName, so a local variable or class member that hides a
    // global Const can be assigned.
    bool isConstant(const QString& key) const
    {
        if (m_proc && m_proc->locals.contains(key))
            return m_localConsts.contains(key);
        if (m_class && m_class->members.contains(key))
            return false;
        return m_sym.constants.contains(key);
    }

    // ---- expressions
    void expr(ExprPtr& e)
    {
        // An argument left out of a call is a null pointer, so null is allowed here.
        if (!e)
            return;
        switch (e->kind) {
        case ExprKind::Name:
            resolveName(e, false);
            refuseStatementValue(*e);
            return;
        case ExprKind::Apply:
            resolveApply(e);
            refuseStatementValue(*e);
            return;
        case ExprKind::WithMember: {
            if (m_with.empty())
                fail(505, e->line);
            // The With statement keeps its own holder, so each ".name" gets a fresh node that
            // reads the same slot.
            auto holder = std::make_unique<Expr>();
            holder->kind = m_with.back()->kind;
            holder->slot = m_with.back()->slot;
            holder->line = e->line;
            e->kind = ExprKind::Member;
            e->a = std::move(holder);
            for (auto& a : e->args)
                expr(a);
            keepDirectMember(*e);
            return;
        }
        case ExprKind::New:
            // Classes may be defined by a later text; the machine finds them by name.
            return;
        case ExprKind::Me:
            // Outside a class Me is the script itself.
            return;
        default:
            break;
        }
        expr(e->a);
        expr(e->b);
        for (auto& a : e->args)
            expr(a);
        // The children were resolved above, so their flags are ready. In a + b * 2 the product is
        // marked first, and the sum then accepts it as an operand.
        if (e->kind == ExprKind::Binary)
            e->wholeTree = wholeOperator(BinOp(e->op)) && wholeOperand(*e->a) && wholeOperand(*e->b);
        if (e->kind == ExprKind::Binary || e->kind == ExprKind::Compare)
            e->plainSides = plainOperand(*e->a) && plainOperand(*e->b);
        if (e->kind == ExprKind::Member)
            keepDirectMember(*e);
    }

    // A Dictionary member that the machine may call directly keeps its code: one or two
    // arguments that it reads in place. The item of Add must be a variable or literal, so that
    // nothing is evaluated after the key is read. Any other call goes by the member's name.
    static void keepDirectMember(Expr& e)
    {
        const auto member = DictionaryMember(e.member);
        bool direct = false;
        // Add keeps its code for a plain item, as in d.Add k, x; with d.Add k, f(x) it is cleared
        // and the call goes by name.
        if (e.args.size() == 2)
            direct = member == DictionaryMember::Add && e.args[0] && e.args[1] && plainOperand(*e.args[1]);
        else if (e.args.size() == 1)
            direct = e.args[0]
                && (member == DictionaryMember::Exists || member == DictionaryMember::Remove
                    || member == DictionaryMember::Item);
        if (!direct)
            e.member = uint8_t(DictionaryMember::None);
    }

    // What Machine::wholeValue can compute: reading it has no effect, so the machine may give
    // up half-way and evaluate it again in full.
    static bool wholeOperator(BinOp op)
    {
        // These give whole results for whole operands; division with a fractional result is not
        // among them.
        return op == BinOp::Add || op == BinOp::Sub || op == BinOp::Mul || op == BinOp::IntDiv || op == BinOp::Mod;
    }
    static bool wholeOperand(const Expr& e)
    {
        return plainOperand(e) || e.wholeTree;
    }
    // A variable or literal: the machine reads it in place (Machine::peek).
    static bool plainOperand(const Expr& e)
    {
        // This rests on the order of ExprKind: a kind placed before Global would count as readable
        // in place.
        return e.kind <= ExprKind::Global;
    }

    // The first match wins: locals, class members, globals, procedures, built-ins, then predefined
    // constants. A local called left therefore hides the built-in, and a function's own name is
    // its return value inside it.
    void resolveName(ExprPtr& e, bool forWrite)
    {
        const QString key = e->key;
        if (m_proc) {
            const auto it = m_proc->locals.constFind(key);
            if (it != m_proc->locals.cend()) {
                e->kind = ExprKind::Local;
                e->slot = *it;
                return;
            }
        }
        if (m_class && resolveMember(e))
            return;
        const auto g = m_sym.globalSlots.constFind(key);
        if (g != m_sym.globalSlots.cend()) {
            e->kind = ExprKind::Global;
            e->slot = *g;
            return;
        }
        if (ProcDef* p = m_sym.procs.value(key)) {
            e->kind = ExprKind::CallProc;
            e->proc = p;
            markValueArgs(*e);
            return;
        }
        const int b = findBuiltin(key);
        if (b >= 0) {
            e->kind = ExprKind::CallBuiltin;
            e->builtin = b;
            return;
        }
        Variant constant;
        if (findConstant(key, constant)) {
            e->kind = ExprKind::Literal;
            e->value = constant;
            return;
        }
        // With Option Explicit an unknown name is marked in the tree and does not stop the
        // compile. Assigning one in dynamic text is let through and makes a global.
        if (m_unit.optionExplicit && !(forWrite && m_dynamic)) {
            e->kind = ExprKind::Undefined;
            return;
        }
        if (!forWrite && m_applying) {
            // name(args) of nothing known yet: perhaps a procedure that Execute defines later.
            e->kind = ExprKind::Undefined;
            return;
        }
        if (m_proc && !m_dynamic) {
            e->kind = ExprKind::Local;
            e->slot = m_proc->localCount++;
            // Entered at once, so every later use of the undeclared name in this procedure shares
            // the slot.
            m_proc->locals.insert(key, e->slot);
            return;
        }
        e->kind = ExprKind::Global;
        e->slot = m_sym.addGlobal(key);
    }

    // A name of the class being compiled: fields by slot, other members through Me.
    bool resolveMember(ExprPtr& e)
    {
        const auto it = m_class->members.constFind(e->key);
        if (it == m_class->members.cend())
            return false;
        if (it->field >= 0) {
            e->kind = ExprKind::Field;
            e->slot = it->field;
            return true;
        }
        // A method or property is reached as Me.name, so the node turns into a member access with
        // a new Me below it.
        auto me = std::make_unique<Expr>();
        me->kind = ExprKind::Me;
        me->line = e->line;
        e->kind = ExprKind::Member;
        e->a = std::move(me);
        return true;
    }

    // A call of a procedure whose arguments all go as values, as many as it has parameters:
    // the machine passes them without looking at their forms.
    static void markValueArgs(Expr& call)
    {
        // resolveApply also passes built-in calls and member accesses here; they have no ProcDef
        // and are left alone.
        if (call.kind != ExprKind::CallProc)
            return;
        const std::vector<Param>& params = call.proc->params;
        bool values = call.args.size() == params.size();
        for (size_t i = 0; values && i < params.size(); ++i) {
            const Expr* a = call.args[i].get();
            // For Sub s(ByVal a, ByRef b), s x, y + 1 qualifies but s x, y does not, since b may
            // need y itself. An omitted argument also rules the call out.
            values = a && (a->argForm == ArgForm::Value || !params[i].byRef);
        }
        call.valueArgs = values;
    }

    void resolveApply(ExprPtr& e)
    {
        // Arguments are resolved before m_applying is set, so an unknown name among them is
        // treated as a variable. argForm needs their final kinds.
        for (auto& a : e->args) {
            expr(a);
            if (a)
                a->argForm = argForm(*a);
        }
        const QString key = e->key;
        // Taken out while the node is rewritten; each path below puts them on the node that ends
        // up making the call.
        auto args = std::move(e->args);
        if (m_proc && key == m_proc->key && (!args.empty() || e->hasArgs)) {
            // Inside Function f, f(...) and f() call f again; f alone is its return value.
            if (m_proc->owner) {
                auto me = std::make_unique<Expr>();
                me->kind = ExprKind::Me;
                me->line = e->line;
                e->kind = ExprKind::Member;
                e->a = std::move(me);
            } else {
                // A procedure outside a class is linked directly, with no lookup by name; a method
                // goes through Me instead.
                e->kind = ExprKind::CallProc;
                e->proc = m_proc;
            }
            e->args = std::move(args);
            e->hasArgs = true;
            markValueArgs(*e);
            return;
        }
        e->kind = ExprKind::Name;
        // Tells resolveName not to make a variable of an unknown name, and must be off again
        // before the next ordinary name.
        m_applying = true;
        resolveName(e, false);
        m_applying = false;
        switch (e->kind) {
        case ExprKind::CallProc:
        case ExprKind::CallBuiltin:
        case ExprKind::Member:
            e->args = std::move(args);
            e->hasArgs = true;
            markValueArgs(*e);
            return;
        case ExprKind::Undefined:
            e->kind = ExprKind::UndefinedCall;
            e->args = std::move(args);
            return;
        case ExprKind::Literal:
            // A constant cannot be called or indexed, but empty brackets after it are accepted.
            if (!args.empty())
                fail(13, e->line, e->name);
            return;
        default:
            break;
        }
        if (args.empty() && !e->hasArgs)
            return;
        // A variable with arguments: an array element or the object's default member.
        auto base = std::make_unique<Expr>();
        // The node itself becomes the Index, so the parent's pointer stays valid, and the resolved
        // variable moves into a new child. For a(1), the child holds the slot of a and args holds
        // the 1.
        base->kind = e->kind;
        base->slot = e->slot;
        base->line = e->line;
        base->name = e->name;
        base->key = key;
        e->kind = ExprKind::Index;
        e->a = std::move(base);
        e->args = std::move(args);
        e->hasArgs = true;
    }

    Unit& m_unit;
    Symbols& m_sym;
    ProcDef* m_context;
    // Null while script-level code is walked; new names then become globals.
    ProcDef* m_proc = nullptr;
    ClassDef* m_class = nullptr;
    bool m_dynamic = false; // Execute/Eval inside a procedure: new names become globals
    bool m_applying = false; // resolving the name of name(args)
    // Keys of the constants of the procedure being compiled, emptied at the start of each one.
    QSet<QString> m_localConsts;
    std::vector<Expr*> m_with;
};

} // namespace

// Throws ScriptError on the first error. The context is the procedure whose names the text may
// use, or null for script-level text.
void compile(Unit& unit, Symbols& symbols, ProcDef* context)
{
    Compiler(unit, symbols, context).run();
}

} // namespace korva::vbscript
