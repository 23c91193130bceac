/*
 * Lets a script work on one table of an outside database that stays open between commands.
 * actExportStart opens it and sets gExtRecordsetOpen, without which actExportOp refuses to run;
 * actExportOp then finds the operation by its short word. gExtEditState holds "in_edit" while a
 * row has unfinished changes, and the operations that move to or add a row finish that edit first.
 */
#include "actions/commands/OutsideDbCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ActionSecrets.h"
#include "actions/ExtDbConnection.h"
#include "actions/OutsideDb.h"
#include "actions/commands/WholeNumber.h"
#include "base/LanguageTexts.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"

#include <QHash>

namespace korva {

namespace {

// The same parameter is the field number for "get" and "set" and the number of rows for "mov".
int32_t fieldOrRows(const ActionContext& c) { return wholeNumberOf(mathSafeVal(c.expanded(1), true)); }

// "get": the field's value, or a script error when there is no such field or no current row.
QString readCell(const ActionContext& c)
{
    const int32_t field = fieldOrRows(c);
    QString value;
    // The field count itself is already out of range: with 3 fields, field 3 is refused.
    if (field < extDbFieldCount() && !extDbAtEnd()) {
        extDbReadField(field, value);
        return value;
    }
    pvLogScriptError(QStringLiteral("Can not read cell %1 value from an external db").arg(field));
    return {};
}

// "set": opens an edit of the current row unless one is pending; writes only a field that exists.
QString writeCell(const ActionContext& c)
{
    // Further "set" steps join the pending edit. After "add" the state is "in_edit" as well, so
    // the values go into the new row and no edit of an existing one is opened.
    if (gExtEditState != QLatin1String("in_edit")) {
        extDbEdit();
        gExtEditState = QStringLiteral("in_edit");
    }
    const int32_t field = fieldOrRows(c);
    if (field < extDbFieldCount())
        extDbWriteField(field, c.expanded(3));
    return QStringLiteral("0");
}

// The move is a template argument, so each instance is a plain function that fits the table. The
// edit is finished before the move, while its row is still the current one.
template <void (*move)()> QString finishThen(const ActionContext&)
{
    pvFinishOutsideEdit();
    move();
    return QStringLiteral("0");
}

QString moveBy(const ActionContext& c)
{
    pvFinishOutsideEdit();
    extDbMove(fieldOrRows(c));
    return QStringLiteral("0");
}

QString addOutsideRow(const ActionContext&)
{
    pvFinishOutsideEdit();
    extDbAddNew();
    gExtEditState = QStringLiteral("in_edit");
    return QStringLiteral("0");
}

using OutsideOperation = QString (*)(const ActionContext&);

const QHash<QString, OutsideOperation>& outsideOperations()
{
    static const QHash<QString, OutsideOperation> table{
        {QStringLiteral("fst"), finishThen<extDbMoveFirst>},
        {QStringLiteral("lst"), finishThen<extDbMoveLast>},
        {QStringLiteral("nxt"), finishThen<extDbMoveNext>},
        {QStringLiteral("mov"), moveBy},
        {QStringLiteral("add"), addOutsideRow},
        {QStringLiteral("get"), readCell},
        {QStringLiteral("set"), writeCell},
    };
    return table;
}

} // namespace

QString actExportStart(ActionContext& c)
{
    // The connection can change any database file the script names.
    if (!pvAskFileSystemGrant(c.Action.Code))
        return {};
    // Must come before P1 is expanded, since it may fill a secret into the action. The text it
    // gets is built from the display form of the connect string.
    pvFillActionSecret(c.Action, glFillPlaceholder(txGetText(6622, 3), outsideConnectForDisplay(c.Action.P[0])));
    const QString source = c.expanded(0);
    const QString table = trimBlanks(c.expanded(1).toLower());
    // Assigned on failure too, so after a failed start "export_op" logs an error and does nothing.
    gExtRecordsetOpen = ieExtDbOpen(source, table);
    return gExtRecordsetOpen ? QStringLiteral("1") : QString();
}

QString actExportSql(ActionContext& c) { return ieExtDbQuery(c.expanded(0), c.expanded(1), c.expanded(2)); }

QString actExportOp(ActionContext& c)
{
    if (!gExtRecordsetOpen) {
        pvLogScriptError(txGetText(3600, 2));
        return {};
    }
    const OutsideOperation operation = outsideOperations().value(c.sub(0));
    // An unknown word yields a null pointer from the table and is answered with "0", leaving the
    // row and any pending edit as they are.
    return operation ? operation(c) : QStringLiteral("0");
}

QString actExportEnd(ActionContext&)
{
    extDbClose();
    return QStringLiteral("0");
}

} // namespace korva
