/*
 * Turns parameter type codes into row editors, reads choice lists and variable names, and reshapes
 * a command's catalogue entry when the action calls a user function. That reshaping reads
 * gDatabase.userFuncs and writes into the entry it is given; the other public functions work on
 * their arguments alone.
 */
#include "actions/ActionParamTypes.h"

#include "actions/ActionCatalogue.h"
#include "actions/FieldPairs.h"
#include "actions/UserFunctionIndex.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "store/Database.h"
#include "store/Timers.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

constexpr int16_t textParType = 117;
constexpr int16_t filePathParType = 112;
constexpr int choicePrefixLength = 5;
constexpr int choiceMatchLength = 3;
constexpr double parRowHeight = 750;
constexpr int16_t designedRows = 3;

// Where the user function's id sits among the parameters, counted from 1; 0 for actions that
// call none.
int userFunctionSlot(const QString& code)
{
    if (code == QLatin1String("ufunction"))
        return 1;
    if (code == QLatin1String("op_on_recs"))
        return 2;
    return 0;
}

// Clamping to 0..most comes before the narrowing to int16_t, so a stored 70000 with most 3 gives 3
// and cannot wrap. A value that is not finite gives 0.
int16_t safeCount(const QString& params, const QString& key, int16_t most)
{
    const double value = mathSafeVal(ParGet(params, key), false);
    if (!std::isfinite(value))
        return 0;
    return int16_t(std::clamp<double>(std::round(value), 0, most));
}

} // namespace

ParRowEditor parRowEditor(int16_t type)
{
    switch (type) {
    case 1:
    case 115:
    case 117:
        return ParRowEditor::MultiLine;
    case 118:
    case 135:
        return ParRowEditor::OneLine;
    case 150:
        return ParRowEditor::VarName;
    case DT_CHOICE:
        return ParRowEditor::Choice;
    // A type code without a case gets the label, so a new type can only be edited through the
    // browse button until it is listed above.
    default:
        return ParRowEditor::Label;
    }
}

bool isFieldPairRow(int16_t type) { return type != filePathParType && pvIsFieldParKind(type); }

QStringList choiceItems(const QString& choices) { return choices.split(u'*'); }

QString choiceCaption(const QString& item) { return item.mid(choicePrefixLength); }

// Only three characters are compared although the prefix has five, so an item "yes: Always" is
// found by the value "yes". The answer is 0 for an empty list too, so it does not prove that an
// item exists.
int choiceIndexForValue(const QStringList& items, const QString& value, const QString& emptyText)
{
    if (value.isEmpty() && !emptyText.isEmpty()) {
        for (int i = 0; i < items.size(); ++i)
            if (choiceCaption(items[i]) == emptyText)
                return i;
    }
    const QString start = value.left(choiceMatchLength);
    for (int i = 0; i < items.size(); ++i)
        if (items[i].left(choiceMatchLength) == start)
            return i;
    return 0;
}

QString bareVarName(const QString& value)
{
    QString name = value;
    // "[$" has to go before "[": "[$total]" becomes "total", whereas removing "[" first would
    // leave "$total".
    for (const char* mark : {"[$", "]", "["})
        name.remove(QLatin1String(mark));
    return name;
}

void applyUserFunctionRows(ActionCommandDef& def, const ActionLine& action)
{
    const int slot = userFunctionSlot(action.Code);
    if (slot == 0)
        return;
    const int32_t index = suUserFunctionIndex(repRoundToLong(mathSafeVal(action.P[size_t(slot - 1)], false)));
    if (index < 0) {
        // Only the row count is cut; HasResult and ResultText keep what the entry held.
        def.ParamCount = int16_t(slot);
        return;
    }
    const QString& params = gDatabase.userFuncs[size_t(index)].Params;
    // A damaged count never asks for more rows than the dialog has.
    const int16_t count = safeCount(params, QStringLiteral("parn"), int16_t(actionParamSlots - slot));
    // For "op_on_recs" (slot 2) and a function with two parameters the count is 4: rows 0 and 1
    // stay as they are, rows 2 and 3 are filled below.
    def.ParamCount = int16_t(slot + count);
    for (int16_t j = 0; j < count; ++j) {
        const auto row = size_t(slot + j);
        const QString number = QString::number(j);
        def.ParamLabel[row] = ParGet(params, QStringLiteral("parname") + number) + QStringLiteral(": ")
            + ParGet(params, QStringLiteral("pardesc") + number);
        def.ParamEmptyText[row].clear();
        def.ParamType[row] = textParType;
    }
    def.HasResult = safeCount(params, QStringLiteral("retval"), 1);
    def.ResultText = ParGet(params, QStringLiteral("retdesc"));
}

double parRowsGrowth(int16_t paramCount)
{
    // Four parameters give 4 * 750 - 3 * 750 = 750. Three or fewer give 0, so the dialog does not
    // shrink.
    return paramCount > designedRows ? paramCount * parRowHeight - designedRows * parRowHeight : 0;
}

} // namespace korva
