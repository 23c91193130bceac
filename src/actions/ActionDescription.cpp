/*
 * Turns a stored action line into one line of readable text. pvDescribeAction parses the line,
 * finds its catalogue entry and prepares a display text for each parameter, with blanks replaced
 * by the catalogue's empty text and passwords masked. The entry's code then selects the wording:
 * own forms for the variable, formula and user function commands, otherwise the display name with
 * the labelled parameters in parentheses. Calls of user functions are worded by
 * pvDescribeUserFuncCall, which works on the raw parameters.
 */
#include "actions/ActionDescription.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionsState.h"
#include "actions/OutsideDb.h"
#include "actions/ParValueDescription.h"
#include "actions/UserFunctionIndex.h"
#include "actions/UserFunctionParams.h"
#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "store/Database.h"
#include "store/FormLookups.h"
#include "store/IdList.h"
#include "store/Timers.h"

#include <QHash>

#include <vector>

namespace korva {

namespace {

QString quoted(const QString& text) { return u'"' + text + u'"'; }

int32_t userFunctionOf(const QString& idText) { return suUserFunctionIndex(idFromText(idText)); }

// A password stored in an action line is never shown: descriptions go into the script
// editor's list and into the log with every script error.
// A password kept in the keyring (ActionSecrets), its reference in P4, is masked as well.
QString masked(const ActionLine& action, int k, const QString& shown)
{
    if (action.Code == QLatin1String("export_start") && k == 0)
        return outsideConnectForDisplay(shown);
    // k counts from 0, so this is P3. It must come before the blank check below: a blank P3 with a
    // filled P4 still shows "***", and only when both are blank does the catalogue's empty text
    // appear.
    if (action.Code == QLatin1String("opendb") && k == 2 && !(action.P[2].trimmed().isEmpty() && action.P[3].isEmpty()))
        return QStringLiteral("***");
    // A blank parameter has nothing to hide, and shown then holds the catalogue's empty text.
    if (action.P[size_t(k)].trimmed().isEmpty())
        return shown;
    if ((action.Code == QLatin1String("ftp_up") || action.Code == QLatin1String("ftp_del")) && k == 1) {
        // The first colon divides the text, so a password with colons of its own is masked whole:
        // "user:a:b" becomes "user:***".
        const qsizetype colon = action.P[1].indexOf(u':');
        return colon < 0 ? action.P[1] : action.P[1].left(colon + 1) + QStringLiteral("***");
    }
    return shown;
}

// The function-like descriptions of the variable commands: S1 = T(group, item)(Q(Sa), Q(Sb)...).
struct CallForm {
    int group;
    int item;
    // Parameter numbers, from 1. Held by value: an initializer_list member would point at an
    // array that is gone once the table is built.
    std::vector<int> args;
};

const QHash<QString, CallForm>& callForms()
{
    // Commands may share a text, as var_rset_filter and var_rset_sort do. The numbers choose which
    // parameters appear and in what order; var_input_rset passes over P3.
    static const QHash<QString, CallForm> forms {
        {QStringLiteral("var_user"), {1793, 2, {2, 3}}},
        {QStringLiteral("var_list"), {1793, 3, {2, 3, 4}}},
        {QStringLiteral("var_date"), {1793, 4, {2, 3, 4}}},
        {QStringLiteral("var_root"), {1794, 4, {2}}},
        {QStringLiteral("var_query"), {1794, 0, {2}}},
        {QStringLiteral("var_mmr"), {1794, 1, {2, 3}}},
        {QStringLiteral("var_rset_filter"), {1794, 2, {2, 3}}},
        {QStringLiteral("var_rset_sort"), {1794, 2, {2, 3}}},
        {QStringLiteral("var_rset_input"), {1794, 5, {2, 3}}},
        {QStringLiteral("var_rset_inputx"), {1794, 5, {2, 3}}},
        {QStringLiteral("var_input_rset"), {1794, 3, {2, 4}}},
        {QStringLiteral("var_openfile"), {1794, 6, {2, 3}}},
    };
    return forms;
}

} // namespace

QString pvDescribeUserFuncCall(int32_t index, int32_t firstArg, const std::array<QString, actionParamSlots>& P)
{
    // Both the count and the vector's size are checked, so a count larger than the vector cannot
    // lead to a read past its end.
    if (index < 0 || index >= gDatabase.userFuncCount || size_t(index) >= gDatabase.userFuncs.size())
        return QStringLiteral("Unknown User Function");
    const UserFunction& function = gDatabase.userFuncs[size_t(index)];
    const int32_t count = pvUserFuncParamCount(function.Params);
    QString text = function.Name + QStringLiteral(" (");
    for (int32_t j = 0; j < count; ++j) {
        if (j > 0)
            text += QStringLiteral(", ");
        // firstArg counts from 1 and slots from 0: with firstArg 2 the first argument comes from
        // slot 1, which is P2. Arguments beyond the last slot are shown as "".
        const int32_t slot = firstArg - 1 + j;
        text += quoted(slot >= 0 && slot < actionParamSlots ? P[size_t(slot)] : QString());
    }
    return text + u')';
}

QString pvDescribeAction(const QString& line)
{
    const ActionLine action = pvParseActionLine(line);
    // Answered before the parameters are worked on: a script is described by the length of its
    // line, not by its text.
    if (action.Code == QLatin1String("script"))
        return glFillPlaceholder(txGetText(1793, 1), line.size());

    // With an empty catalogue even index 0 does not exist, so an empty entry stands in and the
    // code below needs no further check.
    static const ActionCommandDef noEntry;
    const ActionCommandDef& def = gActionsState.actionCommands.empty()
        ? noEntry
        : gActionsState.actionCommands[size_t(pvGetActionIndex(action.Code))];
    // One place longer than needed, with S[0] left empty, so that the numbers used below are those
    // of P1, P2 and so on.
    std::array<QString, storedActionParams + 1> S;  // S[k] for Pk, k from 1
    for (int k = 1; k <= storedActionParams; ++k) {
        const auto i = size_t(k - 1);
        const QString& p = action.P[i];
        S[size_t(k)] = masked(action, k - 1,
            p.trimmed().isEmpty() ? def.ParamEmptyText[i] : pvDescribeParValue(def.ParamType[i], p));
    }
    const QString& code = def.Code;

    if (code == QLatin1String("var_math") || code == QLatin1String("var_str")) {
        // P2 may hold a form's id. The form is named in parentheses only if it exists; otherwise
        // the description is just the variable and its formula.
        if (neFormExists(idFromText(action.P[1])))
            return S[1] + QStringLiteral(" = ") + S[3] + QStringLiteral(" (") + txGetText(1793, 0) + u' ' + S[2] + u')';
        return S[1] + QStringLiteral(" = ") + S[3];
    }
    if (code == QLatin1String("var_mathn") || code == QLatin1String("var_strn"))
        return S[1] + QStringLiteral(" = ") + S[2];
    if (const auto form = callForms().constFind(code); form != callForms().constEnd()) {
        QString text = S[1] + QStringLiteral(" = ") + txGetText(form->group, form->item) + u'(';
        bool first = true;
        for (const int k : form->args) {
            if (!first)
                text += QStringLiteral(", ");
            text += quoted(S[size_t(k)]);
            first = false;
        }
        return text + u')';
    }
    if (code == QLatin1String("var_form"))
        return QStringLiteral("[$") + S[1] + QStringLiteral("...] = ") + txGetText(1793, 5) + u'(' + S[2] + u')';
    // P2 is used raw here, cut to three characters: both "or" and "or x" give "OR", "and" gives
    // "AND".
    if (code == QLatin1String("var_rset_bool"))
        return S[1] + QStringLiteral(" = ") + S[3] + u' ' + action.P[1].left(3).trimmed().toUpper() + u' ' + S[4];
    if (code == QLatin1String("var_rset_standart"))
        return S[1] + QStringLiteral(" = ") + S[3] + QStringLiteral(" (") + S[2] + u')';
    if (code == QLatin1String("ufunction"))
        return pvDescribeUserFuncCall(userFunctionOf(action.P[0]), 2, action.P);
    if (code == QLatin1String("textformula") || code == QLatin1String("formula")) {
        QString target = S[1];
        glReplaceNoCase(target, QStringLiteral(": "), QStringLiteral(": ["), false);
        const QString value = code == QLatin1String("textformula") ? quoted(S[2]) : S[2];
        if (!target.contains(u'['))
            return QStringLiteral("??? = ") + value;
        return target + QStringLiteral("] = ") + value;
    }

    // Cuts the five-character category prefix: "NET: Get" leaves "Get".
    QString text = def.DisplayText.mid(5) + QStringLiteral(" (");
    for (int k = 1; k <= storedActionParams; ++k) {
        const auto i = size_t(k - 1);
        if (def.ParamLabel[i].isEmpty())
            continue;
        if (k > 1)
            text += QStringLiteral(", ");
        if (def.ParamType[i] == DT_USER_FUNCTION) {
            text += pvDescribeUserFuncCall(userFunctionOf(action.P[i]), k + 1, action.P);
            // The parameters after a user function's id are its arguments and already stand in the
            // call just added, so going on would show them twice. An id in P2 takes its arguments
            // from P3 on.
            break;
        }
        text += S[size_t(k)];
    }
    return text + u')';
}

} // namespace korva
