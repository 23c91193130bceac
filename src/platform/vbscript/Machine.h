// Runs resolved program trees: frames with slot-indexed locals, calls with ByRef, errors with
// On Error Resume Next, the step and depth limits, and script classes.
#pragma once

#include "platform/vbscript/Ast.h"
#include "platform/vbscript/Object.h"
#include "platform/vbscript/Symbols.h"

#include <functional>
#include <map>
#include <memory>

namespace korva::vbscript {

class ClassInstance;
class DictionaryObject;
class ErrObject;

struct Frame {
    Variant* locals = nullptr;
    ClassInstance* self = nullptr;
    const ProcDef* proc = nullptr;
    int depth = 0; // frames below the global one, this one counted
    bool resumeNext = false;
};

enum class Flow : uint8_t { Normal, ExitDo, ExitFor, ExitProc };

// The error number of a stopped runaway script; not one of the language's own numbers.
constexpr int stepLimitError = 30001;

class Machine {
public:
    Machine();
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    Symbols& symbols() { return m_sym; }

    // Compiles and runs a text at global level. Raises ScriptError (line filled in).
    void run(const QString& source);
    // Evaluates one expression at global level.
    Variant evaluate(const QString& expression);

    // Host hooks for MsgBox and InputBox; without them MsgBox answers vbOK, InputBox "".
    std::function<int(const QString& prompt, int buttons, const QString& title)> msgBox;
    std::function<QString(const QString& prompt, const QString& title, const QString& defaultText, bool& cancelled)>
        inputBox;
    qint64 stepLimit = 0; // 0 = none
    // Asked when a run reaches its step limit: true counts the steps again from 0 and goes on,
    // false (or no handler) stops the run with stepLimitError.
    std::function<bool()> stepLimitHandler;
    int maxDepth = 1000;

    // Used by built-ins and objects.
    [[noreturn]] void raise(int number, const QString& description = QString());
    ErrObject& err() { return *m_err; }
    Variant evalText(const QString& expression);       // Eval: sees the current procedure's locals
    void executeText(const QString& code, bool global); // Execute / ExecuteGlobal
    Variant createObject(const QString& progId);
    Variant newObject(const QString& className);
    Variant invokeClassMember(ClassInstance& obj, const QString& name, Args args);
    void assignClassMember(ClassInstance& obj, const QString& name, Args args, const Variant& value, bool isSet);
    void terminate(ClassInstance& obj);
    double randomNext(double arg);
    void randomize(double seed, bool useTimer);
    int currentLine() const { return m_line; }
    std::shared_ptr<bool> aliveToken() const { return m_alive; }

private:
    friend class ClassInstance;
    friend class ScriptObject;
    struct ArgList;
    class Operand;
    struct RunScope;

    Unit& keep(std::unique_ptr<Unit> unit);
    Flow execBlock(const Block& b);
    // execBlock inline: loops and procedure bodies run their statements without a call.
    Q_ALWAYS_INLINE Flow runBlock(const Block& b);
    Q_ALWAYS_INLINE Flow exec(const Stmt& s); // the common statements, inside execBlock's loop
    Flow execStatement(const Stmt& s);          // exec, not inline
    Q_ALWAYS_INLINE const Block& branchOf(const Stmt& s); // the block an If runs
    Flow execOther(const Stmt& s);
    Flow execFor(const Stmt& s);
    Flow execForEach(const Stmt& s);
    Flow execDo(const Stmt& s);
    void execSelect(const Stmt& s, Flow& flow);
    void execDim(const Stmt& s);
    void execReDim(const Stmt& s);
    void execErase(const Stmt& s);
    void setLoopVariable(const Expr& target, const Variant& item);
    void clearLoopVariable(const Expr& target);
    Variant scriptObject();
    void execCall(const Stmt& s);
    void execAppend(const Stmt& s);
    Q_ALWAYS_INLINE void countStep()
    {
        if (stepLimit > 0 && ++m_steps > stepLimit)
            stepLimitReached();
    }
    void stepLimitReached();

