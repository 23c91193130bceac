/*
 * Reads the commands from a text file into the shared state and finds them by code. At start-up
 * pvLoadActionCommands chooses the file, readActionCatalogue skips its header and has an
 * EntryReader take one entry after another, and setActionCommands moves the result into
 * gActionsState and rebuilds the hash index. The two code lookups answer from that index alone, so
 * the commands must be replaced through setActionCommands; otherwise the index would hold
 * positions of the old list.
 */
#include "actions/ActionCatalogue.h"

#include "actions/ActionsState.h"
#include "actions/SequentialText.h"
#include "base/Log.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"

#include <QFile>
#include <QHash>

#include <utility>

namespace korva {

namespace {

// Reads one entry from a text it shares with its caller. Each step answers false on a fault and
// leaves the message in error, so steps can be chained with || and reading stops at the first
// fault.
struct EntryReader {
    SequentialText& in;
    QString error;
    int line = 0;  // where the item being read began

    bool fail(const QString& what)
    {
        error = QStringLiteral("line %1: %2").arg(line).arg(what);
        return false;
    }
    bool text(QString& out, const char* what)
    {
        // Taken before the read, which moves the position on, so that a message names the line
        // where the item begins.
        line = in.lineNumber();
        const std::optional<QString> item = in.readItem();
        if (!item)
            return fail(QStringLiteral("the file ends before %1").arg(QLatin1String(what)));
        out = *item;
        return true;
    }
    bool number(int16_t& out, const char* what)
    {
        line = in.lineNumber();
        const std::optional<int32_t> item = in.readNumber();
        // The range is checked before narrowing: 40000 is refused here, where the cast would turn
        // it into -25536.
        if (!item || *item < INT16_MIN || *item > INT16_MAX)
            return fail(QStringLiteral("%1 is no whole number").arg(QLatin1String(what)));
        out = int16_t(*item);
        return true;
    }

    // One entry, from its head to its last parameter.
    bool entry(ActionCommandDef& e)
    {
        // The order of these calls is the order of the items in the file; a changed order would
        // put texts into the wrong fields.
        if (!number(e.NeedsRecord, "the record flag") || !text(e.Group, "the group") || !text(e.Note, "the help topic")
            || !text(e.Code, "the code") || !text(e.DisplayText, "the display text")
            || !number(e.ParamCount, "the parameter count"))
            return false;
        // The arrays have actionParamSlots places, so this check keeps the parameter loop below
        // inside them.
        if (e.ParamCount < 0 || e.ParamCount > actionParamSlots)
            return fail(QStringLiteral("\"%1\" has %2 parameters; at most %3 fit").arg(e.Code).arg(e.ParamCount).arg(actionParamSlots));
        // The marks are taken off in a fixed order, "-" before "*": "-*NET: Get" sets both
        // Separator and HasResult and leaves "NET: Get".
        if (e.DisplayText.startsWith(u'-')) {
            e.DisplayText.remove(0, 1);
            e.Separator = true;
        }
        if (e.DisplayText.startsWith(u'*')) {
            e.DisplayText.remove(0, 1);
            e.HasResult = 1;
            line = in.lineNumber();
            const std::optional<QString> result = in.readLine();
            if (!result)
                return fail(QStringLiteral("\"%1\" has no result line").arg(e.Code));
            e.ResultText = result->trimmed();
            if (e.ResultText.startsWith(u'!')) {
                e.ResultText.remove(0, 1);
                e.ResultMarked = 1;
            }
        }
        for (int k = 0; k < e.ParamCount; ++k) {
            const auto i = size_t(k);
            if (!number(e.ParamType[i], "a parameter type") || !text(e.ParamLabel[i], "a parameter label")
                || !text(e.ParamEmptyText[i], "a parameter's empty text"))
                return false;
            if (e.ParamLabel[i].startsWith(u'!')) {
                e.ParamLabel[i].remove(0, 1);
                e.ParamBold[i] = 1;
            }
            // A choice list stands in the file for this type alone. Reading one for another type
            // would swallow the next parameter's type and shift all that follows.
            if (e.ParamType[i] == DT_CHOICE && !text(e.ParamChoices[i], "a choice list"))
                return false;
        }
        return true;
    }
};

// Every executed action looks its code up, so the first index of each code is kept by exact
// and by lower-case code.
struct CodeIndex {
    QHash<QString, int16_t> exact;
    QHash<QString, int16_t> lower;
};

CodeIndex& codeIndex()
{
    static CodeIndex index;
    return index;
}

void rebuildIndex()
{
    CodeIndex& index = codeIndex();
    // Emptied first, since the loop keeps indexes it finds already present and would otherwise
    // prefer those of the previous catalogue.
    index = {};
    for (int16_t i = 0; i < gActionsState.actionCommandCount; ++i) {
        const QString& code = gActionsState.actionCommands[size_t(i)].Code;
        // insert replaces a held value, so the held index is put back if there is one: for a code
        // at entries 3 and 7 the index stays 3.
        index.exact.insert(code, index.exact.value(code, i));
        const QString lower = code.toLower();
        index.lower.insert(lower, index.lower.value(lower, i));
    }
}

} // namespace

void setActionCommands(std::vector<ActionCommandDef> entries)
{
    gActionsState.actionCommands = std::move(entries);
    // Indexes are int16_t, so the count stops at 32767; entries beyond that stay in the vector but
    // are not indexed.
    gActionsState.actionCommandCount
        = int16_t(std::min<size_t>(gActionsState.actionCommands.size(), INT16_MAX));
    rebuildIndex();
}

CatalogueReadResult readActionCatalogue(const QString& path, std::vector<ActionCommandDef>& entries)
{
    // Emptying here keeps entries of a half-read language file from mixing with those of the
    // general file read after it.
    entries.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("%1: %2").arg(path, file.errorString())};
    SequentialText in(QString::fromUtf8(file.readAll()));
    for (;;) {
        const std::optional<QString> line = in.readLine();
        if (!line)
            return {false, QStringLiteral("%1: no line \"***\" ends the file's header").arg(path)};
        if (*line == QLatin1String("***"))
            break;
    }
    while (!in.atEnd()) {
        ActionCommandDef entry;
        EntryReader reader {in, {}};
        if (!reader.entry(entry))
            return {false, QStringLiteral("%1, %2").arg(path, reader.error)};
        // Reached by complete entries alone: the one in which a fault was found is dropped, those
        // before it stay.
        entries.push_back(std::move(entry));
        if (in.atEnd())
            break;
        in.readLine();  // the line between entries
    }
    return {true, {}};
}

