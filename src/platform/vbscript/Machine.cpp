#include "platform/vbscript/Machine.h"

#include "platform/vbscript/Builtins.h"
#include "platform/vbscript/Compiler.h"
#include "platform/vbscript/DictionaryObject.h"
#include "platform/vbscript/ErrObject.h"
#include "platform/vbscript/ErrorText.h"
#include "platform/vbscript/Operators.h"
#include "platform/vbscript/Parser.h"
#include "platform/vbscript/RegExpObject.h"

#include <QDateTime>
#include <QScopeGuard>

#include <cmath>
#include <cstring>
#include <typeinfo>

namespace korva::vbscript {

namespace {

constexpr int32_t missingArgCode = int32_t(0x80020004u); // an argument left out: f(a, , c)
constexpr size_t inlineArgs = 6;

// Makes a frame the machine's current one; the caller's comes back when the call ends, by
// return or by throw.
struct FrameGuard {
    FrameGuard(Frame*& current, Frame* next) : current(current), saved(current) { current = next; }
    ~FrameGuard() { current = saved; }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
    Frame*& current;
    Frame* saved;
};

// The locals of one call: small frames live on the C++ stack. The slots are built in order
// (the return value, the arguments, the rest Empty), each argument straight from its value,
// and only the built ones are torn down.
struct LocalSlots {
    static constexpr int inlineCount = 8;
    Q_ALWAYS_INLINE explicit LocalSlots(int n)
        : data(n > inlineCount ? static_cast<Variant*>(::operator new(sizeof(Variant) * size_t(n)))
                               : reinterpret_cast<Variant*>(raw))
    {
    }
    Q_ALWAYS_INLINE ~LocalSlots()
    {
        for (Variant *v = data, *end = data + built; v != end; ++v)
            v->~Variant();
        if (data != reinterpret_cast<Variant*>(raw))
            ::operator delete(data);
    }
    LocalSlots(const LocalSlots&) = delete;
    LocalSlots& operator=(const LocalSlots&) = delete;
    // The next slot's storage: construct into it, then call built++.
    Variant* next() { return data + built; }
    void fill(int n)
    {
        while (built < n) {
            new (next()) Variant();
            ++built;
        }
    }
    alignas(Variant) unsigned char raw[inlineCount * sizeof(Variant)];
    Variant* data;
    int built = 0;
};

// Holds an object through a call: Me through its methods, the object a member is called on.
struct SelfHold {
    explicit SelfHold(Object* self) : self(self)
    {
        if (self)
            self->retain();
    }
    ~SelfHold()
    {
        if (self)
            self->release();
    }
    SelfHold(const SelfHold&) = delete;
    SelfHold& operator=(const SelfHold&) = delete;
    Object* self;
};

// An Integer or a Long: the two codes are neighbours, so one comparison tells.
bool isInt(const Variant& v)
{
    static_assert(unsigned(VarType::Long) == unsigned(VarType::Integer) + 1);
    return unsigned(v.type()) - unsigned(VarType::Integer) < 2u;
}

// Both Integers or Longs: either code less Integer's is 0 or 1, so their bits together are.
bool bothInt(const Variant& a, const Variant& b)
{
    const unsigned x = unsigned(a.type()) - unsigned(VarType::Integer);
    const unsigned y = unsigned(b.type()) - unsigned(VarType::Integer);
    return (x | y) < 2u;
}

// A variable whose storage slotOf finds without evaluating anything.
bool isVariable(const Expr& e)
{
    return e.kind == ExprKind::Local || e.kind == ExprKind::Global || e.kind == ExprKind::Field;
}

bool truth(const Variant& v)
{
    if (v.type() == VarType::Boolean)
        return v.rawBool();
    return !v.isNull() && v.toBool();
}

Q_ALWAYS_INLINE bool compareInts(CmpOp op, int32_t x, int32_t y)
{
    switch (op) {
    case CmpOp::Eq: return x == y;
    case CmpOp::Ne: return x != y;
    case CmpOp::Lt: return x < y;
    case CmpOp::Gt: return x > y;
    case CmpOp::Le: return x <= y;
    case CmpOp::Ge: return x >= y;
    }
    return false;
}

} // namespace

bool isMissing(const Args& a, size_t i)
{
    return i >= a.size() || (a[i].type() == VarType::Error && a[i].rawInt() == missingArgCode);
}

// Arguments evaluated into a small inline buffer; only long lists use the heap. Each inline
// slot is built straight from its value, and only the built ones are torn down.
struct Machine::ArgList {
    ArgList() = default;
    ArgList(const ArgList&) = delete;
    ArgList& operator=(const ArgList&) = delete;
    ~ArgList()
    {
        if (!big)
            for (size_t i = 0; i < size; ++i)
                data[i].~Variant();
    }
    Args span() { return Args(data, size); }

