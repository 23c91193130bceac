/*
 * Reads and writes script variables, by trimmed lower-case name, in three stores: the database's
 * globals, its statics and the store the caller passes. A write goes to globals or statics only if
 * the database head declares the name there and the call is not direct. A read tries the built-in
 * variables first, which initBuiltinVars must have listed, then globals, statics and the caller's
 * store. Reads can also go by a key computed from the name.
 */
#include "actions/ScriptVars.h"

#include "actions/ActionsState.h"
#include "actions/BuiltinVars.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/DateRead.h"
#include "common/DateSerial.h"
#include "common/NumberChecks.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "formula/TextKeys.h"
#include "net/DbChangeSend.h"
#include "net/ShareRequests.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/NetMode.h"
#include "store/StoreState.h"

#include <QClipboard>
#include <QGuiApplication>

namespace korva {

namespace {

constexpr int keyDigestLength = 13;
const QString crlf = QStringLiteral("\r\n");

QString normalized(const QString& name) { return name.trimmed().toLower(); }

// True when the name is one whole line of the CR LF separated names (compared exactly). Runs
// on every set of a variable, so it looks without building texts.
bool declaredIn(const QString& names, const QString& name)
{
    const qsizetype length = name.size();
    // A hit inside a longer name does not count, so the search goes on from the next character. In
    // "ab", CR LF, "abc", the name "abc" is found at 4, after the line break, and ends the text:
    // true. "bc" is found at 5, in the middle of a line: false.
    for (qsizetype at = names.indexOf(name); at >= 0; at = names.indexOf(name, at + 1)) {
        const bool startsLine = at == 0 || (at >= 2 && QStringView(names).sliced(at - 2, 2) == crlf);
        const qsizetype end = at + length;
        const bool endsLine = end == names.size() || (end + 2 <= names.size() && QStringView(names).sliced(end, 2) == crlf);
        if (startsLine && endsLine)
            return true;
    }
    return false;
}

// The value as formulas read it: a date text becomes its day number, anything else a number text.
QString asNumberText(const QString& value)
{
    // A text that passes as both date and number stays a number. A date that cannot be read falls
    // through to the number conversion too.
    if (isDateText(value) && !mathIsNumberText(value, false)) {
        if (const auto serial = readDateTime(value))
            return cstr(dateOnly(*serial));
    }
    return glNormalizeNumText(value, true);
}

const VarEntry* findEntry(const VarStore& store, const QString& name, bool byKey)
{
    for (int32_t i = 0; i < store.Count; ++i) {
        if (pvVarNameMatches(store.Entries[size_t(i)], name, byKey))
            return &store.Entries[size_t(i)];
    }
    return nullptr;
}

void storeValue(VarStore& store, const QString& name, const QString& value)
{
    for (int32_t i = 0; i < store.Count; ++i) {
        VarEntry& entry = store.Entries[size_t(i)];
        if (entry.Name == name) {
            entry.Value = value;
            return;
        }
    }
    // Count says how many entries are in use; the vector may be longer. With 6 of 6 used it grows
    // to 12, and the new entry takes index 6.
    if (size_t(store.Count) >= store.Entries.size())
        store.Entries.resize(size_t(store.Count) + 6);
    store.Entries[size_t(store.Count)] = {name, mathTextHash(name), mathTextDigest13(name), value};
    ++store.Count;
}

void setSideEffects(const QString& name, const QString& value)
{
    if (name == QLatin1String("test_error")) {
        // Values collect instead of replacing each other: "a" and then "b" give "a, b".
        if (!gProgram.testErrors.isEmpty())
            gProgram.testErrors += QStringLiteral(", ");
        gProgram.testErrors += value;
    } else if (name == QLatin1String("_calendar header text")) {
        gStoreState.calendarHeaderText = value;
    } else if (name == QLatin1String("_clipboard")) {
        if (QClipboard* clipboard = QGuiApplication::clipboard()) {
            clipboard->clear();
            clipboard->setText(value);
        }
    }
}

} // namespace

void initBuiltinVars()
{
    // Emptied first, so that a repeated call adds no duplicates. The value stays blank because
    // pvGetVarValue computes it at each read.
    gActionsState.builtinVars.clear();
    for (const QString& name : gProgram.sysVarNames) {
        const QString stored = QLatin1Char('_') + name;
        gActionsState.builtinVars.push_back({stored, mathTextHash(stored), mathTextDigest13(stored), {}});
    }
}

bool pvVarNameMatches(const VarEntry& entry, const QString& name, bool byKey)
{
    if (!byKey)
        return entry.Name == name;
    // The key's length picks the field: 13 characters are compared with Key2, any other length
    // with Key1.
    return name.size() == keyDigestLength ? entry.Key2 == name : entry.Key1 == name;
}

QString pvGetVarValue(const VarStore& store, const QString& name, bool byKey, bool asNumber, bool quiet)
{
    QString key = normalized(name);
    if (key.isEmpty())
        return {};
    if (!byKey) {
        if (key == QLatin1String("_html_queries_list"))
            return htmlQueriesList();
        if (key == QLatin1String("_html_subfolders_list"))
            return htmlSubfoldersList();
    }
    for (const VarEntry& builtin : gActionsState.builtinVars) {
        if (pvVarNameMatches(builtin, key, byKey))
            return builtinVarValue(builtin.Name.mid(1), asNumber);
    }
    if (byKey && mathIsNumberText(key, false))
        key = glNormalizeNumText(key, false);
    // The order decides which value wins: a global hides a static or a caller's variable of the
    // same name.
    for (const VarStore* scope : { static_cast<const VarStore*>(&gDatabase.globalVars),
             static_cast<const VarStore*>(&gDatabase.staticVars), &store }) {
        if (const VarEntry* entry = findEntry(*scope, key, byKey))
            return asNumber ? asNumberText(entry->Value) : entry->Value;
    }
    if (!quiet)
        txLogEvent(glFillPlaceholder(txGetText(byKey ? 2151 : 2150, 0), key), QStringLiteral("Error"));
    return {};
}

void pvSetVar(VarStore& store, const QString& name, const QString& value, bool direct)
{
    const QString key = normalized(name);
    // Runs for direct sets too, and the value is still stored as a variable afterwards.
    setSideEffects(key, value);
    if (!direct && !key.isEmpty()) {
        if (declaredIn(gDatabase.head.GlobalVarNames, key)) {
            storeValue(gDatabase.globalVars, key, value);
            return;
        }
        if (declaredIn(gDatabase.head.StaticVarNames, key)) {
            storeValue(gDatabase.staticVars, key, value);
            // Other stations learn of the change from this text: setting "total" to 5 sends
            // "stat", "total" and "5" separated by character 8. The value is also kept in the
            // head's parameters as "svar_total".
            const QString payload = QStringLiteral("stat") + QChar(8) + key + QChar(8) + value;
            if (gNetMode == 2)
                netSendToServer(QStringLiteral("DBCH"), payload);
            else if (gNetMode == 1)
                netSendToOthers(0, QStringLiteral("DBCH"), payload);
            ParSetAnyText(gDbHead.Params, QStringLiteral("svar_") + key, value);
            return;
        }
    }
    if (key.isEmpty())
        return;
    storeValue(store, key, value);
}

void pvClearVarStore(VarStore& store)
{
    // The old entries stay in the vector as spare slots; loops must stop at Count, not at the
    // vector's size.
    store.Count = 0;
    store.Tag.clear();
}

} // namespace korva
