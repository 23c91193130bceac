// A new database on the loaded main window, the program's action catalogue and the global
// variable "hits", which the timers' scripts set, and helpers that add timers and write their scripts.
#pragma once

#include "actions/ActionCatalogue.h"
#include "actions/ScriptVars.h"
#include "common/ParamString.h"
#include "mainwindow/OpenWindowFixture.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/HeadLists.h"
#include "store/OpenScripts.h"
#include "store/Timers.h"

#include <QDateTime>

namespace korva::testing {

class TimerFixture : public OpenWindowFixture {
protected:
    void SetUp() override
    {
        OpenWindowFixture::SetUp();
        pvLoadActionCommands();
        gDatabase.head.GlobalVarNames = QStringLiteral("hits");
        neLoadGlobalVars();
    }

    // The action line that sets the variable to the text.
    static QString setVar(const QString& name, const QString& text)
    {
        ActionLine line;
        line.Code = QStringLiteral("var_strn");
        line.P[0] = name;
        line.P[1] = text;
        return pvBuildActionLine(line);
    }

    // A new enabled timer whose script sets "hits" to its name; answers its index.
    static int16_t addTimer(
        const QString& name, std::initializer_list<std::pair<const char*, const char*>> schedule)
    {
        EXPECT_GT(frAddTimer(), 0);
        TimerDef& timer = gDatabase.timers[size_t(gDatabase.timerCount - 1)];
        timer.Name = name;
        timer.Enabled = -1;
        timer.Script = setVar(QStringLiteral("hits"), name);
        for (const auto& [key, value] : schedule)
            ParSet(timer.Params, QString::fromUtf8(key), QString::fromUtf8(value));
        return int16_t(gDatabase.timerCount - 1);
    }

    // The script that last ran, and forgets it.
    static QString takeHits()
    {
        const QString hits = pvGetVarValue(gDatabase.globalVars, QStringLiteral("hits"));
        pvSetVar(gDatabase.globalVars, QStringLiteral("hits"), QString());
        return hits;
    }

    static QDateTime at(const char* stamp)
    {
        return QDateTime::fromString(QString::fromLatin1(stamp), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
};

} // namespace korva::testing
