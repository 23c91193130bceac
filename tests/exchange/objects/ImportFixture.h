// Two databases for the object and list imports: a source holding one of every object kind and a
// target that is open when a test begins. Both start as the program makes a new database, so
// their first objects get the same ids; the record type "Gadget" has id 300 in the source and
// 500 here, and the form map of the import session says so. The source's record type "Secret"
// (301) has no counterpart here, but the target's record type "Other" happens to have its id.
#pragma once

#include "actions/ImExPresets.h"
#include "base/Program.h"
#include "common/IntMap.h"
#include "common/ParamString.h"
#include "exchange/ImportIdMaps.h"
#include "exchange/ImportState.h"
#include "report/ReportElements.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/HeadLists.h"
#include "store/Parsers.h"
#include "store/PictureLibrary.h"
#include "store/ReportAreas.h"
#include "store/ReportModel.h"
#include "store/RuleSets.h"
#include "store/Timers.h"
#include "store/UsersGroups.h"
#include "store/ValueType.h"
#include "support/DatabaseFixture.h"
#include "textout/TextOutputTemplates.h"

#include <QString>

#include <gtest/gtest.h>

namespace korva::testing {

inline constexpr int32_t gadgetThere = 300;
inline constexpr int32_t secretThere = 301;
inline constexpr int32_t gadgetHere = 500;
inline constexpr int32_t otherHere = 301;
inline constexpr int32_t unmappedForm = 999;
inline constexpr int32_t editorsThere = 7, ghostsThere = 8, editorsHere = 12;

// The ids of the source's objects.
struct SourceIds {
    int32_t style = 0;       // "Sales" of Gadget, with a picture and form references
    int32_t secretStyle = 0; // "Hidden" of Secret
    int32_t strayArea = 0;   // an area no style uses
    int32_t textOutput = 7;  // "Letters" of Gadget
    int32_t query = 0;       // "Cheap" of Gadget, with a rule
    int32_t parser = 0;      // "Mail parser" of Gadget
    int32_t timer = 0;       // "Nightly", enabled, for the groups Editors and Ghosts
    int32_t userFunc = 40;   // "Tax"
    int32_t preset = 0;      // the import preset "From sheet"
};

class ImportFixture : public DatabaseFixture {
protected:
    ImportFixture()
        : DatabaseFixture(Start::Program)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        sourcePath = createDatabase(QStringLiteral("source.korva"));
        fillSource();
        ASSERT_TRUE(neCloseDb());
        // A closed database leaves its lists in the model, and a new database takes them over.
        resetDatabase();
        targetPath = createDatabase(QStringLiteral("target.korva"));
        addForm(gadgetHere, "Gadget");
        addForm(otherHere, "Other");
        gDatabase.groups.push_back({ editorsHere, QStringLiteral("editors"), 2, {}, {} });
        gDatabase.groupCount = int32_t(gDatabase.groups.size());
        ieImportSessionBegin();
        txIntMapSet(gImportFormIdMap, formAt(0).Id, formAt(0).Id);
        txIntMapSet(gImportFormIdMap, gadgetThere, gadgetHere);
    }

    static FormDef& addForm(int32_t id, const char* name)
    {
        FormDef& form = formAt(gDatabase.head.FormCount++);
        form = formAt(0);
        form.Id = id;
        form.Name = QString::fromUtf8(name);
        form.TextOutputCount = 0;
        form.TextOutputs.clear();
        form.NextTextOutputId = 1;
        gDbHead.NextFormId = std::max(gDbHead.NextFormId, id + 1);
        return form;
    }

    // A report style of the form with one element in its record area, whose properties are given.
    static int32_t addStyle(int32_t formId, const char* name, const QString& elementProps = {})
    {
        repCreateReportStyle(formId, QString::fromUtf8(name));
        const ReportStyle& style = gDatabase.reportStyles[size_t(gDatabase.reportStyleCount - 1)];
        ReportArea& area = gDatabase.reportAreas[size_t(repAreaIndex(style.AreaIds[0]))];
        area.Elements[size_t(repAppendElement(area))].Props = elementProps;
        return style.Id;
    }

    static int32_t addQuery(int32_t formId, const char* name, const char* ruleText)
    {
        SavedQuery& query = gDatabase.head.SavedQueries[size_t(gDatabase.head.SavedQueryCount++)];
        query = SavedQuery{};
        query.Name = QString::fromUtf8(name);
        query.FormId = formId;
        query.Id = gDbHead.NextSavedQueryId++;
        query.RuleSetId = frAddRuleSet(formId);
        RuleSet& set = gDatabase.ruleSets[size_t(frFindRuleSet(query.RuleSetId))];
        set.Note = QString::fromUtf8(ruleText);
        return query.Id;
    }