void pvLoadActionCommands()
{
    const QString languageFile
        = gProgram.appPath + QStringLiteral("data/ubact_") + gProgram.langCode + QStringLiteral(".dat");
    const QString generalFile = gProgram.appPath + QStringLiteral("data/ubact.dat");
    std::vector<ActionCommandDef> entries;
    CatalogueReadResult read;
    if (QFile::exists(languageFile))
        read = readActionCatalogue(languageFile, entries);
    // read.ok starts as false, so a missing language file leads here just as a faulty one does.
    if (!read.ok)
        read = readActionCatalogue(generalFile, entries);
    if (!read.ok)
        txLogEvent(QStringLiteral("The action catalogue could not be read: ") + read.error, QStringLiteral("error"));
    // Done after a failure too: the entries before the fault become the catalogue, which may then
    // be empty.
    setActionCommands(std::move(entries));
}

// A caller that must tell a miss from entry 0 compares the entry's Code afterwards, and checks
// first that the catalogue is not empty.
int16_t pvGetActionIndex(const QString& code) { return codeIndex().exact.value(code, 0); }

int16_t pvFindActionCode(const QString& code) { return codeIndex().lower.value(code.toLower(), -1); }

QString pvGetActionCategoryIcon(const QString& displayText)
{
    static const QHash<QString, QString> icons {
        {QStringLiteral("FLD"), QStringLiteral("act_field")}, {QStringLiteral("FST"), QStringLiteral("fst")},
        {QStringLiteral("FLS"), QStringLiteral("act_field_set")}, {QStringLiteral("DBS"), QStringLiteral("act_dbs")},
        {QStringLiteral("FOL"), QStringLiteral("rooticon")}, {QStringLiteral("NET"), QStringLiteral("act_net")},
        {QStringLiteral("COM"), QStringLiteral("dbnext")}, {QStringLiteral("DBI"), QStringLiteral("act_dbi")},
        {QStringLiteral("REC"), QStringLiteral("rec")}, {QStringLiteral("DBO"), QStringLiteral("act_dbo")},
        {QStringLiteral("DES"), QStringLiteral("design")}, {QStringLiteral("DBX"), QStringLiteral("act_dbx")},
        {QStringLiteral("SOF"), QStringLiteral("act_soft")}, {QStringLiteral("FOR"), QStringLiteral("cycle")},
        {QStringLiteral("NAV"), QStringLiteral("act_nav")}, {QStringLiteral("VAR"), QStringLiteral("var")},
        {QStringLiteral("SCR"), QStringLiteral("act2")}, {QStringLiteral("ATT"), QStringLiteral("att")},
    };
    // "NET: Get" is looked up as "NET" and gives "act_net". The letters must match in case.
    return icons.value(displayText.left(3));
}

} // namespace korva
