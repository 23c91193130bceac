// The main window showing a record of a form "Gear" that holds an element of each kind with
// a list or an action: combos with fixed lists, lists chosen by another field and lists of
// records' texts, a multi-line text, a rich text, a flag, a list, an action text and a button.
// The window builds the form on its canvas and wires the controls' events; test actions note
// what the elements run.
#pragma once

#include "FormFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"
#include "base/InputBox.h"
#include "common/ControlEventsFlag.h"
#include "common/ParamString.h"
#include "forms/ElementControls.h"
#include "forms/UpdateBatch.h"
#include "mainwindow/ResultPanes.h"
#include "platform/grid/Grid.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/FieldCache.h"
#include "store/RecordValues.h"
#include "tableview/GridRows.h"
#include "tableview/TableStyleApply.h"

#include <QApplication>

#include <map>

namespace korva::testing {

namespace driver = ui::testing;

class ElementsFixture : public FormFixture {
protected:
    // Element indexes of "Gear".
    enum : int16_t { name, size, country, town, supplier, notes, description, ready, tags, command, go };

    void SetUp() override
    {
        FormFixture::SetUp();
        useWindowLayout();
        gear = addForm({ ElText, ElCombo, ElCombo, ElCombo, ElCombo, ElMultiLine, ElRichText, ElFlag, ElList,
            ElActionText, ElButton });
        FormDef& f = formAt(gear);
        f.Name = QStringLiteral("Gear");
        f.MainFieldId = id(name);
        f.Width = 9000;
        const char* names[] = { "Name", "Size", "Country", "Town", "Supplier", "Notes", "Description",
            "Ready", "Tags", "Command", "Go" };
        const int32_t heights[] = { 315, 315, 315, 315, 315, 700, 900, 315, 1000, 315, 400 };
        int32_t top = 150;
        for (int16_t i = 0; i < f.ElementCount; ++i) {
            ElementDef& e = element(gear, i);
            e.Name = QString::fromUtf8(names[i]);
            e.Left = 1500;
            e.Top = top;
            e.Width = 3600;
            e.Height = heights[i];
            top += heights[i] + 90;
        }
        f.Height = top + 150;
        // A label before each element that shows no name of its own.
        for (const int16_t i : { name, size, country, town, supplier, notes, description, tags, command }) {
            const int16_t at = f.ElementCount++;
            neInitElement(gear, at, ElLabel);
            ElementDef& label = element(gear, at);
            const ElementDef& shown = element(gear, i);
            label.Name = shown.Name;
            label.Left = 150;
            label.Top = shown.Top;
            label.Width = 1300;
            label.Height = 300;
        }
        element(gear, size).Params
            = params({ { "liststr", "S\r\nM\r\nL" }, { "combo_sort", "2" }, { "onchange_use", "1" } });
        ParSet(element(gear, size).Params, QStringLiteral("onchange"), probe(QStringLiteral("size")));
        element(gear, country).Params = params({ { "liststr", "DE\r\nFR" } });
        element(gear, town).Params = params({ { "combo_type", "1" }, { "liststr_DE", "Bonn\r\nBerlin" },
            { "liststr_FR", "Paris" }, { "base_on", qPrintable(QString::number(id(country))) } });
        element(gear, notes).Params = params({ { "onchange_use", "1" } });
        ParSet(element(gear, notes).Params, QStringLiteral("onchange"), probe(QStringLiteral("notes")));
        element(gear, description).Params = params({ { "onchange_use", "1" } });
        ParSet(element(gear, description).Params, QStringLiteral("onchange"),
            probe(QStringLiteral("description")));
        element(gear, ready).Params = params({ { "onchange_use", "1" } });
        ParSet(element(gear, ready).Params, QStringLiteral("onchange"), probe(QStringLiteral("ready")));
        element(gear, tags).Params = params({ { "liststr", "A\r\nB\r\nC" }, { "onchange_use", "1" } });
        ParSet(element(gear, tags).Params, QStringLiteral("onchange"), probe(QStringLiteral("tags")));
        element(gear, command).Params = params({ { "at_type", "0" } });
        ParSet(element(gear, command).Params, QStringLiteral("action"), ask());
        ParSet(element(gear, go).Params, QStringLiteral("action"), probe(QStringLiteral("go")));

        // The suppliers whose names the supplier combo lists: two of "Maker" and one of another form.
        maker = addForm({ ElText });
        formAt(maker).Name = QStringLiteral("Maker");
        element(maker, 0).Name = QStringLiteral("Maker name");
        suppliers = addFolder(mainFolderId, QStringLiteral("Suppliers"));
        const int32_t makerId = formAt(maker).Id;
        addListedRecordOfForm(suppliers, makerId, { { element(maker, 0).Id, QStringLiteral("Zeta") } });
        addListedRecordOfForm(suppliers, formAt(gear).Id, { { id(name), QStringLiteral("not a maker") } });
        addListedRecordOfForm(suppliers, makerId, { { element(maker, 0).Id, QStringLiteral("Acme") } });
        element(gear, supplier).Params = params({ { "combo_type", "2" }, { "combo_sort", "2" },
            { "canedit", "1" }, { "base_formid", qPrintable(QString::number(makerId)) },
            { "base_fieldid", qPrintable(QString::number(element(maker, 0).Id)) } });
        ParSet(element(gear, supplier).Params, QStringLiteral("base_recss"),
            QStringLiteral("09 F %1").arg(suppliers));
        ieRebuildFieldCache();

        std::vector<ActionCommandDef> entries(2);
        entries[0].Code = QStringLiteral("t_probe");
        entries[0].DisplayText = QStringLiteral("SCR  t_probe");
        entries[1].Code = QStringLiteral("t_ask");
        entries[1].DisplayText = QStringLiteral("SCR  t_ask");
        setActionCommands(std::move(entries));
        registerAction(QStringLiteral("t_probe"), [this](ActionContext& c) {
            runs << c.Action.P[0] + u'=' + qeGetData(c.Record, fieldOf(c.Action.P[0]));
            return QStringLiteral("0");
        });
        registerAction(QStringLiteral("t_ask"), [this](ActionContext& c) {
            const QString answer = suInputBox(QStringLiteral("Which?"), QString());
            runs << QStringLiteral("asked=") + answer + QStringLiteral(" input=")
                    + pvGetVarValue(c.Vars, QStringLiteral("input"));
            return QStringLiteral("0");
        });

        folder = addFolder(mainFolderId, QStringLiteral("Gear"));
        record = addListedRecordOfForm(folder, formAt(gear).Id,
            { { id(name), QStringLiteral("Tent") }, { id(size), QStringLiteral("M") },
                { id(country), QStringLiteral("DE") }, { id(town), QStringLiteral("Berlin") },
                { id(supplier), QStringLiteral("Acme") }, { id(notes), QStringLiteral("dry\r\nlight") },
                { id(description), sturdy() }, { id(ready), QStringLiteral("1") },
                { id(tags), QStringLiteral("A\r\nC") } });
        frSetRoot(folder, record, false);
        ASSERT_EQ(gDatabase.curRecord.Id, record);
        form->activateWindow();
        QApplication::setActiveWindow(form);
        listRecord();
        driver::runEvents();
        takeMessages();
        runs.clear();
    }

