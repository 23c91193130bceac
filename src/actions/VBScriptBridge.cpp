#include "actions/VBScriptBridge.h"

#include "actions/ActionRunner.h"
#include "actions/ActionsState.h"
#include "actions/ScriptVars.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/Progress.h"
#include "platform/vbscript/Script.h"
#include "store/FormFields.h"
#include "store/OpenRecordPool.h"
#include "store/RecordLookup.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/ValueNormalize.h"
#include "store/ValueType.h"

#include <QRegularExpression>
#include <QScopedValueRollback>

#include <algorithm>
#include <memory>
#include <vector>

namespace korva {

namespace {

using vbscript::Variant;

// "korva_res": every text assigned to its Text lands in the capture list, without its first
// four characters. Variables no longer travel through it; it stays for scripts that use it.
class ResultBox final : public vbscript::HostObject {
public:
    QString typeName() const override { return QStringLiteral("TextBox"); }
    bool getProperty(const QString& name, Variant& value) override
    {
        if (name != QLatin1String("text"))
            return false;
        value = Variant(m_text);
        return true;
    }
    bool setProperty(const QString& name, const Variant& value) override
    {
        if (name != QLatin1String("text"))
            return false;
        m_text = value.toString();
        gActionsState.vBScriptResults.append(m_text.mid(4));
        return true;
    }

private:
    QString m_text;
};

// "DB": the fields of the record copy by name.
class RecordObject final : public vbscript::HostObject {
public:
    QString typeName() const override { return QStringLiteral("VBScriptToKORVA"); }
    bool callMethod(const QString& name, const QList<Variant>& args, Variant& result) override
    {
        const QString first = args.isEmpty() ? QString() : args[0].toString();
        if (name == QLatin1String("init")) {
            Init();
        } else if (name == QLatin1String("getvalue")) {
            result = Variant(GetValue(first));
        } else if (name == QLatin1String("setvalue")) {
            result = Variant::boolean(SetValue(first, args.size() > 1 ? args[1].toString() : QString()));
        } else if (name == QLatin1String("onerror")) {
            OnError(first, args.size() > 1 ? args[1].toString() : QString());
        } else {
            return false;
        }
        return true;
    }

    void Init()
    {
        m_formIndex = frFormIndex(gActionsState.vBScriptRecord.FormId);
        m_changed.clear();
    }

    // The fields SetValue changed since Init, in the order of their first change.
    const std::vector<int32_t>& changedFields() const { return m_changed; }

    QString GetValue(const QString& fieldName)
    {
        if (m_formIndex < 0) {
            OnError(QStringLiteral("GetValue"), noRecord());
            return {};
        }
        const int32_t id = suFieldIdByName(m_formIndex, fieldName);
        if (id < 1) {
            OnError(QStringLiteral("GetValue"), notFound(fieldName));
            return {};
        }
        return qeFieldText(gActionsState.vBScriptRecord, id, false, false, {});
    }

    bool SetValue(const QString& fieldName, QString value)
    {
        if (m_formIndex < 0) {
            OnError(QStringLiteral("SetValue"), noRecord());
            return false;
        }
        const int32_t id = suFieldIdByName(m_formIndex, fieldName);
        if (id < 1) {
            OnError(QStringLiteral("SetValue"), notFound(fieldName));
            return false;
        }
        qeNormalizeValue(m_formIndex, id, value);
        // Only the copy changes: the windows see the value once the VBScript has succeeded.
        if (!qeSetData(gActionsState.vBScriptRecord, id, value, true, QStringLiteral("SetValue")))
            return false; // the refusal has been told
        if (std::find(m_changed.begin(), m_changed.end(), id) == m_changed.end())
            m_changed.push_back(id);
        return true;
    }

    static void OnError(const QString& procedure, const QString& text)
    {
        suMsgBox(QStringLiteral("Error in ") + procedure + QStringLiteral(": ") + text, MsgBoxOkOnly);
    }

private:
    static QString notFound(const QString& fieldName)
    {
        return QStringLiteral("Field with name '") + fieldName + QStringLiteral("' was not found.");
    }

    // A script run without a record of a known record type has no fields to read or write.
    static QString noRecord() { return QStringLiteral("There is no current record."); }

    int16_t m_formIndex = -1;
    std::vector<int32_t> m_changed;
};

// The script control of the program run, set up at its first use and never reset.
struct ScriptControl {
    vbscript::Script script;
    std::shared_ptr<RecordObject> db = std::make_shared<RecordObject>();

