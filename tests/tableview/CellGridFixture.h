// A record grid on the main window over a folder of records of one form, with the grid's edit
// events going to the table view's in-cell editing as the main window routes them.
#pragma once

#include "forms/FormFixture.h"
#include "support/QStringPrinting.h"

#include "common/ParamString.h"
#include "mainwindow/MainForm.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Timer.h"
#include "platform/ui/testing/Driver.h"
#include "store/FieldCache.h"
#include "store/FolderElement.h"
#include "store/FormLookups.h"
#include "store/FormStream.h"
#include "store/NewObjects.h"
#include "tableview/CellEdit.h"
#include "tableview/GroupedRows.h"
#include "tableview/TableStyleApply.h"
#include "tableview/TableViewState.h"

#include <QLineEdit>

#include <map>
#include <memory>
#include <vector>

namespace korva::testing {

class CellGridFixture : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        formIndex = addForm({});
        formId = formAt(formIndex).Id;
        name = addField(ElText, "Name");
        formAt(formIndex).MainFieldId = name;
        folderId = addFolder(mainFolderId, QStringLiteral("Stock"));
        // The main window's short timer clears the edit marks on every tick: a test reads them.
        if (MainForm* main = MainForm::loaded())
            main->pvTimer->setEnabled(false);
    }

    void TearDown() override
    {
        grid.reset();
        gTableViewState.gridEditRecord = RecordData{};
        gTableViewState.editGrid = nullptr;
        ui::testing::dropAnswers();
        if (MainForm* main = MainForm::loaded())
            main->pvTimer->setEnabled(true);
        FormFixture::TearDown();
    }

    // A new element of the form with the parameters; answers its field id.
    int32_t addField(int16_t kind, const char* elementName, std::map<QString, QString> par = {})
    {
        FormDef& f = formAt(formIndex);
        const int16_t at = f.ElementCount;
        neInitElement(formIndex, at, kind);
        f.ElementCount = int16_t(at + 1);
        ElementDef& e = f.Elements[size_t(at)];
        e.Name = QString::fromUtf8(elementName);
        for (const auto& [key, value] : par)
            ParSet(e.Params, key, value);
        ieRebuildFieldCache();
        return e.Id;
    }

    ElementDef& field(int32_t fieldId) { return formAt(formIndex).Elements[size_t(frElementIndex(fieldId, formAt(formIndex)))]; }

    int32_t addRecordWith(const std::map<int32_t, QString>& values)
    {
        const int32_t id = addListedRecordOfForm(folderId, formId, values);
        ids.push_back(id);
        return id;
    }

    // The grid (named name) with a column for each field, a row for each record added, shown
    // and filled; its cells take edits.
    void makeGrid(const std::vector<int32_t>& columns, const char* gridName = "RecordGrid")
    {
        ASSERT_TRUE(neSaveAllFR());
        QString style;
        ParSet(style, QStringLiteral("ts_form_id"), QString::number(formId));
        ParSet(style, QStringLiteral("ts_header"), QStringLiteral("1"));
        ParSet(style, QStringLiteral("ts_edit_allow"), QStringLiteral("1"));
        ParSet(style, QStringLiteral("ts_col_n"), QString::number(columns.size()));
        for (size_t i = 0; i < columns.size(); ++i)
            ParSet(style, QStringLiteral("ts_col_id") + QString::number(i), QString::number(columns[i]));
        grid = std::make_unique<grid::Grid>(form);
        grid->setObjectName(QString::fromUtf8(gridName));
        grid->setGeometry(0, 0, 700, 260);
        grid->setTag(style);
        tsSet(form, *grid, style);
        grid->setTag(style);
        grid->setEditingAllowed(true);
        grid->show();
        grid->raise();
        QObject::connect(grid.get(), &grid::Grid::beforeEdit, grid.get(), [this](int row, int column, int start, bool& cancel) {
            tsGridBeforeCellEdit(*grid, row, column, int16_t(start), cancel);
        });
        QObject::connect(grid.get(), &grid::Grid::afterEdit, grid.get(),
            [this](int row, int column) { tsGridAfterCellEdit(form, *grid, row, column); });
        tsSetRecordRowsPlain(*grid, ids, int32_t(ids.size()), true);
        // The window is active before the first edit, so that no late activation moves the
        // focus away from an open editor.
        form->activateWindow();
        grid->setFocus();
        ui::testing::runEvents();
    }

    int row(int32_t recordId) const { return grid->rowAtPosition(grid->headerRowCount() + rowIndex(recordId)); }
    int rowIndex(int32_t recordId) const { return int(std::find(ids.begin(), ids.end(), recordId) - ids.begin()); }
    int column(int32_t fieldId) const { return grid->columnNumber(QString::number(fieldId)); }

    QLineEdit* editor() const { return grid->findChild<QLineEdit*>(QStringLiteral("GridTextEditor")); }

    // Opens the editor on the cell with F2 as a user would.
    void openEditor(int32_t recordId, int32_t fieldId)
    {
        grid->setFocus();
        grid->setCurrentCell(row(recordId), column(fieldId));
        ui::testing::press(grid.get(), Qt::Key_F2);
    }

    // Types the text over the cell's value and confirms it with Enter.
    void enter(int32_t recordId, int32_t fieldId, const QString& text)
    {
        openEditor(recordId, fieldId);
        ASSERT_TRUE(grid->editMode()) << "no editor on field " << fieldId;
        editor()->selectAll();
        ui::testing::type(editor(), text);
        ui::testing::press(editor(), Qt::Key_Return);
    }

    // The record as the database file holds it.
    static RecordData stored(int32_t recordId)
    {
        RecordData record;
        EXPECT_TRUE(neLoadQeRec(recordId, record, true, true));
        return record;
    }

    int16_t formIndex = -1;
    int32_t formId = 0;
    int32_t name = 0;
    int32_t folderId = 0;
    std::vector<int32_t> ids;
    std::unique_ptr<grid::Grid> grid;
};

} // namespace korva::testing
