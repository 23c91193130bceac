/*
 * Converts an action between its stored text and its code with four parameters; building and
 * parsing undo each other as long as no field contains the mark character.
 */
#include "actions/ActionLine.h"

#include <QStringList>

namespace korva {

namespace {
constexpr QChar fieldMark(8);
const QString actMark = QStringLiteral("ACT");
} // namespace

QString pvBuildActionLine(const ActionLine& action)
{
    QString line = fieldMark + actMark + action.Code;
    for (const QString& p : action.P)
        line += fieldMark + p;
    return line;
}

ActionLine pvParseActionLine(const QString& text)
{
    ActionLine action;
    if (!text.startsWith(fieldMark + actMark))
        return action;
    const QStringList fields = text.mid(1).split(fieldMark);
    action.Code = fields.value(0).mid(actMark.size());
    // Missing fields read as empty strings; fields past the fourth are dropped.
    for (int i = 0; i < 4; ++i)
        action.P[size_t(i)] = fields.value(i + 1);
    return action;
}

} // namespace korva