    ScriptControl()
    {
        script.setMsgBoxHandler([](const QString& prompt, int buttons, const QString& title) {
            return int(suMsgBox(prompt, buttons, title));
        });
        script.setInputBoxHandler([](const QString& prompt, const QString&, const QString& defaultText, bool& cancelled) {
            const QString answer = suInputBox(prompt, defaultText);
            cancelled = gProgram.dialogCancelled == QLatin1String("1");
            return cancelled ? QString() : answer;
        });
        script.addObject(QStringLiteral("korva_res"), std::make_shared<ResultBox>());
        script.addObject(QStringLiteral("DB"), db);
    }
};

ScriptControl& scriptControl()
{
    static ScriptControl control;
    return control;
}

QString lineOf(const QString& text, int line)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text.split(breaks);
    return line >= 1 && line <= lines.size() ? lines[line - 1] : QString();
}

const QString paragraph = QStringLiteral("\r\n\r\n");

// The error is shown with OK; inside a cycle it asks once whether the script goes on, so that
// a VBScript failing on every record shows one box, not one per record: after Yes the later
// errors of the run are logged, No stops every running script.
void reportError(const QString& executed, const vbscript::RunResult& error)
{
    const QString text = QStringLiteral("Error during execution VBScript.") + paragraph + QStringLiteral("Line Number: ")
        + QString::number(error.line) + paragraph + QStringLiteral("Error: ") + error.description + paragraph
        + QStringLiteral("Line Content: ") + lineOf(executed, error.line);
    if (gActionsState.cycleDepth <= 0) {
        suMsgBox(text, MsgBoxExclamation);
    } else if (gActionsState.vBScriptErrorsGoOn) {
        pvLogScriptError(text);
    } else if (suMsgBox(text + paragraph + txGetText(6631, 2), MsgBoxYesNo | MsgBoxExclamation) == AnswerYes) {
        gActionsState.vBScriptErrorsGoOn = true;
    } else {
        gActionsState.debugStopRequest = true;
    }
}

// A running VBScript pauses every pulseSteps statements and loop passes: window events go
// through (the main window and its menus stay disabled meanwhile, as under any progress
// display), and after questionSteps of them (some seconds) the user is asked whether it goes
// on, as the action language asks after too many go-to jumps.
constexpr qint64 pulseSteps = 20'000;
constexpr qint64 defaultQuestionSteps = 250'000'000;
qint64 questionSteps = defaultQuestionSteps;

class RunGuard {
public:
    explicit RunGuard(vbscript::Script& script)
        : m_script(script)
        , m_progressWasShown(gProgram.progressShown)
    {
        m_script.setStepLimit(pulseSteps);
        m_script.setStepLimitHandler([this] { return pulse(); });
    }
    ~RunGuard()
    {
        m_script.setStepLimitHandler({});
        m_script.setStepLimit(0);
        if (m_pulses > 0 && !m_progressWasShown)
            suShowProgress(200);
    }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

    bool stopped() const { return m_stopped; }

private:
    bool pulse()
    {
        ++m_pulses;
        QString value = QStringLiteral("?0");
        suShowProgress(value, txGetText(6631, 0));
        m_sinceQuestion += pulseSteps;
        if (m_sinceQuestion >= questionSteps) {
            m_sinceQuestion = 0;
            m_stopped = suMsgBox(txGetText(6631, 1), MsgBoxYesNo | MsgBoxQuestion) != AnswerYes;
        }
        return !m_stopped;
    }

    vbscript::Script& m_script;
    bool m_progressWasShown;
    qint64 m_pulses = 0;
    qint64 m_sinceQuestion = 0;
    bool m_stopped = false;
};

} // namespace

QString vbScriptName(const QString& name)
{
    static const QString replaced = QStringLiteral(" .,-+*/\\!;:&()[]{}'`");
    QString out = name;
    for (QChar& c : out) {
        if (replaced.contains(c))
            c = QLatin1Char('_');
    }
    return out;
}

void setVBScriptQuestionSteps(qint64 steps) { questionSteps = steps > 0 ? steps : defaultQuestionSteps; }

QString pvRunVBScript(const QString& code, VarStore& vars, RecordData& record)
{
    // One record copy and one capture list: a VBScript started while another runs (from a
    // timer or a click while the first shows a box or lets window events through) would
    // change the first one's record. It does not run.
    static bool running = false;
    if (running) {
        pvLogScriptError(txGetText(6631, 4));
        return {};
    }
    const QScopedValueRollback busy(running, true);
    ScriptControl& control = scriptControl();
    RecordData& target = pooledRecord(record);
    gActionsState.vBScriptRecord = target;
    gActionsState.vBScriptRecord.PoolSlot = -1;
    gActionsState.vBScriptRecord.OwnSlot = -1;
    control.db->Init();
    gActionsState.vBScriptResults.clear();

    // The values are bound as they stand: quotes and line breaks stay, and no value becomes code.
    QStringList names;
    for (int32_t i = 0; i < vars.Count; ++i) {
        const VarEntry& entry = vars.Entries[size_t(i)];
        names << vbScriptName(entry.Name);
        if (!names.back().isEmpty())
            control.script.setVariable(names.back(), Variant(entry.Value));
    }

    const QString executed = code + QStringLiteral("\r\n");
    RunGuard guard(control.script);
    vbscript::RunResult run = control.script.execute(executed);
    if (guard.stopped()) {
        // Stopped by the user: nothing comes back, and the scripts that run it stop too.
        pvLogScriptError(txGetText(6631, 3));
        gActionsState.debugStopRequest = true;
        return {};
    }
    QStringList finals;
    if (run.ok) {
        try {
            for (const QString& name : names)
                finals << (name.isEmpty() ? QString() : control.script.variable(name).toString());
        } catch (const vbscript::ScriptError& e) {
            run.ok = false;
            run.number = e.number;
            run.line = 0;
            run.description = e.description;
        }
    }
    if (!run.ok) {
        reportError(executed, run);
        return {};
    }
    for (int32_t i = 0; i < vars.Count; ++i)
        pvSetVar(vars, vars.Entries[size_t(i)].Name, finals[i], true);
    // The changed fields are set on the record itself first, so that the windows showing it
    // show the new values; the copy then replaces it whole.
    // A refused field (told) leaves the record as it was: the copy does not replace it.
    for (const int32_t id : control.db->changedFields())
        if (!qeSetData(target, id, qeGetData(gActionsState.vBScriptRecord, id), false, QStringLiteral("SetValue")))
            return {};
    const int32_t poolSlot = target.PoolSlot;
    const int32_t ownSlot = target.OwnSlot;
    target = gActionsState.vBScriptRecord;
    target.PoolSlot = poolSlot;
    target.OwnSlot = ownSlot;
    return {};
}

} // namespace korva
