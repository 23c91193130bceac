// A new database with two text fields on its record type ("Name" and "Age"), parsers added by
// the test, messages answered without a window and kept, and a few helpers to read records.
#pragma once

#include "store/RecordsFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/ScriptVars.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/Parsers.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace korva::testing {

class ParserFixture : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        pvLoadActionCommands();
        nameField = addElement(ElText, {});
        ageField = addElement(ElText, {});
    }

    // A parser string of the entries with the record type filled in.
    QString parser(std::initializer_list<std::pair<const char*, const char*>> entries) const
    {
        QString par = params(entries);
        ParSet(par, QStringLiteral("form_id"), QString::number(formAt(0).Id));
        return par;
    }

    // Adds field definition i to the parser: left and right boundary, field, variable, format.
    static void define(QString& parser, int32_t i, const QString& left, const QString& right, int32_t fieldId,
        const QString& variable = {}, const QString& format = {})
    {
        const QString n = QString::number(i);
        ParSet(parser, QStringLiteral("field_bl") + n, left);
        ParSet(parser, QStringLiteral("field_br") + n, right);
        ParSet(parser, QStringLiteral("field_id") + n, QString::number(fieldId));
        ParSet(parser, QStringLiteral("field_var") + n, variable);
        ParSet(parser, QStringLiteral("field_format") + n, format);
        ParSet(parser, QStringLiteral("field_n"), QString::number(std::max(ParGetNum(parser, QStringLiteral("field_n")), i + 1)));
    }

    // The records listed in the folder, as stored.
    static std::vector<RecordData> recordsIn(int32_t folderId)
    {
        const FolderInfo folder = storedFolder(folderId);
        std::vector<RecordData> records;
        for (int32_t i = 0; i < folder.RecordCount; ++i)
            records.push_back(storedRecord(folder.RecordIds[size_t(i)]));
        return records;
    }

    // An after-parse action that adds "<" + the variable's value + ">" to the global variable
    // "log", which the test reads with loggedValues.
    static QString logVariableAction(const char* variable)
    {
        gDatabase.head.GlobalVarNames = QStringLiteral("log");
        ActionLine action;
        action.Code = QStringLiteral("var_strn");
        action.P[0] = QStringLiteral("log");
        action.P[1] = QStringLiteral("[$log]<[$%1]>").arg(QLatin1String(variable));
        return pvBuildActionLine(action);
    }
    static QString loggedValues()
    {
        return pvGetVarValue(gDatabase.globalVars, QStringLiteral("log"), false, false, true);
    }

    int32_t nameField = 0;
    int32_t ageField = 0;
};

} // namespace korva::testing
