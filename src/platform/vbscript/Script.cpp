/*
 * Gives the host its interface to the script engine: it runs code, exchanges global variables,
 * lends host objects to scripts and installs callbacks and limits. All of this works on the one
 * Machine created in the constructor. Errors are translated in both directions: a HostError from a
 * lent object is raised as a script error, and a ScriptError that escapes a run becomes a
 * RunResult. Global names are lowered before each lookup, so the host may use any case.
 */
#include "platform/vbscript/Script.h"

#include "platform/vbscript/ErrorText.h"
#include "platform/vbscript/Machine.h"

#include <new>

namespace korva::vbscript {

namespace {

// Lends a host object to the engine.
class HostObjectRef final : public Object {
public:
    // Shares ownership, so the host object lives at least as long as this wrapper.
    explicit HostObjectRef(std::shared_ptr<HostObject> host) : m_host(std::move(host)) {}
    QString typeName() const override { return m_host->typeName(); }

    // Without arguments a property is tried before a method; with arguments only a method can
    // answer. callMember tries them the other way round, so a name that is both reads as the
    // property here and runs as the method there.
    Variant getMember(const QString& name, Args args) override
    {
        return guarded([&] {
            Variant v;
            if (args.empty() && m_host->getProperty(name, v))
                return v;
            if (m_host->callMethod(name, list(args), v))
                return v;
            raiseNoMember(name);
        });
    }
    Variant callMember(const QString& name, Args args) override
    {
        return guarded([&] {
            Variant v;
            if (m_host->callMethod(name, list(args), v))
                return v;
            if (args.empty() && m_host->getProperty(name, v))
                return v;
            raiseNoMember(name);
        });
    }
    void setMember(const QString& name, Args args, const Variant& value, bool) override
    {
        // Host properties have no index, so an assignment with arguments raises 450 before the
        // host is asked.
        if (!args.empty())
            raiseError(450);
        guarded([&] {
            if (!m_host->setProperty(name, value))
                raiseNoMember(name);
            return Variant();
        });
    }

private:
    static QList<Variant> list(Args args)
    {
        QList<Variant> out;
        out.reserve(qsizetype(args.size()));
        // The host is handed the dereferenced value, not a reference to a script variable.
        for (const Variant& a : args)
            out.push_back(a.deref());
        return out;
    }
    template<typename F>
    static Variant guarded(F f)
    {
        try {
            return f();
        } catch (const HostError& e) {
            // Number and description are carried over, so the script sees the error the host
            // chose.
            raiseError(e.number, e.description);
        }
    }

    std::shared_ptr<HostObject> m_host;
};

RunResult failure(const ScriptError& e)
{
    RunResult r;
    r.ok = false;
    r.number = e.number;
    r.line = e.line;
    r.column = e.column;
    // A description carried by the error wins; the standard text for the number only fills a gap.
    // The source below follows the same rule, with the number choosing between compilation and
    // runtime.
    r.description = e.description.isEmpty() ? errorText(e.number) : e.description;
    if (!e.source.isEmpty())
        r.source = e.source;
    else
        r.source = isCompileError(e.number) ? QStringLiteral("VBScript compilation error")
                                            : QStringLiteral("VBScript runtime error");
    return r;
}

template<typename F>
RunResult guardedRun(F f)
{
    try {
        f();
        return {};
    } catch (const ScriptError& e) {
        return failure(e);
    } catch (const std::bad_alloc&) {
        // Memory exhaustion has no ScriptError of its own, so one is built with number 7 and takes
        // the same path to a RunResult.
        ScriptError e;
        e.number = 7;
        return failure(e);
    }
}

} // namespace

// False means "not handled" in these three defaults, so a host overrides just what it supports and
// other names end in the missing-member error.
bool HostObject::getProperty(const QString&, Variant&)
{
    return false;
}

bool HostObject::setProperty(const QString&, const Variant&)
{
    return false;
}

bool HostObject::callMethod(const QString&, const QList<Variant>&, Variant&)
{
    return false;
}

Script::Script() : m_machine(std::make_unique<Machine>()) {}

Script::~Script() = default;

RunResult Script::execute(const QString& code)
{
    return guardedRun([&] { m_machine->run(code); });
}

RunResult Script::evaluate(const QString& expression, Variant& result)
{
    // The assignment follows a successful evaluation, so result keeps its old value when an error
    // is raised.
    return guardedRun([&] { result = m_machine->evaluate(expression); });
}

void Script::setVariable(const QString& name, const Variant& value)
{
    Symbols& sym = m_machine->symbols();
    const QString key = name.toLower();
    const auto it = sym.globalSlots.constFind(key);
    // A known name reuses its slot: setting "Total" and then "TOTAL" overwrites one global instead
    // of adding two.
    const int slot = it != sym.globalSlots.cend() ? *it : sym.addGlobal(key);
    sym.values[size_t(slot)] = value.deref();
}

// An unknown name gives a default Variant; hasVariable tells it apart from a global holding such a
// value.
Variant Script::variable(const QString& name) const
{
    const Symbols& sym = m_machine->symbols();
    const auto it = sym.globalSlots.constFind(name.toLower());
    return it == sym.globalSlots.cend() ? Variant() : sym.values[size_t(*it)];
}

bool Script::hasVariable(const QString& name) const
{
    return m_machine->symbols().globalSlots.contains(name.toLower());
}

void Script::addObject(const QString& name, std::shared_ptr<HostObject> object)
{
    setVariable(name, Variant::object(new HostObjectRef(std::move(object))));
    // setVariable does not consult constants, so the host can still replace the object under the
    // same name later.
    m_machine->symbols().constants.insert(name.toLower());
}

void Script::setMsgBoxHandler(std::function<int(const QString&, int, const QString&)> handler)
{
    m_machine->msgBox = std::move(handler);
}

void Script::setInputBoxHandler(
    std::function<QString(const QString&, const QString&, const QString&, bool&)> handler)
{
    m_machine->inputBox = std::move(handler);
}

void Script::setStepLimit(qint64 steps)
{
    m_machine->stepLimit = steps;
}

void Script::setStepLimitHandler(std::function<bool()> handler)
{
    m_machine->stepLimitHandler = std::move(handler);
}

void Script::setMaxCallDepth(int depth)
{
    m_machine->maxDepth = depth;
}

} // namespace korva::vbscript