    Variant eval(const Expr& e);
    // eval with the kinds that are not variables or literals sent on at once.
    Q_ALWAYS_INLINE Variant evalValue(const Expr& e);
    Variant evalOther(const Expr& e);
    // Each kind of operator tree to its own path, as the compiler marked it; two variables or
    // literals inline.
    Q_ALWAYS_INLINE Variant evalBinary(const Expr& e);
    Variant evalWholeTree(const Expr& e);
    Variant evalBinaryTemps(const Expr& e);
    static constexpr int64_t noWhole = INT64_MIN; // wholeValue could not compute the tree
    int64_t wholeValue(const Expr& e, bool& isLong);
    Q_ALWAYS_INLINE int64_t wholeOperand(const Expr& o, bool& isLong);
    Q_ALWAYS_INLINE static Variant binaryValues(BinOp op, const Variant& a, const Variant& b);
    Variant evalCompare(const Expr& e);
    Variant evalConcat(const Expr& e);
    Q_ALWAYS_INLINE bool condition(const Expr& e);
    bool conditionValue(const Expr& e);
    // A variable or literal by reference without evaluating anything, else null.
    Q_ALWAYS_INLINE const Variant* peek(const Expr& e)
    {
        if (e.kind == ExprKind::Local)
            return &m_frame->locals[e.slot].deref();
        if (e.kind == ExprKind::Literal)
            return &e.value;
        if (e.kind == ExprKind::Global)
            return &m_sym.values[size_t(e.slot)].deref();
        return nullptr;
    }
    // peek of a variable or literal, tested for a literal first: the right side of an
    // operator mostly is one ("n - 1", "i < 10").
    Q_ALWAYS_INLINE const Variant* peekRight(const Expr& e)
    {
        if (e.kind == ExprKind::Literal)
            return &e.value;
        return peek(e);
    }
    Q_ALWAYS_INLINE Variant evalMember(const Expr& e, bool asCall);
    Variant callMember(const Expr& e, bool asCall);
    Q_ALWAYS_INLINE Variant callDictionary(DictionaryObject& d, const Expr& e);
    Variant evalIndex(const Expr& e);
    Variant* slotOf(const Expr& e); // storage of a variable or array element, else null
    // slotOf with the plain variables inline.
    Q_ALWAYS_INLINE Variant* variableSlot(const Expr& e)
    {
        if (e.kind == ExprKind::Local)
            return &m_frame->locals[e.slot].deref();
        if (e.kind == ExprKind::Global)
            return &m_sym.values[size_t(e.slot)].deref();
        return slotOf(e);
    }
    void assign(const Expr& target, const Variant& value, bool isSet);
    // What an assignment stores: the object itself for Set, else the value (an object's default).
    Variant storedValue(const Variant& value, bool isSet);
    void evalArgs(const std::vector<ExprPtr>& exprs, ArgList& out);
    // A call of p with the arguments of call (a CallProc, or a name resolved at run time).
    Variant callProc(const ProcDef& p, ClassInstance* self, const Expr& call, bool byValue);
    struct ElementArg;
    Variant elementArgument(const Expr& e, size_t slot, std::unique_ptr<std::vector<ElementArg>>& elements);
    Variant runWithElements(const ProcDef& p, ClassInstance* self, Variant* locals,
                            const std::vector<ElementArg>& elements);
    Variant invoke(const ProcDef& p, ClassInstance* self, Variant* args, size_t n);
    Q_ALWAYS_INLINE Variant runProc(const ProcDef& p, ClassInstance* self, Variant* locals);
    Variant callBuiltin(const Expr& e);
    Variant objectOf(const Expr& e);
    [[noreturn]] void undefined(const Expr& e, int number);
    void setErrFrom(const ScriptError& e);

    Symbols m_sym;
    std::vector<std::unique_ptr<Unit>> m_units;
    std::map<std::pair<QString, const ProcDef*>, Unit*> m_textCache; // Execute and Eval texts
    Frame m_global;
    Frame* m_frame = &m_global;
    int m_line = 0;
    qint64 m_steps = 0;
    Object* m_errObj = nullptr;
    ErrObject* m_err = nullptr;
    uint32_t m_rndState = 0x50000;
    double m_lastRnd = 0x50000 / 16777216.0; // Rnd(0) before any Rnd: the starting seed
    std::shared_ptr<bool> m_alive;
    Variant m_script; // Me outside a class, made on first use
    std::vector<QString> m_appendTexts; // see execAppend
};

// An instance of a script class: its fields by slot, its members through the machine.
class ClassInstance final : public Object {
public:
    ClassInstance(Machine& m, ClassDef& def);
    QString typeName() const override { return m_def.name; }
    Variant getMember(const QString& name, Args args) override;
    void setMember(const QString& name, Args args, const Variant& value, bool isSet) override;
    Variant callMember(const QString& name, Args args) override;
    Variant getDefault(Args args) override;
    void setDefault(Args args, const Variant& value) override;

    ClassDef& def() { return m_def; }
    std::vector<Variant> fields;

private:
    void lastReleased() override;
    Machine* machine() const;
    Machine& m_machine;
    ClassDef& m_def;
    std::weak_ptr<bool> m_alive;
};

} // namespace korva::vbscript
