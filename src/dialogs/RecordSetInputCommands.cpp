/*
 * Three script commands that open a record chooser and store the chosen ids in the action's
 * variable through setActionVariable. Two use the full record picker with decoded settings, and
 * the third offers a plain list of ids. Each returns "0" whether or not something was chosen, so a
 * script has to look at the variable. When settings are missing or do not decode, the command ends
 * before the variable is touched.
 */
#include "dialogs/RecordSetInputCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ScriptVars.h"
#include "actions/commands/ActionVariable.h"
#include "base/LanguageTexts.h"
#include "base/TextCodec.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/RecordIdPicker.h"
#include "dialogs/RecordPicker.h"
#include "records/PickerState.h"
#include "store/Database.h"
#include "store/FolderFromPar.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordList.h"
#include "store/IdList.h"

#include <vector>

namespace korva {

namespace {

// A chooser's answer of ids one a line as a list.
QString linesAsList(const QString& answer)
{
    // The multiple picker joins ids by CR LF, while id lists in variables are separated by blanks:
    // "12", CR LF, "15" becomes "12 15". The copy keeps the caller's answer unchanged.
    return trimBlanks(QString(answer).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
}

// The chooser settings of a parameter, decoded; false (reported) when a stored text does not
// decode.
bool chooserSettings(const QString& stored, QString& settings)
{
    settings = txDecodeString(stored);
    // An empty decoded text counts as a failure only when something was stored. Settings that were
    // never given pass as empty, and a caller that needs them must check for that itself.
    if (!stored.isEmpty() && settings.isEmpty()) {
        pvLogScriptError(txGetText(4755, 2));
        return false;
    }
    return true;
}

} // namespace

QString actVarInputRecordSet(ActionContext& c)
{
    QString settings;
    if (!chooserSettings(c.Action.P[2], settings))
        return QStringLiteral("0");
    int32_t folderId = pvFolderIDFromPar(c.Action.P[1], c.Vars, true);
    // A parameter that does not lead to a folder falls back to the folder currently open in the
    // database.
    if (!neIsFolder(folderId))
        folderId = gDatabase.curFolder.Id;
    // suPickRecord takes -1 as "no form filter", so a form id that is absent or reads as 0 has to
    // be translated.
    int32_t formFilter = idFromText(ParGet(settings, QStringLiteral("inputrec_formid")));
    if (formFilter == 0)
        formFilter = -1;
    // Makes the script's variables available while the picker is open; they are cleared again
    // after it has closed, so they do not outlast the command.
    gPickerVars = c.Vars;
    QString offered;
    QString value;
    if (c.sub(3) == QLatin1String("one")) {
        int32_t recordId = 0;
        value = suPickRecord(
            recordId, c.Record, formFilter, QString(), folderId, false, true, settings, offered);
        // The single picker answers "0" for no record; anything below 1 is stored as an empty
        // text, which matches what the multiple picker leaves behind.
        if (mathSafeVal(value, true) < 1)
            value.clear();
    } else {
        value
            = linesAsList(suPickRecords(c.Record, formFilter, QString(), folderId, true, settings, offered));
    }
    setActionVariable(c, value);
    pvClearVarStore(gPickerVars);
    return QStringLiteral("0");
}

QString actVarInputRecordSetFromList(ActionContext& c)
{
    if (c.Action.P[2].isEmpty()) {
        pvLogScriptError(txGetText(4755, 0));
        return QStringLiteral("0");
    }
    QString settings;
    if (!chooserSettings(c.Action.P[3], settings))
        return QStringLiteral("0");
    // chooserSettings lets empty settings through, but this command requires them and reports
    // their absence with a text of its own.
    if (settings.isEmpty()) {
        pvLogScriptError(txGetText(4755, 1));
        return QStringLiteral("0");
    }
    int32_t formFilter = idFromText(c.Action.P[2]);
    // There is no folder parameter here: the picker starts in the main folder, and the ids read
    // from the variable are handed over as the record list.
    int32_t folderId = mainFolderId;
    QString offered = pvGetVarValue(c.Vars, c.Action.P[1]);
    setActionVariable(
        c, linesAsList(suPickRecords(c.Record, formFilter, QString(), folderId, true, settings, offered)));
    return QStringLiteral("0");
}

QString actVarInputRecordSetPlain(ActionContext& c)
{
    std::vector<int32_t> ids;
    int32_t count = 0;
    // An empty variable simply yields an empty list, and count goes along with the ids to the list
    // picker, which limits it to the vector's size.
    pvParseIdList(pvGetVarValue(c.Vars, c.Action.P[1]), ids, count, QStringLiteral(" "));
    setActionVariable(c, suPickRecordFromIds(count, ids, c.Action.P[2], c.sub(3) == QLatin1String("one")));
    return QStringLiteral("0");
}

void installRecordSetInputCommands()
{
    // The texts are the command codes that scripts use, so changing one would stop existing
    // scripts from finding the command.
    registerAction(QStringLiteral("var_input_rset"), actVarInputRecordSet);
    registerAction(QStringLiteral("var_rset_inputx"), actVarInputRecordSetFromList);
    registerAction(QStringLiteral("var_rset_input"), actVarInputRecordSetPlain);
}

} // namespace korva
