// A form of text fields on the main window with one of its records current, the fields' events
// wired to the text-element routines as the window wires them, and the result list of the main
// window listing the record, so that a test sees when a change was spread.
#pragma once

#include "mainwindow/OpenWindowFixture.h"

#include "common/ControlEventsFlag.h"
#include "common/ParamString.h"
#include "forms/ElementControls.h"
#include "forms/FormHost.h"
#include "forms/FormWindowState.h"
#include "forms/TextElements.h"
#include "forms/UpdateBatch.h"
#include "formula/MathCatalogue.h"
#include "mainwindow/ResultPanes.h"
#include "platform/grid/Grid.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/NewObjects.h"
#include "store/OpenRecordPool.h"
#include "store/RecordValues.h"
#include "tableview/GridRows.h"
#include "tableview/TableStyleApply.h"

#include <QApplication>
#include <QLocale>

#include <map>
#include <set>
#include <vector>

namespace korva::testing {

class TextFormFixture : public OpenWindowFixture {
protected:
    void SetUp() override
    {
        OpenWindowFixture::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        static const bool catalogue = mathLoadFunctionTable();
        ASSERT_TRUE(catalogue);
        formIndex = gDatabase.head.FormCount++;
        neInitNewForm(formIndex);
        formAt(formIndex).Name = QStringLiteral("Tool");
        formId = formAt(formIndex).Id;
        formAt(formIndex).Elements[0].Name = QStringLiteral("Name");
        folder = addFolder(mainFolderId, QStringLiteral("Tools"));
        form->show();
        form->BackPic->Move(0, 0, 12000, 9000);
        form->MainPic->Move(0, 0, 12000, 9000);
        form->BackPic->show();
        form->MainPic->show();
        formWindowState(form).FormFormI = formIndex;
    }

    void TearDown() override
    {
        for (const QMetaObject::Connection& connection : connections)
            QObject::disconnect(connection);
        frUnloadObjs(form);
        if (gDatabase.curRecord.PoolSlot >= 0) {
            EXPECT_TRUE(suReleaseOpenRecord(gDatabase.curRecord, false, true));
        }
        resetUpdateBatch();
        QLocale::setDefault(QLocale::c());
        OpenWindowFixture::TearDown();
    }

    // A text field with the parameters; answers its element id.
    int32_t addField(const QString& name, std::initializer_list<std::pair<const char*, const char*>> settings = {})
    {
        FormDef& f = formAt(formIndex);
        const int16_t at = f.ElementCount++;
        neInitElement(formIndex, at, ElText);
        f.Elements[size_t(at)].Name = name;
        f.Elements[size_t(at)].Params = params(settings);
        f.Elements[size_t(at)].ForeColor = 0x336699;
        return f.Elements[size_t(at)].Id;
    }

    // Stores a record of the form with the values, makes it the main window's current record
    // held by the window, and lists it in the result list with a column per field.
    void showRecord(const std::map<int32_t, QString>& values)
    {
        ieRebuildFieldCache();
        const int32_t id = addListedRecordOfForm(folder, formId, values);
        ASSERT_TRUE(neLoadQeRec(id, gDatabase.curRecord, true, true));
        suRegisterOpenRecord(gDatabase.curRecord, form);
        grid::Grid& list = *resultPanes().ReportList;
        QString style = params({{"ts_col_n", "0"}});
        ParSet(style, QStringLiteral("ts_form_id"), QString::number(formId));
        int32_t n = 0;
        for (const ElementDef& element : formAt(formIndex).Elements)
            ParSet(style, QStringLiteral("ts_col_id%1").arg(n++), QString::number(element.Id));
        ParSet(style, QStringLiteral("ts_col_n"), QString::number(n));
        tsSet(form, list, style);
        tsFillRowCells(list, tsAddRecordRow(list, gDatabase.curRecord.Id), gDatabase.curRecord);
        // The fields' controls are made and shown before the test starts, and the list has drawn.
        for (const ElementDef& element : formAt(formIndex).Elements)
            box(element.Id);
        ui::testing::runEvents();
    }

    // The index of the element's control among the text fields.
    int16_t controlOf(int32_t elementId) const
    {
        int16_t controlIndex = 0;
        for (const ElementDef& element : formAt(formIndex).Elements) {
            if (element.Id == elementId)
                return controlIndex;
            controlIndex += element.Kind == ElText ? 1 : 0;
        }
        return -1;
    }

    // The element's control, shown on the canvas and wired as the window wires it.
    ui::TextBox* box(int32_t elementId)
    {
        const int16_t controlIndex = controlOf(elementId);
        auto* text = dynamic_cast<ui::TextBox*>(frGetObj(form, ElText, controlIndex));
        if (!text || !wired.insert(controlIndex).second)
            return text;
        text->Move(600, 600 + 400 * controlIndex, 3000, 315);
        text->show();
        const int16_t f = formIndex;
        connections.push_back(QObject::connect(text, &ui::TextBox::Change, text,
            [this, f, controlIndex] { elsTextChanged(form, gDatabase.curRecord, f, controlIndex); }));
        connections.push_back(QObject::connect(
            text->events(), &ui::ControlEvents::KeyPress, text, [this, controlIndex](int& key) {
                elsTextKeyPress(form, gDatabase.curRecord, controlIndex, key);
            }));
        connections.push_back(QObject::connect(text->events(), &ui::ControlEvents::DblClick, text, [this, f, controlIndex] {
            bool force = false;
            elsEditTextValue(form, gDatabase.curRecord, f, controlIndex, force);
        }));
        return text;
    }

    // Focus arrives at the field, then its focus event runs, as in the window.
    void focus(int32_t elementId)
    {
        QWidget* editor = box(elementId)->editor();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        editor->setFocus(Qt::OtherFocusReason);
        ui::testing::runEvents();
        elsTextGotFocus(form, gDatabase.curRecord, formIndex, controlOf(elementId));
    }
    void leave(int32_t elementId)
    {
        elsTextLostFocus(form, gDatabase.curRecord, formIndex, controlOf(elementId));
    }

    // Focus, the typed text, leaving.
    void enter(int32_t elementId, const QString& text)
    {
        focus(elementId);
        ui::testing::type(box(elementId), text);
        leave(elementId);
    }

    QString value(int32_t fieldId) const { return qeGetData(gDatabase.curRecord, fieldId); }

    // What the result list shows in the record's row for the field.
    QString listed(int32_t fieldId) const
    {
        const grid::Grid& list = *resultPanes().ReportList;
        return list.cellText(list.rowAtPosition(list.headerRowCount()), list.columnNumber(QString::number(fieldId)));
    }

    int16_t formIndex = -1;
    int32_t formId = 0;
    int32_t folder = 0;
    std::set<int16_t> wired;
    std::vector<QMetaObject::Connection> connections;
};

} // namespace korva::testing
