#include "store/ActionLine.h"

#include "store/TypedValues.h"

#include <QStringList>

namespace korva {

namespace {
constexpr QChar fieldMark(8);
constexpr QLatin1String actMark("ACT");
} // namespace

QString pvBuildActionLine(const ActionLine& action)
{
    QString line = QString(fieldMark) + actMark + action.Code;
    for (int i = 0; i < storedActionParams; ++i)
        line += fieldMark + action.P[size_t(i)];
    return line;
}

ActionLine pvParseActionLine(const QString& text)
{
    ActionLine action;
    if (!neIsActionScript(text))
        return action;
    const QStringList fields = text.split(fieldMark);
    // Field 0 is the empty text before the first mark, field 1 "ACT" and the code; fields
    // beyond the fifth parameter have no slot and are dropped.
    action.Code = fields.at(1).mid(3);
    for (qsizetype i = 2; i < fields.size() && i - 2 < actionParamSlots; ++i)
        action.P[size_t(i - 2)] = fields.at(i);
    // Lines stored by older versions named the records to move by words.
    if (action.Code == QLatin1String("moverec")) {
        QString& which = action.P[1];
        if (which == QLatin1String("cur"))
            which = QStringLiteral("1");
        else if (which == QLatin1String("sel") || which.isEmpty())
            which = QStringLiteral("3");
    }
    return action;
}

QString pvMakeVarRef(const QString& name) { return QStringLiteral("[$") + name + u']'; }

} // namespace korva
