// The VBScript engine for the program: run script texts, evaluate expressions, bind global
// variables and host objects directly (no generated source), hook MsgBox and InputBox.
#pragma once

#include "platform/vbscript/Variant.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace korva::vbscript {

class Machine;

// An object of the program that scripts reach by name. Member names arrive in lower case.
// Each function answers false when the object has no such member (the script then gets error
// 438). To fail with a script error of its own, a member throws HostError.
class HostObject {
public:
    virtual ~HostObject() = default;
    virtual QString typeName() const { return QStringLiteral("Object"); }
    virtual bool getProperty(const QString& name, Variant& value);
    virtual bool setProperty(const QString& name, const Variant& value);
    virtual bool callMethod(const QString& name, const QList<Variant>& args, Variant& result);
};

struct HostError {
    int number = 5;
    QString description;
};

// The outcome of a run: ok, or the error's number, line (1-based, 0 when unknown), standard
// description and source ("VBScript compilation error" or "VBScript runtime error").
struct RunResult {
    bool ok = true;
    int number = 0;
    int line = 0;
    int column = 0;
    QString description;
    QString source;
};

class Script {
public:
    Script();
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // Runs statements at global level. Variables, procedures and classes stay defined for
    // later runs, as in one long script.
    RunResult execute(const QString& code);
    RunResult evaluate(const QString& expression, Variant& result);

    void setVariable(const QString& name, const Variant& value);
    Variant variable(const QString& name) const; // Empty when there is no such variable
    bool hasVariable(const QString& name) const;
    // The object is a constant of the scripts: they use it but cannot assign the name.
    void addObject(const QString& name, std::shared_ptr<HostObject> object);

    // MsgBox(prompt, buttons, title) answers the button (vbOK = 1 ...). Without a handler
    // MsgBox answers vbOK at once and InputBox the empty text.
    void setMsgBoxHandler(std::function<int(const QString& prompt, int buttons, const QString& title)> handler);
    void setInputBoxHandler(std::function<QString(const QString& prompt, const QString& title,
                                                  const QString& defaultText, bool& cancelled)> handler);
    // Statements and loop passes one run may take (0 = no limit) and the deepest call nesting.
    void setStepLimit(qint64 steps);
    // Asked each time a run has taken its step limit: true lets it go on for as many steps
    // again, false stops it (the run fails with stepLimitError). Without a handler the limit
    // stops the run.
    void setStepLimitHandler(std::function<bool()> handler);
    void setMaxCallDepth(int depth);

private:
    std::unique_ptr<Machine> m_machine;
};

} // namespace korva::vbscript