    alignas(Variant) unsigned char raw[inlineArgs * sizeof(Variant)];
    std::unique_ptr<Variant[]> big; // only for long lists: a null pointer costs nothing to drop
    Variant* data = nullptr;
    size_t size = 0;
};

// An operand: a variable or literal read in place, anything else evaluated straight into a
// value of its own.
class Machine::Operand {
public:
    Q_ALWAYS_INLINE Operand(Machine& m, const Expr& e) : m_in(m.peek(e)), m_own(m_in ? Variant() : m.evalValue(e)) {}
    Operand(const Operand&) = delete;
    Operand& operator=(const Operand&) = delete;
    const Variant& get() const { return m_in ? *m_in : m_own; }

private:
    const Variant* m_in;
    const Variant m_own;
};

Machine::Machine() : m_alive(std::make_shared<bool>(true))
{
    m_err = new ErrObject;
    m_errObj = m_err;
    m_errObj->retain();
}

Machine::~Machine()
{
    // Objects still held run Class_Terminate while the machine is whole.
    for (auto& v : m_sym.values)
        v = Variant();
    *m_alive = false;
    m_errObj->release();
}

void Machine::raise(int number, const QString& description)
{
    ScriptError e;
    e.number = number;
    e.description = description.isEmpty() ? errorText(number) : description;
    e.line = m_line;
    throw e;
}

Unit& Machine::keep(std::unique_ptr<Unit> unit)
{
    m_units.push_back(std::move(unit));
    return *m_units.back();
}

// A run from the host starts at global level with a fresh step count. The host may start one
// from inside another (a MsgBox handler running a script): the outer run's state comes back.
struct Machine::RunScope {
    explicit RunScope(Machine& m)
        : m(m), frame(m.m_frame), steps(m.m_steps), line(m.m_line), resume(m.m_global.resumeNext),
          global(m.m_frame == &m.m_global)
    {
        m.m_steps = 0;
        m.m_line = 0;
        if (global) {
            m.m_global.resumeNext = false;
        } else {
            inner.depth = frame->depth; // the depth limit counts the outer run's calls too
            m.m_frame = &inner;
        }
    }
    ~RunScope()
    {
        m.m_frame = frame;
        m.m_steps = steps;
        m.m_line = line;
        m.m_global.resumeNext = resume;
    }
    Machine& m;
    Frame* frame;
    qint64 steps;
    int line;
    bool resume;
    bool global;
    Frame inner;
};

void Machine::run(const QString& source)
{
    RunScope scope(*this);
    Unit& unit = keep(parse(source));
    compile(unit, m_sym, nullptr);
    try {
        execBlock(unit.body);
    } catch (ScriptError& e) {
        if (e.line == 0)
            e.line = m_line;
        throw;
    }
}

Variant Machine::evaluate(const QString& expression)
{
    RunScope scope(*this);
    Unit& unit = keep(parse(expression, ParseMode::Expression));
    compile(unit, m_sym, nullptr);
    return eval(*unit.body.front()->value);
}

Variant Machine::evalText(const QString& expression)
{
    const ProcDef* context = m_frame->proc;
    Unit*& cached = m_textCache[{QStringLiteral("?") + expression, context}];
    if (!cached) {
        auto unit = parse(expression, ParseMode::Expression);
        compile(*unit, m_sym, const_cast<ProcDef*>(context));
        cached = &keep(std::move(unit));
    }
    return eval(*cached->body.front()->value);
}

void Machine::executeText(const QString& code, bool global)
{
    const ProcDef* context = global ? nullptr : m_frame->proc;
    Unit*& cached = m_textCache[{code, context}];
    if (!cached) {
        auto unit = parse(code);
        Unit& kept = keep(std::move(unit));
        compile(kept, m_sym, const_cast<ProcDef*>(context));
        cached = &kept;
    }
    if (global) {
        Frame f;
        f.depth = m_frame->depth + 1;
        FrameGuard guard(m_frame, &f);
        execBlock(cached->body);
    } else {
        // The text runs in the caller's frame but under its own error mode.
        const bool resume = m_frame->resumeNext;
        m_frame->resumeNext = false;
        try {
            execBlock(cached->body);
        } catch (...) {
            m_frame->resumeNext = resume;
            throw;
        }
        m_frame->resumeNext = resume;
    }
}

void Machine::stepLimitReached()
{
    if (stepLimitHandler && stepLimitHandler()) {
        m_steps = 0;
        return;
    }
    ScriptError e;
    e.number = stepLimitError;
    e.description = QStringLiteral("Script stopped: it ran longer than its step limit");
    e.line = m_line;
    e.fatal = true;
    throw e;
}

void Machine::setErrFrom(const ScriptError& e)
{
    m_err->set(e);
}

Q_NEVER_INLINE Flow Machine::execBlock(const Block& b)
{
    return runBlock(b);
}

Flow Machine::runBlock(const Block& b)
{
    const StmtPtr* at = b.data();
    const StmtPtr* end = at + b.size();
    while (at != end) {
        const Stmt& s = **at++;
        m_line = s.line;
        countStep();
        if (!m_frame->resumeNext) {
            // An If that ends its block goes on with the branch it takes in this same loop:
            // what the branch answers is what the block answers.
            if (s.kind == StmtKind::If && at == end) {
                const Block& branch = branchOf(s);
                at = branch.data();
                end = at + branch.size();
                continue;
            }
            const Flow f = exec(s);
            if (f != Flow::Normal)
                return f;
            continue;
        }
        try {
            const Flow f = execStatement(s);
            if (f != Flow::Normal)
                return f;
        } catch (ScriptError& e) {
            if (e.fatal || !m_frame->resumeNext)
                throw;
            setErrFrom(e);
        }
    }
    return Flow::Normal;
}

Flow Machine::exec(const Stmt& s)
{
    // The commonest statement is told before the jump table.
    if (s.kind == StmtKind::Assign && s.plainTarget) {
        if (const Variant* in = s.plainValue ? peek(*s.value) : nullptr; in && !in->isObject()) {
            // A variable or literal is copied over without a value of its own.
            Variant& slot = s.target->kind == ExprKind::Local ? m_frame->locals[s.target->slot].deref()
                                                             : m_sym.values[size_t(s.target->slot)].deref();
            slot = *in;
            return Flow::Normal;
        }
        Variant v = evalValue(*s.value);
        if (!v.isObject()) {
            Variant& slot = s.target->kind == ExprKind::Local ? m_frame->locals[s.target->slot].deref()
                                                             : m_sym.values[size_t(s.target->slot)].deref();
            slot = std::move(v);
            return Flow::Normal;
        }
        assign(*s.target, v, false);
        return Flow::Normal;
    }
    switch (s.kind) {
    case StmtKind::Assign:
        return execOther(s);
    case StmtKind::Append:
        execAppend(s);
        return Flow::Normal;
    case StmtKind::Call:
        execCall(s);
        return Flow::Normal;
    case StmtKind::If:
        return execBlock(branchOf(s));
    case StmtKind::For:
        return execFor(s);
    case StmtKind::Do:
        return execDo(s);
    default:
        return execOther(s);
    }
}

const Block& Machine::branchOf(const Stmt& s)
{
    if (condition(*s.value))
        return s.body;
    for (const auto& e : s.elseIfs)
        if (condition(*e.cond))
            return e.body;
    return s.elseBody;
}

Q_NEVER_INLINE Flow Machine::execStatement(const Stmt& s)
{
    return exec(s);
}

// The statements exec leaves to this: rarer, or in need of room of their own.
Flow Machine::execOther(const Stmt& s)
{
    switch (s.kind) {
    case StmtKind::Assign:
        if (!s.target) { // an expression unit
            eval(*s.value);
            return Flow::Normal;
        }
        assign(*s.target, eval(*s.value), s.flag);
        return Flow::Normal;
    case StmtKind::Append:
    case StmtKind::Call:
    case StmtKind::If:
    case StmtKind::For:
    case StmtKind::Do:
        return execStatement(s);
    case StmtKind::Dim:
        execDim(s);
        return Flow::Normal;
    case StmtKind::ReDim:
        execReDim(s);
        return Flow::Normal;
    case StmtKind::Erase:
        execErase(s);
        return Flow::Normal;
    case StmtKind::Select: {
        Flow f = Flow::Normal;
        execSelect(s, f);
        return f;
    }
    case StmtKind::ForEach:
        return execForEach(s);
    case StmtKind::Exit:
        if (s.exit == ExitKind::Do)
            return Flow::ExitDo;
        if (s.exit == ExitKind::For)
            return Flow::ExitFor;
        return Flow::ExitProc;
    case StmtKind::OnError:
        m_frame->resumeNext = s.flag;
        m_err->clear();
        return Flow::Normal;
    case StmtKind::With: {
        Variant* slot = slotOf(*s.target);
        *slot = eval(*s.value);
        Flow f = execBlock(s.body);
        *slot = Variant();
        return f;
    }
    }
    return Flow::Normal;
}

// "x = x & a & b": x is read first, as the concatenation reads it, and the pieces are added
// to it in place; only when evaluating them changed x does the old text get copied.
void Machine::execAppend(const Stmt& s)
{
    auto target = [&]() -> Variant& {
        return s.target->kind == ExprKind::Local ? m_frame->locals[s.target->slot].deref()
                                                 : m_sym.values[size_t(s.target->slot)].deref();
    };
    Variant before = target();
    if (!before.isString()) {
        for (const auto& p : s.pieces)
            before = concat(before, eval(*p));
        target() = std::move(before);
        return;
    }
    // The pieces' texts wait on a stack shared by nested appends (a piece may call a function
    // that appends); its capacity stays, so a pass allocates nothing of its own.
    const size_t base = m_appendTexts.size();
    const auto drop = qScopeGuard([&] { m_appendTexts.resize(base); });
    for (const auto& p : s.pieces) {
        const Operand piece(*this, *p);
        const Variant& v = piece.get();
        m_appendTexts.push_back(v.isString() ? v.rawString() : v.isNull() ? QString() : v.toString());
    }
    Variant& now = target();
    QString text;
    // A text cannot change while "before" shares it, so the same data means the same text.
    if (now.isString() && now.rawString().constData() == before.rawString().constData()
        && now.rawString().size() == before.rawString().size()) {
        before = Variant();
        text = std::move(now.rawString());
    } else {
        text = std::move(before.rawString());
    }
    for (size_t i = base; i < m_appendTexts.size(); ++i)
        text.append(m_appendTexts[i]);
    now = Variant(std::move(text));
}

void Machine::execCall(const Stmt& s)
{
    const Expr& t = *s.target;
    switch (t.kind) {
    case ExprKind::CallProc:
        callProc(*t.proc, t.proc->owner ? m_frame->self : nullptr, t, s.byValueArgs);
        return;
    case ExprKind::Member:
        evalMember(t, true);
        return;
    case ExprKind::Index: {
        // obj(args) as a statement calls the object's default member.
        eval(t);
        return;
    }
    default:
        eval(t);
        return;
    }
}

Flow Machine::execFor(const Stmt& s)
{
    const Variant from = eval(*s.from).valueOf();
    const Variant to = eval(*s.to).valueOf();
    const Variant step = s.step ? eval(*s.step).valueOf() : Variant::integer(1);
    if (isInt(from) && isInt(to) && isInt(step)) {
        const int64_t end = to.rawInt();
        const int64_t inc = step.rawInt();
        const bool asInteger = from.type() == VarType::Integer && to.type() == VarType::Integer
            && step.type() == VarType::Integer;
        int64_t i = from.rawInt();
        assign(*s.target, from, false);
        for (;;) {
            if (inc >= 0 ? i > end : i < end)
                return Flow::Normal;
            const Flow f = runBlock(s.body);
            if (f == Flow::ExitFor)
                return Flow::Normal;
            if (f != Flow::Normal)
                return f;
            countStep();
            Variant* slot = variableSlot(*s.target);
            if (slot)
                slot = &slot->deref();
            i = (slot && isInt(*slot) ? int64_t(slot->rawInt()) : int64_t(eval(*s.target).toDouble())) + inc;
            if (asInteger ? i != int16_t(i) : i != int32_t(i))
                raise(6);
            if (slot)
                slot->setWhole(asInteger ? VarType::Integer : VarType::Long, int32_t(i));
            else
                assign(*s.target, Variant::longInt(int32_t(i)), false);
        }
    }
    const double end = to.toDouble();
    const double inc = step.toDouble();
    const bool stepIsDouble = !step.isNumeric() || step.type() == VarType::Double || step.type() == VarType::Single;
    Variant counter = from;
    if (counter.isString())
        counter = Variant::real(counter.toDouble());
    assign(*s.target, counter, false);
    for (;;) {
        const double i = eval(*s.target).toDouble();
        if (inc >= 0 ? i > end : i < end)
            return Flow::Normal;
        const Flow f = runBlock(s.body);
        if (f == Flow::ExitFor)
            return Flow::Normal;
        if (f != Flow::Normal)
            return f;
        countStep();
        Variant next = binaryOp(BinOp::Add, eval(*s.target), step.isString() ? Variant::real(inc) : step);
        if (stepIsDouble && next.type() != VarType::Double)
            next = Variant::real(next.toDouble());
        assign(*s.target, next, false);
    }
}

Flow Machine::execForEach(const Stmt& s)
{
    const Variant coll = eval(*s.value);
    if (coll.isArray()) {
        const Variant hold = coll; // a write inside the loop copies the array, this view stays
        const ArrayData* a = hold.rawArray();
        for (size_t i = 0; i < a->items.size(); ++i) {
            setLoopVariable(*s.target, a->items[i]);
            const Flow f = runBlock(s.body);
            if (f == Flow::ExitFor)
                return Flow::Normal;
            if (f != Flow::Normal)
                return f;
            countStep();
        }
        clearLoopVariable(*s.target);
        return Flow::Normal;
    }
    std::vector<Variant> items;
    if (!coll.isObject() || !coll.rawObject() || !coll.rawObject()->enumerate(items))
        raise(coll.isObject() && !coll.rawObject() ? 91 : 451);
    for (const Variant& item : items) {
        setLoopVariable(*s.target, item);
        const Flow f = runBlock(s.body);
        if (f == Flow::ExitFor)
            return Flow::Normal;
        if (f != Flow::Normal)
            return f;
        countStep();
    }
    clearLoopVariable(*s.target);
    return Flow::Normal;
}

// An object item is Set into the variable; any other goes straight into a plain variable.
void Machine::setLoopVariable(const Expr& target, const Variant& item)
{
    if (!item.isObject() && (target.kind == ExprKind::Local || target.kind == ExprKind::Global))
        *variableSlot(target) = item;
    else
        assign(target, item, item.isObject());
}

// A For Each that ran to its end leaves its variable Empty (Exit For keeps the last value).
void Machine::clearLoopVariable(const Expr& target)
{
    if (Variant* slot = slotOf(target))
        *slot = Variant();
}

Flow Machine::execDo(const Stmt& s)
{
    auto test = [&]() {
        const bool t = condition(*s.value);
        return s.flag ? !t : t; // Until inverts
    };
    for (;;) {
        if (s.value && s.preTest && !test())
            return Flow::Normal;
        const Flow f = runBlock(s.body);
        if (f == Flow::ExitDo)
            return Flow::Normal;
        if (f != Flow::Normal)
            return f;
        countStep();
        if (s.value && !s.preTest && !test())
            return Flow::Normal;
    }
}

void Machine::execSelect(const Stmt& s, Flow& flow)
{
    const Variant v = eval(*s.value).valueOf();
    for (const CaseClause& c : s.cases) {
        bool hit = c.tests.empty();
        for (const CaseTest& t : c.tests) {
            if (hit)
                break;
            const Variant a = eval(*t.a);
            const bool lit = t.a->kind == ExprKind::Literal && t.a->value.isNumeric();
            if (v.isNull() || a.isNull())
                continue;
            switch (t.kind) {
            case CaseKind::Value:
                hit = compareValues(v, a, lit) == 0;
                break;
            case CaseKind::Range: {
                const Variant b = eval(*t.b);
                hit = compareValues(v, a, lit) >= 0 && compareValues(v, b, lit) <= 0;
                break;
            }
            case CaseKind::Is:
                hit = compareOp(t.op, v, a, lit).toBool();
                break;
            }
        }
        if (hit) {
            flow = execBlock(c.body);
            return;
        }
    }
}

void Machine::execDim(const Stmt& s)
{
    for (const DimItem& d : s.dims) {
        if (!d.isArray)
            continue;
        Variant* slot = slotOf(*d.target);
        if (d.bounds.empty()) {
            *slot = Variant::array(ArrayData::create({}));
            continue;
        }
        std::vector<int32_t> upper;
        for (const auto& b : d.bounds)
            upper.push_back(eval(*b).toLong());
        ArrayData* a = ArrayData::create(upper);
        a->fixedSize = true;
        *slot = Variant::array(a);
    }
}

void Machine::execReDim(const Stmt& s)
{
    for (const DimItem& d : s.dims) {
        Variant* slotPtr = slotOf(*d.target);
        if (!slotPtr)
            raise(13);
        // A fixed global or field is refused before its bounds are read; a procedure's own
        // array reads its bounds first.
        const auto refuseFixed = [&] {
            if (slotPtr->deref().isArray() && slotPtr->deref().rawArray()->fixedSize)
                raise(10);
        };
        const bool boundsFirst = d.target->kind == ExprKind::Local;
        if (!boundsFirst)
            refuseFixed();
        std::vector<int32_t> upper;
        for (const auto& b : d.bounds)
            upper.push_back(eval(*b).toLong());
        if (boundsFirst)
            refuseFixed();
        Variant& slot = slotPtr->deref(); // read again: a bound may have changed the variable
        if (s.flag && slot.isArray() && !slot.rawArray()->upper.empty()) {
            ArrayData* old = slot.mutableArray();
            if (old->upper.size() != upper.size())
                raise(9);
            for (size_t k = 0; k + 1 < upper.size(); ++k)
                if (old->upper[k] != upper[k])
                    raise(9);
            ArrayData* fresh = ArrayData::create(upper);
            const size_t keep = std::min(old->items.size(), fresh->items.size());
            for (size_t i = 0; i < keep; ++i)
                fresh->items[i] = std::move(old->items[i]);
            slot = Variant::array(fresh);
        } else {
            slot = Variant::array(ArrayData::create(upper));
        }
    }
}

void Machine::execErase(const Stmt& s)
{
    Variant* slotPtr = slotOf(*s.target);
    if (!slotPtr || !slotPtr->deref().isArray())
        raise(13);
    Variant& slot = slotPtr->deref();
    ArrayData* a = slot.mutableArray();
    if (a->fixedSize) {
        for (Variant& v : a->items)
            v = Variant();
    } else {
        a->upper.clear();
        a->items.clear();
    }
}

// ---- expressions

Variant* Machine::slotOf(const Expr& e)
{
    switch (e.kind) {
    case ExprKind::Local:
        return &m_frame->locals[e.slot].deref();
    case ExprKind::Global:
        return &m_sym.values[size_t(e.slot)].deref();
    case ExprKind::Field:
        if (!m_frame->self)
            raise(424);
        return &m_frame->self->fields[size_t(e.slot)];
    case ExprKind::Index: {
        // The element is found after the indexes are read: one may ReDim the array.
        const bool plainBase = isVariable(*e.a);
        if (plainBase && !slotOf(*e.a)->isArray())
            return nullptr;
        ArgList args;
        evalArgs(e.args, args);
        Variant* base = slotOf(*e.a);
        if (!base || !base->isArray())
            return nullptr;
        ArrayData* a = base->mutableArray();
        return &a->items[a->flatIndex(args.data, args.size)];
    }
    case ExprKind::Undefined:
        undefined(e, 500);
    default:
        return nullptr;
    }
}

void Machine::undefined(const Expr& e, int number)
{
    raise(number, errorText(number) + QStringLiteral(": '%1'").arg(e.name));
}

Variant Machine::storedValue(const Variant& value, bool isSet)
{
    if (isSet) {
        if (!value.isObject())
            raise(424);
        return value;
    }
    if (value.isObject()) {
        if (!value.rawObject())
            raise(91);
        return value.rawObject()->getDefault({});
    }
    return value;
}

// The target's storage is looked up only after everything that can run script code (the
// indexes, an object's default value): that code may ReDim the array the target lies in.
void Machine::assign(const Expr& target, const Variant& value, bool isSet)
{
    switch (target.kind) {
    case ExprKind::Local:
    case ExprKind::Global:
    case ExprKind::Field: {
        const Variant stored = storedValue(value, isSet);
        *slotOf(target) = stored;
        return;
    }
    case ExprKind::Index: {
        ArgList args;
        evalArgs(target.args, args);
        Variant* base = slotOf(*target.a);
        if (base && base->isArray()) {
            const Variant stored = storedValue(value, isSet);
            if (!isSet && value.isObject()) {
                // The default value was read by script code, which may have changed the variable.
                base = slotOf(*target.a);
                if (!base || !base->isArray())
                    raise(13);
            }
            ArrayData* a = base->mutableArray();
            a->items[a->flatIndex(args.data, args.size)] = stored;
            return;
        }
        const Variant obj = base ? *base : eval(*target.a);
        if (!obj.isObject())
            raise(13);
        if (!obj.rawObject())
            raise(91);
        obj.rawObject()->setDefault(args.span(), value);
        return;
    }
    case ExprKind::Member: {
        const Variant obj = objectOf(*target.a);
        ArgList args;
        evalArgs(target.args, args);
        if (isSet && !value.isObject())
            raise(424);
        obj.rawObject()->setMember(target.key, args.span(), value, isSet);
        return;
    }
    case ExprKind::Undefined:
        undefined(target, 500);
    case ExprKind::Me:
        raise(501);
    default:
        raise(501);
    }
}

Variant Machine::objectOf(const Expr& e)
{
    Variant v = eval(e);
    if (!v.isObject())
        raise(424);
    if (!v.rawObject())
        raise(91);
    return v;
}

void Machine::evalArgs(const std::vector<ExprPtr>& exprs, ArgList& out)
{
    Q_ASSERT(out.size == 0);
    const size_t n = exprs.size();
    if (n > inlineArgs) {
        out.big = std::make_unique<Variant[]>(n);
        out.data = out.big.get();
        out.size = n;
        for (size_t i = 0; i < n; ++i)
            out.data[i] = exprs[i] ? eval(*exprs[i]) : Variant::errorCode(missingArgCode);
        return;
    }
    out.data = reinterpret_cast<Variant*>(out.raw);
    for (size_t i = 0; i < n; ++i) {
        const Expr* x = exprs[i].get();
        new (out.data + i) Variant(x ? evalValue(*x) : Variant::errorCode(missingArgCode));
        out.size = i + 1;
    }
}

Variant Machine::evalMember(const Expr& e, bool asCall)
{
    // A member the compiler kept for a direct call, on a Dictionary in a variable.
    if (e.member) {
        const Variant* in = peek(*e.a);
        if (in && in->isObject() && in->rawObject() && typeid(*in->rawObject()) == typeid(DictionaryObject))
            return callDictionary(static_cast<DictionaryObject&>(*in->rawObject()), e);
    }
    return callMember(e, asCall);
}

// An object in a variable is read in place and held (the member may change the variable);
// anything else is evaluated.
Q_NEVER_INLINE Variant Machine::callMember(const Expr& e, bool asCall)
{
    const Variant* in = peek(*e.a);
    const Variant obj = in && in->isObject() ? Variant() : objectOf(*e.a);
    Object* o = in && in->isObject() ? in->rawObject() : obj.rawObject();
    if (!o)
        raise(91);
    const SelfHold hold(o);
    ArgList args;
    evalArgs(e.args, args);
    if (asCall)
        return o->callMember(e.key, args.span());
    return o->getMember(e.key, args.span());
}

Variant Machine::callDictionary(DictionaryObject& d, const Expr& e)
{
    const SelfHold hold(&d);
    const Operand key(*this, *e.args[0]);
    switch (DictionaryMember(e.member)) {
    case DictionaryMember::Add:
        d.add(key.get(), *peek(*e.args[1]));
        return Variant();
    case DictionaryMember::Exists:
        return Variant::boolean(d.exists(key.get()));
    case DictionaryMember::Remove:
        d.remove(key.get());
        return Variant();
    default:
        return d.item(key.get());
    }
}

Variant Machine::evalIndex(const Expr& e)
{
    const Variant* base = nullptr;
    Variant held;
    switch (e.a->kind) {
    case ExprKind::Local:
        base = &m_frame->locals[e.a->slot].deref();
        break;
    case ExprKind::Global:
        base = &m_sym.values[size_t(e.a->slot)].deref();
        break;
    default:
        held = eval(*e.a);
        base = &held;
        break;
    }
    // d(key) of a Dictionary with a variable or literal for the key: nothing is evaluated, so
    // the key is read in place.
    if (base->isObject() && base->rawObject() && typeid(*base->rawObject()) == typeid(DictionaryObject)
        && e.args.size() == 1 && e.args[0])
        if (const Variant* key = peek(*e.args[0])) {
            const Variant obj = *base;
            return static_cast<DictionaryObject*>(obj.rawObject())->item(*key);
        }
    ArgList args;
    evalArgs(e.args, args);
    if (base->isArray()) {
        // Hold the array: evaluating an index may have changed the variable.
        const ArrayData* a = base->rawArray();
        return a->items[a->flatIndex(args.data, args.size)];
    }
    if (base->isObject()) {
        if (!base->rawObject())
            raise(91);
        const Variant obj = *base;
        return obj.rawObject()->getDefault(args.span());
    }
    if (e.a->kind == ExprKind::Local || e.a->kind == ExprKind::Global)
        raise(13, errorText(13) + QStringLiteral(": '%1'").arg(e.a->name));
    raise(13);
}

// The operators live apart from eval, so that eval stays a light dispatch that the common
// cases pass through without building a large frame; two variables or literals need no room
// for temporaries, and are computed in place.
Variant Machine::evalValue(const Expr& e)
{
    if (e.kind == ExprKind::CallProc)
        return callProc(*e.proc, e.proc->owner ? m_frame->self : nullptr, e, false);
    if (e.kind == ExprKind::Binary)
        return evalBinary(e);
    return eval(e);
}

Variant Machine::evalBinary(const Expr& e)
{
    if (e.plainSides)
        return binaryValues(BinOp(e.op), *peek(*e.a), *peekRight(*e.b));
    if (e.wholeTree)
        return evalWholeTree(e);
    return evalBinaryTemps(e);
}

Q_NEVER_INLINE Variant Machine::evalWholeTree(const Expr& e)
{
    bool isLong = false;
    const int64_t whole = wholeValue(e, isLong);
    if (whole != noWhole)
        return isLong ? Variant::longInt(int32_t(whole)) : Variant::integer(int16_t(whole));
    return evalBinaryTemps(e);
}

// An operand of wholeValue: a variable or literal read in place, a subtree computed in turn.
int64_t Machine::wholeOperand(const Expr& o, bool& isLong)
{
    if (o.wholeTree)
        return wholeValue(o, isLong);
    const Variant* v = peek(o);
    if (!v || !isInt(*v))
        return noWhole;
    isLong |= v->type() == VarType::Long;
    return v->rawInt();
}

// A tree of whole-number arithmetic over variables and literals, computed without making a
// value at each step. noWhole when a value on the way is not an Integer or Long or a step
// needs more than the common case (overflow past Long, division by zero): the tree has no
// effects, so the caller then evaluates it in full, which also raises the error. The result
// is a Long when any operand or step on the way is one (Integers that overflow become a
// Long, as the full operators make them), and isLong then turns true.
int64_t Machine::wholeValue(const Expr& e, bool& isLong)
{
    const int64_t x = wholeOperand(*e.a, isLong);
    if (x == noWhole)
        return noWhole;
    const int64_t y = wholeOperand(*e.b, isLong);
    if (y == noWhole)
        return noWhole;
    int64_t r = 0;
    switch (BinOp(e.op)) {
    case BinOp::Add: r = x + y; break;
    case BinOp::Sub: r = x - y; break;
    case BinOp::Mul: r = x * y; break;
    // Both sides are 32-bit, so 32-bit division serves (it is the faster); only -1 as the
    // divisor could leave 32 bits.
    case BinOp::Mod:
        if (y == 0)
            return noWhole;
        r = y == -1 ? 0 : int32_t(x) % int32_t(y);
        break;
    case BinOp::IntDiv:
        if (y == 0)
            return noWhole;
        r = y == -1 ? -x : int32_t(x) / int32_t(y);
        break;
    default: return noWhole;
    }
    if (r < INT32_MIN || r > INT32_MAX)
        return noWhole;
    isLong |= r < -32768 || r > 32767;
    return r;
}

// An operator with an operand to evaluate: apart, so that the common case above keeps a
// small frame.
Q_NEVER_INLINE Variant Machine::evalBinaryTemps(const Expr& e)
{
    // Neither side a variable or literal ("F(n - 1) + F(n - 2)"): each is made straight into
    // a value of its own, with no test for one read in place.
    if (e.a->kind > ExprKind::Global && e.b->kind > ExprKind::Global) {
        const Variant a = evalValue(*e.a);
        const Variant b = evalValue(*e.b);
        return binaryValues(BinOp(e.op), a, b);
    }
    const Operand oa(*this, *e.a);
    const Operand ob(*this, *e.b);
    const Variant& a = oa.get();
    const Variant& b = ob.get();
    return binaryValues(BinOp(e.op), a, b);
}

Variant Machine::binaryValues(BinOp op, const Variant& a, const Variant& b)
{
    if (bothInt(a, b)) {
        // The common case of counters and sums stays here; overflow and the rest go below.
        const int64_t x = a.rawInt();
        const int64_t y = b.rawInt();
        int64_t r = 0;
        bool done = true;
        if (op <= BinOp::Mul) {
            r = op == BinOp::Add ? x + y : op == BinOp::Sub ? x - y : x * y;
        } else if (op == BinOp::Mod) { // 32-bit division, as in wholeValue
            done = y != 0;
            r = !done || y == -1 ? 0 : int32_t(x) % int32_t(y);
        } else if (op == BinOp::IntDiv) {
            done = y != 0;
            r = !done ? 0 : y == -1 ? -x : int32_t(x) / int32_t(y);
        } else {
            done = false;
        }
        // Integers that overflow become a Long, as binaryOp makes them. Integer is 2 and Long
        // 3, so the low bit of either type tells whether one is a Long.
        static_assert((unsigned(VarType::Long) & 1u) && !(unsigned(VarType::Integer) & 1u));
        const bool isLong = ((unsigned(a.type()) | unsigned(b.type())) & 1u) != 0;
        if (done && !isLong && r == int16_t(r))
            return Variant::integer(int16_t(r));
        if (done && r == int32_t(r))
            return Variant::longInt(int32_t(r));
    } else if (op <= BinOp::Mul && (a.type() == VarType::Double || b.type() == VarType::Double)) {
        // A Double with a Double or a whole number (a sum grown past Long): a Double, as
        // binaryOp makes it; an overflow is left to binaryOp to report.
        const auto number = [](const Variant& v, double& d) {
            d = v.type() == VarType::Double ? v.rawDouble() : double(v.rawInt());
            return v.type() == VarType::Double || isInt(v);
        };
        double x = 0;
        double y = 0;
        if (number(a, x) && number(b, y)) {
            const double r = op == BinOp::Add ? x + y : op == BinOp::Sub ? x - y : x * y;
            if (std::isfinite(r))
                return Variant::real(r);
        }
    }
    return binaryOp(op, a, b);
}

Variant Machine::evalCompare(const Expr& e)
{
    const Operand oa(*this, *e.a);
    const Operand ob(*this, *e.b);
    const Variant& a = oa.get();
    const Variant& b = ob.get();
    if (bothInt(a, b))
        return Variant::boolean(compareInts(CmpOp(e.op), a.rawInt(), b.rawInt()));
    return compareOp(CmpOp(e.op), a, b, e.literalSide);
}

Variant Machine::evalConcat(const Expr& e)
{
    const Operand oa(*this, *e.a);
    const Operand ob(*this, *e.b);
    const Variant& a = oa.get();
    const Variant& b = ob.get();
    return concat(a, b);
}

Variant Machine::eval(const Expr& e)
{
    switch (e.kind) {
    case ExprKind::Literal:
        return e.value;
    case ExprKind::Local:
        return m_frame->locals[e.slot].deref();
    case ExprKind::Global:
        return m_sym.values[size_t(e.slot)].deref();
    case ExprKind::Binary:
        return evalBinary(e);
    case ExprKind::Compare:
        return evalCompare(e);
    case ExprKind::Concat:
        return evalConcat(e);
    case ExprKind::CallProc:
        return callProc(*e.proc, e.proc->owner ? m_frame->self : nullptr, e, false);
    default:
        return evalOther(e);
    }
}

// The kinds eval leaves to this: they need room of their own.
Variant Machine::evalOther(const Expr& e)
{
    switch (e.kind) {
    case ExprKind::Literal:
    case ExprKind::Local:
    case ExprKind::Global:
    case ExprKind::Binary:
    case ExprKind::Compare:
    case ExprKind::Concat:
    case ExprKind::CallProc:
        return eval(e);
    case ExprKind::Field:
        if (!m_frame->self)
            raise(424);
        return m_frame->self->fields[size_t(e.slot)];
    case ExprKind::Neg:
        return negate(eval(*e.a));
    case ExprKind::Paren:
        return eval(*e.a);
    case ExprKind::Not:
        return notOp(eval(*e.a));
    case ExprKind::Is: {
        const Variant a = eval(*e.a);
        const Variant b = eval(*e.b);
        return Variant::boolean(sameObject(a, b));
    }
    case ExprKind::CallBuiltin:
        return callBuiltin(e);
    case ExprKind::Index:
        return evalIndex(e);
    case ExprKind::Member:
        return evalMember(e, false);
    case ExprKind::New:
        return newObject(e.key);
    case ExprKind::Me:
        if (!m_frame->self)
            return scriptObject();
        return Variant::object(m_frame->self);
    case ExprKind::Undefined:
        undefined(e, 500);
    case ExprKind::UndefinedCall:
        // Execute may have defined it since this code was compiled.
        if (const ProcDef* p = m_sym.procs.value(e.key))
            return callProc(*p, nullptr, e, false);
        undefined(e, 13);
    case ExprKind::Name:
    case ExprKind::Apply:
    case ExprKind::WithMember:
        break;
    }
    raise(51);
}

// An If or Do condition: whole-number variables and literals compare without making a value.
bool Machine::condition(const Expr& e)
{
    if (e.kind == ExprKind::Compare && e.plainSides) {
        const Variant& a = *peek(*e.a);
        const Variant& b = *peekRight(*e.b);
        if (bothInt(a, b))
            return compareInts(CmpOp(e.op), a.rawInt(), b.rawInt());
    }
    return conditionValue(e);
}

// A condition that needs a value made: apart, so that the common case keeps a small frame.
Q_NEVER_INLINE bool Machine::conditionValue(const Expr& e)
{
    return truth(eval(e));
}

Variant Machine::callBuiltin(const Expr& e)
{
    const Builtin& b = builtinAt(e.builtin);
    if (int(e.args.size()) < b.minArgs || int(e.args.size()) > b.maxArgs)
        raise(450, errorText(450) + QStringLiteral(": '%1'").arg(e.name));
    ArgList args;
    evalArgs(e.args, args);
    return b.fn(*this, args.span());
}

// A ByRef array element is passed as a copy that goes back into the element when the call
// ends: a reference into the array could outlive a ReDim in the callee. The indexes are read
// once, at the call.
struct Machine::ElementArg {
    const Expr* array;
    std::vector<Variant> index;
    size_t slot; // the parameter's slot in the callee's locals
};

Variant Machine::callProc(const ProcDef& p, ClassInstance* self, const Expr& call, bool byValue)
{
    const std::vector<ExprPtr>& argExprs = call.args;
    const size_t n = argExprs.size();
    const ExprPtr* exprs = argExprs.data();
    if (!call.valueArgs && n != p.params.size())
        raise(450, errorText(450) + QStringLiteral(": '%1'").arg(p.name));
    LocalSlots locals(p.localCount);
    new (locals.data) Variant();
    locals.built = 1;
    std::unique_ptr<std::vector<ElementArg>> elements; // made for the first element argument
    if (call.valueArgs) {
        // The compiler saw every argument given and passed as a value: none goes by reference.
        for (size_t i = 0; i < n; ++i) {
            new (locals.data + 1 + i) Variant(evalValue(*exprs[i]));
            locals.built = int(i) + 2;
        }
    } else {
        const Param* params = p.params.data();
        for (size_t i = 0; i < n; ++i) {
            const Expr* a = exprs[i].get();
            Variant* out = locals.data + 1 + i;
            // A variable goes by reference unless the parameter is ByVal, an element of an
            // array variable by copy and back; anything else as a value.
            if (!a)
                new (out) Variant();
            else if (a->argForm == ArgForm::Value || !params[i].byRef || byValue)
                new (out) Variant(evalValue(*a));
            else if (a->argForm == ArgForm::Variable)
                new (out) Variant(Variant::ref(variableSlot(*a)));
            else
                new (out) Variant(elementArgument(*a, 1 + i, elements));
            locals.built = int(i) + 2;
        }
    }
    locals.fill(p.localCount);
    if (!elements)
        return runProc(p, self, locals.data);
    return runWithElements(p, self, locals.data, *elements);
}

Variant Machine::elementArgument(const Expr& e, size_t slot, std::unique_ptr<std::vector<ElementArg>>& elements)
{
    if (!slotOf(*e.a)->isArray())
        return evalIndex(e); // an object's default member: a value
    ArgList args;
    evalArgs(e.args, args);
    const Variant* base = slotOf(*e.a);
    if (!base->isArray())
        raise(13);
    const ArrayData* a = base->rawArray();
    Variant value = a->items[a->flatIndex(args.data, args.size)];
    if (!elements)
        elements = std::make_unique<std::vector<ElementArg>>();
    elements->push_back({e.a.get(), std::vector<Variant>(args.data, args.data + args.size), slot});
    return value;
}

Q_NEVER_INLINE Variant Machine::runWithElements(const ProcDef& p, ClassInstance* self, Variant* locals,
                                                const std::vector<ElementArg>& elements)
{
    // The elements go back even when the callee fails, as its changes to a variable stay.
    const auto storeBack = [&] {
        for (const ElementArg& el : elements) {
            Variant* base = slotOf(*el.array);
            if (!base->isArray())
                raise(9); // the callee took the array away
            ArrayData* a = base->mutableArray();
            a->items[a->flatIndex(el.index.data(), el.index.size())] = locals[el.slot];
        }
    };
    Variant result;
    try {
        result = runProc(p, self, locals);
    } catch (const ScriptError&) {
        try {
            storeBack();
        } catch (const ScriptError&) {
            // The callee's own error is the one to report.
        }
        throw;
    }
    storeBack();
    return result;
}

Variant Machine::invoke(const ProcDef& p, ClassInstance* self, Variant* args, size_t n)
{
    if (n != p.params.size())
        raise(450, errorText(450) + QStringLiteral(": '%1'").arg(p.name));
    LocalSlots locals(p.localCount);
    locals.fill(1);
    for (size_t i = 0; i < n; ++i) {
        new (locals.next()) Variant(p.params[i].byRef && args[i].isRef() ? args[i] : args[i].deref());
        ++locals.built;
    }
    locals.fill(p.localCount);
    return runProc(p, self, locals.data);
}

Variant Machine::runProc(const ProcDef& p, ClassInstance* self, Variant* locals)
{
    if (m_frame->depth >= maxDepth)
        raise(28);
    Frame f;
    f.locals = locals;
    f.self = self;
    f.proc = &p;
    f.depth = m_frame->depth + 1;
    const SelfHold keepSelf(self); // Me lives through the call
    const int callerLine = m_line;
    {
        FrameGuard guard(m_frame, &f);
        runBlock(p.body);
    }
    m_line = callerLine; // an error later in the calling statement is on the caller's line
    if (f.resumeNext)
        m_err->clear();
    return std::move(locals[0]);
}

// ---- objects

Variant Machine::newObject(const QString& className)
{
    // The built-in class comes first: a script class of the same name does not replace it.
    if (className == QLatin1String("regexp"))
        return Variant::object(new RegExpObject);
    if (ClassDef* def = m_sym.classes.value(className)) {
        auto* obj = new ClassInstance(*this, *def);
        Variant v = Variant::object(obj);
        for (size_t i = 0; i < def->fields.size(); ++i) {
            const FieldDef& f = def->fields[i];
            if (!f.isArray)
                continue;
            if (f.bounds.empty()) {
                obj->fields[i] = Variant::array(ArrayData::create({}));
                continue;
            }
            std::vector<int32_t> upper;
            for (const auto& b : f.bounds)
                upper.push_back(eval(*b).toLong());
            ArrayData* a = ArrayData::create(upper);
            a->fixedSize = true;
            obj->fields[i] = Variant::array(a);
        }
        if (def->initialize)
            invoke(*def->initialize, obj, nullptr, 0);
        return v;
    }
    raise(506, errorText(506) + QStringLiteral(": '%1'").arg(className));
}

Variant Machine::createObject(const QString& progId)
{
    const QString id = progId.trimmed().toLower();
    if (id == QLatin1String("scripting.dictionary"))
        return Variant::object(new DictionaryObject);
    if (id == QLatin1String("vbscript.regexp"))
        return Variant::object(new RegExpObject);
    // The safe subset: no file system, shell or other outside objects.
    raise(429, errorText(429) + QStringLiteral(": '%1'").arg(progId));
}

Variant Machine::invokeClassMember(ClassInstance& obj, const QString& name, Args args)
{
    const ClassDef& def = obj.def();
    const auto it = def.members.constFind(name);
    if (it == def.members.cend() || (!it->isPublic && m_frame->self != &obj))
        raiseNoMember(name);
    if (it->field >= 0) {
        const Variant v = obj.fields[size_t(it->field)];
        if (args.empty())
            return v;
        if (v.isArray())
            return v.rawArray()->items[v.rawArray()->flatIndex(args.data(), args.size())];
        if (v.isObject() && v.rawObject())
            return v.rawObject()->getDefault(args);
        raise(13);
    }
    if (!it->get)
        raiseNoMember(name);
    return invoke(*it->get, &obj, args.data(), args.size());
}

void Machine::assignClassMember(ClassInstance& obj, const QString& name, Args args, const Variant& value, bool isSet)
{
    const ClassDef& def = obj.def();
    const auto it = def.members.constFind(name);
    if (it == def.members.cend() || (!it->isPublic && m_frame->self != &obj))
        raiseNoMember(name);
    if (it->field >= 0) {
        const Variant stored = storedValue(value, isSet); // before the field's storage is looked up
        Variant& slot = obj.fields[size_t(it->field)];
        if (args.empty()) {
            slot = stored;
            return;
        }
        if (slot.isArray()) {
            ArrayData* a = slot.mutableArray();
            a->items[a->flatIndex(args.data(), args.size())] = stored;
            return;
        }
        raise(13);
    }
    ProcDef* p = isSet ? it->set : it->let;
    if (!p)
        raiseNoMember(name);
    std::vector<Variant> all(args.begin(), args.end());
    all.push_back(value);
    invoke(*p, &obj, all.data(), all.size());
}

void Machine::terminate(ClassInstance& obj)
{
    if (!obj.def().terminate)
        return;
    const int line = m_line;
    try {
        invoke(*obj.def().terminate, &obj, nullptr, 0);
    } catch (const ScriptError&) {
        // An error in Class_Terminate cannot reach anyone: the object is going away.
    }
    m_line = line;
}

double Machine::randomNext(double arg)
{
    if (arg < 0) {
        uint32_t bits = 0;
        const float f = float(arg);
        std::memcpy(&bits, &f, sizeof bits);
        m_rndState = (bits + (bits >> 24)) & 0xFFFFFF;
    } else if (arg == 0) {
        return m_lastRnd;
    }
    // The classic 24-bit linear congruential generator of the language.
    m_rndState = (m_rndState * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    m_lastRnd = double(m_rndState) / 16777216.0;
    return m_lastRnd;
}

void Machine::randomize(double seed, bool useTimer)
{
    if (useTimer) {
        const QTime now = QTime::currentTime();
        seed = now.msecsSinceStartOfDay() / 1000.0;
    }
    uint64_t bits = 0;
    std::memcpy(&bits, &seed, sizeof bits);
    const uint32_t mixed = uint32_t(bits >> 32) ^ uint32_t(bits);
    m_rndState = (m_rndState & 0xFF) | (((mixed & 0xFFFF) ^ (mixed >> 16)) << 8);
    m_rndState &= 0xFFFFFF;
}

// ---- class instances

ClassInstance::ClassInstance(Machine& m, ClassDef& def)
    : fields(def.fields.size()), m_machine(m), m_def(def), m_alive(m.aliveToken())
{
}

Machine* ClassInstance::machine() const
{
    const auto alive = m_alive.lock();
    if (!alive || !*alive)
        raiseError(91);
    return &m_machine;
}

Variant ClassInstance::getMember(const QString& name, Args args)
{
    return machine()->invokeClassMember(*this, name, args);
}

Variant ClassInstance::callMember(const QString& name, Args args)
{
    return machine()->invokeClassMember(*this, name, args);
}

void ClassInstance::setMember(const QString& name, Args args, const Variant& value, bool isSet)
{
    machine()->assignClassMember(*this, name, args, value, isSet);
}

Variant ClassInstance::getDefault(Args args)
{
    if (m_def.defaultMember.isEmpty())
        raiseNoMember(QString());
    return machine()->invokeClassMember(*this, m_def.defaultMember, args);
}

void ClassInstance::setDefault(Args args, const Variant& value)
{
    if (m_def.defaultMember.isEmpty())
        raiseNoMember(QString());
    machine()->assignClassMember(*this, m_def.defaultMember, args, value, false);
}

void ClassInstance::lastReleased()
{
    const auto alive = m_alive.lock();
    if (alive && *alive && m_def.terminate) {
        m_refs = 1; // Me during Class_Terminate
        m_machine.terminate(*this);
        if (--m_refs > 0)
            return; // Class_Terminate stored Me somewhere; it lives on
    }
    delete this;
}

// ---- Me outside a class

// The script itself: its procedures and global variables are its members.
class ScriptObject final : public Object {
public:
    explicit ScriptObject(Machine& m) : m_machine(m), m_alive(m.aliveToken()) {}
    QString typeName() const override { return QStringLiteral("Object"); }

    Variant getMember(const QString& name, Args args) override
    {
        Machine& m = machine();
        if (const ProcDef* p = m.m_sym.procs.value(name))
            return m.invoke(*p, nullptr, args.data(), args.size());
        const auto slot = m.m_sym.globalSlots.constFind(name);
        if (slot == m.m_sym.globalSlots.cend() || !args.empty())
            raiseNoMember(name);
        return m.m_sym.values[size_t(*slot)].deref();
    }

    void setMember(const QString& name, Args args, const Variant& value, bool isSet) override
    {
        Machine& m = machine();
        const auto slot = m.m_sym.globalSlots.constFind(name);
        if (slot == m.m_sym.globalSlots.cend() || !args.empty() || m.m_sym.constants.contains(name))
            raiseNoMember(name);
        const Variant stored = m.storedValue(value, isSet);
        m.m_sym.values[size_t(*slot)].deref() = stored;
    }

private:
    Machine& machine() const
    {
        const auto alive = m_alive.lock();
        if (!alive || !*alive)
            raiseError(91);
        return m_machine;
    }
    Machine& m_machine;
    std::weak_ptr<bool> m_alive;
};

Variant Machine::scriptObject()
{
    if (!m_script.isObject())
        m_script = Variant::object(new ScriptObject(*this));
    return m_script;
}

} // namespace korva::vbscript
