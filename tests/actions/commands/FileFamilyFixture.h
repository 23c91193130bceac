// Runs the actions of the file family from the program's own catalogue, as a button would, on
// files in the test's folder.
#pragma once

#include "../ScriptFixture.h"
#include "CommandRun.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/RecordData.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace korva::testing {

class FileFamilyTest : public ScriptFixture {
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        suInitGlobals();
        gProgram.appPath = findProgramFolder();
        suLoadLanguage();
        pvLoadActionCommands();
        gProgram.settingsPar.clear();
        gDatabase.head.FilePath = tempPath(QStringLiteral("files.korva"));
    }

    // Runs the action with P1..P4 and the store; the result text.
    QString run(const QString& code, const QStringList& p = {})
    {
        ActionLine action;
        action.Code = code;
        for (int i = 0; i < p.size() && i < 4; ++i)
            action.P[size_t(i)] = p[i];
        return pvRunActionLine(pvBuildActionLine(action), gDatabase.curRecord, nullptr, vars, false, false);
    }

    static QString path(const QString& name) { return tempPath(name); }

    static void write(const QString& name, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        writeTestFile(path(name), bytes);
    }

    static QByteArray read(const QString& name)
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    VarStore vars;
};

} // namespace korva::testing