    static int32_t addTimer(const char* name, const QString& params)
    {
        const int32_t id = frAddTimer();
        TimerDef& timer = gDatabase.timers[size_t(gDatabase.timerCount - 1)];
        timer.Name = QString::fromUtf8(name);
        timer.Enabled = -1;
        ParMerge(params, timer.Params);
        timer.Script = QStringLiteral("msgbox \"tick\"");
        return id;
    }

    static int32_t addUserFunction(int32_t id, const char* name)
    {
        EXPECT_TRUE(frAddUserFunction());
        UserFunction& function = gDatabase.userFuncs[size_t(gDatabase.userFuncCount - 1)];
        if (id > 0)
            function.Id = id;
        function.Name = QString::fromUtf8(name);
        function.Code = QStringLiteral("return 1");
        return function.Id;
    }

    static int32_t addParser(int32_t formId, const char* name)
    {
        QString parser = params({ { "name", name }, { "sep_text", ";" } });
        ParSet(parser, QStringLiteral("form_id"), QString::number(formId));
        EXPECT_TRUE(ieParserAdd(formId, parser));
        return ParGetNum(parser, QStringLiteral("id"));
    }

    static int32_t addPreset(const char* name)
    {
        ImExPreset preset;
        preset.IsImport = true;
        preset.Name = QString::fromUtf8(name);
        preset.Table = QStringLiteral("Sheet1");
        return ieImExPresetAdd(preset);
    }

    static int32_t addTextOutput(int32_t formId, const char* name)
    {
        const int16_t formIndex = frFormIndex(formId);
        EXPECT_TRUE(ieAddTextOutput(formIndex, 2));
        FormDef& form = formAt(formIndex);
        TextOutput& output = form.TextOutputs[size_t(form.TextOutputCount - 1)];
        output.Name = QString::fromUtf8(name);
        output.Parts[0] = QStringLiteral("Dear [name]");
        return output.Id;
    }

    QString sourcePath, targetPath;
    SourceIds there;

private:
    void fillSource()
    {
        addForm(gadgetThere, "Gadget");
        addForm(secretThere, "Secret");
        gDatabase.groups.push_back({ editorsThere, QStringLiteral("Editors"), 2, {}, {} });
        gDatabase.groups.push_back({ ghostsThere, QStringLiteral("Ghosts"), 2, {}, {} });
        gDatabase.groupCount = int32_t(gDatabase.groups.size());

        // A picture of the source's library that the style shows.
        EXPECT_TRUE(glAddLibPicture(gProgram.appPath + QStringLiteral("data/simple.png"), QStringLiteral("pp_logo"),
            QStringLiteral("Logo")));
        QString props = params({ { "pic", "pp_logo" } });
        ParSet(props, QStringLiteral("ts_form_id"), QString::number(gadgetThere));
        there.style = addStyle(gadgetThere, "Sales", props);
        ReportArea& sales = gDatabase.reportAreas[size_t(gDatabase.reportAreaCount - 6)];
        sales.Elements[size_t(repAppendElement(sales))].Props = params({ { "ts_form_id", "0" } });
        sales.Elements[size_t(repAppendElement(sales))].Props
            = params({ { "ts_form_id", QByteArray::number(unmappedForm).constData() } });
        there.secretStyle = addStyle(secretThere, "Hidden");
        repAppendArea();
        there.strayArea = gDatabase.reportAreas[size_t(gDatabase.reportAreaCount - 1)].Id;

        // Its id is above any the target's "Gadget" has handed out.
        const int32_t letters = addTextOutput(gadgetThere, "Letters");
        FormDef& gadget = formAt(frFormIndex(gadgetThere));
        gadget.TextOutputs[size_t(gadget.TextOutputCount - 1)].Id = there.textOutput;
        gadget.NextTextOutputId = there.textOutput + 1;
        ASSERT_LT(letters, there.textOutput);
        there.query = addQuery(gadgetThere, "Cheap", "price below 10");
        there.parser = addParser(gadgetThere, "Mail parser");
        there.timer = addTimer("Nightly", params({ { "groups", "7 8" }, { "only_for_groups", "1" } }));
        addUserFunction(there.userFunc, "Tax");
        there.preset = addPreset("From sheet");
        gDatabase.head.GlobalVarNames = QStringLiteral("total\r\ncount");

        ToolbarDef& toolbar = gDatabase.head.UserToolbar;
        toolbar.ButtonCount = 2;
        toolbar.Buttons[0].Caption = QStringLiteral("Print");
        toolbar.Buttons[0].Params = params({ { "groups", "8 7" }, { "only_for_groups", "1" } });
        toolbar.Buttons[1].Caption = QStringLiteral("Mail");
    }
};

} // namespace korva::testing