    void TearDown() override
    {
        driver::dropAnswers();
        resetUpdateBatch();
        FormFixture::TearDown();
    }

    int32_t id(int16_t elementIndex) const { return element(gear, elementIndex).Id; }

    // The field a probe's label names ("size" the size combo...).
    int32_t fieldOf(const QString& label) const
    {
        const char* labels[] = { "name", "size", "country", "town", "supplier", "notes", "description",
            "ready", "tags", "command", "go" };
        for (int16_t i = 0; i < int16_t(std::size(labels)); ++i)
            if (label == QLatin1String(labels[i]))
                return id(i);
        return 0;
    }

    // A rich-text value: the plain text, Chr(8), the RTF with the first word in bold.
    static QString sturdy()
    {
        return QStringLiteral("Sturdy and light") + QChar(8)
            + QStringLiteral(
                "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 \\b Sturdy\\b0  and light\\par}");
    }

    // An action that notes the label and the field's value on the record it runs for.
    static QString probe(const QString& label)
    {
        ActionLine line;
        line.Code = QStringLiteral("t_probe");
        line.P[0] = label;
        return pvBuildActionLine(line);
    }
    // An action that asks for a text and notes the answer and the variable "input".
    static QString ask()
    {
        ActionLine line;
        line.Code = QStringLiteral("t_ask");
        return pvBuildActionLine(line);
    }

    template <class Control> Control* control(int16_t elementIndex) const
    {
        return dynamic_cast<Control*>(frGetElementObj(form, elementIndex));
    }
    ui::ComboBox* combo(int16_t elementIndex) const { return control<ui::ComboBox>(elementIndex); }

    static QStringList items(const ui::ComboBox& box)
    {
        QStringList texts;
        for (int i = 0; i < box.ListCount(); ++i)
            texts << box.List(i);
        return texts;
    }

    static QString value(int32_t fieldId) { return qeGetData(gDatabase.curRecord, fieldId); }

    // Lists the record in the result list with a column per field of "Gear".
    void listRecord()
    {
        grid::Grid& list = *resultPanes().ReportList;
        QString style = params({ { "ts_form_id", qPrintable(QString::number(formAt(gear).Id)) } });
        int32_t n = 0;
        for (const ElementDef& e : formAt(gear).Elements)
            ParSet(style, QStringLiteral("ts_col_id%1").arg(n++), QString::number(e.Id));
        ParSet(style, QStringLiteral("ts_col_n"), QString::number(n));
        tsSet(form, list, style);
        tsFillRowCells(list, tsAddRecordRow(list, gDatabase.curRecord.Id), gDatabase.curRecord);
    }

    // What the result list shows in the record's row for the field: where a change was spread to.
    QString listed(int32_t fieldId) const
    {
        const grid::Grid& list = *resultPanes().ReportList;
        return list.cellText(
            list.rowAtPosition(list.headerRowCount()), list.columnNumber(QString::number(fieldId)));
    }

    int16_t gear = -1;
    int16_t maker = -1;
    int32_t folder = 0;
    int32_t suppliers = 0;
    int32_t record = 0;
    QStringList runs;
};

} // namespace korva::testing
