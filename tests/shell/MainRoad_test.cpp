// A new user's main road through the windows, as one piece, starting with no database open: a
// database whose name holds blanks, quotes and letters beyond ASCII made from the start page and
// given its record type, records, folders, table view, query, printout and chart, then opened
// again with everything there; and the example database the start page opens.
#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "chart/ChartData.h"
#include "chart/ChartForm.h"
#include "chart/ChartState.h"
#include "common/ParamString.h"
#include "designer/window/DesignerForm.h"
#include "dialogs/CodeForm.h"
#include "dialogs/DesignerEntry.h"
#include "dialogs/DialogsState.h"
#include "dialogs/WizardLaunch.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderTableStyle.h"
#include "forms/ElementControls.h"
#include "forms/MainRecordShow.h"
#include "formula/FormDefaults.h"
#include "formula/MathCatalogue.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowSetup.h"
#include "mainwindow/RecordDrops.h"
#include "mainwindow/ResultPanes.h"
#include "platform/calendar/CalendarModel.h"
#include "platform/calendar/CalendarView.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "querywindows/ReportForm.h"
#include "querywindows/SavedQueryRun.h"
#include "records/SelectFieldForm.h"
#include "records/SelectRootForm.h"
#include "report/PrinterForm.h"
#include "report/ReportPdfPrint.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "store/TypedValues.h"
#include "store/ValueType.h"
#include "support/DialogAnswers.h"
#include "support/FreshStartFixture.h"
#include "support/InputBoxAnswers.h"
#include "support/ListPickerAnswers.h"
#include "support/StoredFolders.h"
#include "tableview/CheckList.h"
#include "tableview/GridRows.h"
#include "tableview/GridSelection.h"
#include "tableview/TableStyleForm.h"
#include "tableview/TableStyleWindow.h"
#include "wizard/WizardForm.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMimeData>
#include <QStandardPaths>

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

namespace korva::testing {
namespace {

namespace driver = ui::testing;

class MainRoad : public FreshStartFixture {
protected:
    void SetUp() override
    {
        FreshStartFixture::SetUp();
        form = &MainForm::load();
        suInitMainWindow();
        // As the program's start-up does.
        ASSERT_TRUE(mathLoadFunctionTable());
        installTableStyleWindow();
        form->resize(1024, 700);
        gProgram.rightEnabled.fill(1);
    }

    void TearDown() override
    {
        driver::dropAnswers();
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        FreshStartFixture::TearDown();
    }

    static void choose(ui::Menu* item) { item->action()->trigger(); }

    // Works the start page the program shows with no database open: the option chosen (a new
    // database's file named in the save dialog), then Finish.
    static void finishStartPage(int16_t option, const QString& newFile = {})
    {
        driver::answerNextModal([option, newFile](QWidget* window) {
            auto* page = qobject_cast<WizardForm*>(window);
            ASSERT_NE(page, nullptr);
            driver::click(page->WelcomeOpt(option));
            if (!newFile.isEmpty())
                answerFileDialog(newFile);
            driver::click(page->FinButt);
        });
        QString input;
        QString tag;
        ASSERT_TRUE(suOpenWizardPage(0, input, tag));
        ASSERT_EQ(gDbClosed, 0);
    }

    // Shows the folder as a click on its node in the folder tree does.
    static void openFolder(int32_t folderId)
    {
        frSetRoot(folderId, -1, false);
        driver::runEvents();
    }

    // The button of the designer's tool bars with the key.
    static QAction* paletteButton(DesignerForm& d, const char* key)
    {
        for (ui::Toolbar* bar : d.EditorBar->members())
            if (QAction* button = bar->Button(QString::fromLatin1(key)))
                return button;
        ADD_FAILURE() << "no button " << key;
        return nullptr;
    }

    static const ElementDef* elementNamed(const FormDef& f, const QString& name)
    {
        for (int16_t i = 0; i < f.ElementCount; ++i)
            if (f.Elements[size_t(i)].Name == name)
                return &f.Elements[size_t(i)];
        return nullptr;
    }

    // Places a field from its palette button with a press on the canvas, the designer asking its
    // name (what its kind asks before and after the name is answered by the caller).
    static void placeField(DesignerForm& d, const char* key, const QString& name, int row,
        const std::function<void()>& afterName = {})
    {
        answerInputBox(name);
        if (afterName)
            afterName();
        if (QAction* button = paletteButton(d, key))
            button->trigger();
        ui::testing::click(d.MainPic, QPoint(140, 20 + row * 28));
    }

    // The value of the field in the record as stored.
    static QString storedValue(int32_t recordId, int32_t fieldId)
    {
        RecordData record;
        if (!neLoadQeRec(recordId, record, true, true))
            return QStringLiteral("(unreadable)");
        return qeGetData(record, fieldId);
    }

    // The folder the record is stored in.
    static int32_t storedFolderOf(int32_t recordId)
    {
        RecordData record;
        return neLoadQeRec(recordId, record, true, true) ? record.FolderId : 0;
    }

    // Clicks the record's row in the main window's list, in the field's column (the first shown
    // column without one).
    void clickRecordCell(int32_t recordId, int32_t fieldId = 0)
    {
        grid::Grid& table = *form->MainGrid;
        const int row = tsFindRecordRow(table, recordId);
        ASSERT_GE(row, 0) << "record " << recordId << " listed";
        int column = fieldId ? table.columnNumber(QString::number(fieldId)) : 1;
        ASSERT_GT(column, 0) << "field " << fieldId << " shown";
        while (!fieldId && column < table.columnCount() && table.columnHidden(column))
            ++column;
        const QRect cell = table.cellArea(row, column);
        ASSERT_FALSE(cell.isNull()) << "row " << row << " column " << column << " of " << table.columnCount()
                                    << " visible " << table.isVisible() << " size " << table.width() << "x" << table.height();
        const QPoint at(ui::pixelsFromTwips(cell.center().x()), ui::pixelsFromTwips(cell.center().y()));
        // The main window is the active one again after a modal window closed.
        form->activateWindow();
        driver::runEvents();
        driver::click(table.viewport(), table.viewport()->mapFrom(&table, at));
        driver::runEvents();
    }

    void clickRecordRow(int32_t recordId) { clickRecordCell(recordId); }

    // The texts of the group rows of the main window's list, top down.
    QStringList groupHeaders() const
    {
        QStringList groups;
        const grid::Grid& table = *form->MainGrid;
        for (int p = table.headerRowCount(); p < table.headerRowCount() + table.rowCount(); ++p)
            if (table.rowKind(table.rowAtPosition(p)) == grid::RowKind::GroupHeader)
                groups << table.groupRowText(table.rowAtPosition(p));
        return groups;
    }

    static void showPage(tsForm& editor, const QString& key)
    {
        editor.MainTab->setSelectedIndex(editor.MainTab->TabIndex(key));
        driver::runEvents();
    }

    // Ticks the column of the table-style editor's column list with a click in its box.
    static void tickColumn(tsForm& editor, const QString& text)
    {
        grid::Grid& list = *editor.ts_Cols;
        for (int p = list.headerRowCount(); p < list.headerRowCount() + list.rowCount(); ++p) {
            const int row = list.rowAtPosition(p);
            if (list.cellText(row, checkListTextColumn) != text)
                continue;
            const QRect area = list.cellArea(row, checkListStateColumn);
            const QPoint at(ui::pixelsFromTwips(area.center().x()), ui::pixelsFromTwips(area.center().y()));
            driver::click(list.viewport(), list.viewport()->mapFrom(&list, at));
            return;
        }
        ADD_FAILURE() << "no column " << text.toStdString();
    }

    // Selects the records' rows of the main window's list, as a click and a shift-click do.
    void selectRecordRows(const std::vector<int32_t>& ids)
    {
        clickRecordRow(ids.front());
        grid::Grid& table = *form->MainGrid;
        std::vector<int> positions;
        for (const int32_t id : ids)
            positions.push_back(table.positionOfRow(tsFindRecordRow(table, id)));
        const auto [first, last] = std::minmax_element(positions.begin(), positions.end());
        table.selectRange(*first, *last);
        driver::runEvents();
    }

    // Drops the selected records on the folder's node of the folder tree, as a drag from the
    // list ends.
    void dropSelectionOnFolder(int32_t folderId)
    {
        QTreeWidgetItem* node = form->MainList->Node(QStringLiteral("root") + QString::number(folderId));
        ASSERT_NE(node, nullptr);
        form->MainList->setDropHighlight(node);
        const std::unique_ptr<QMimeData> data(recordListData());
        Q_EMIT form->MainList->DragDropData(data.get(), 0, 0);
        driver::runEvents();
    }

    // Types the text into the main window's box of the field, as a user does; in a drop-down
    // list, chooses the item.
    void typeInto(int32_t fieldId, const QString& text)
    {
        const int16_t index = frElementIndex(fieldId, formAt(gCurFormIndex));
        QWidget* control = frGetElementObj(form, index);
        if (auto* combo = qobject_cast<ui::ComboBox*>(control)) {
            const int item = combo->findText(text);
            ASSERT_GE(item, 0) << text.toStdString() << " offered";
            driver::choose(combo, item);
            return;
        }
        auto* box = qobject_cast<ui::TextBox*>(control);
        ASSERT_NE(box, nullptr) << "field " << fieldId;
        box->setFocus();
        box->setSelStart(0);
        box->setSelLength(int(box->Text().size()));
        driver::type(box, text);
    }

    MainForm* form = nullptr;
};

TEST_F(MainRoad, ANewDatabaseWithItsFoldersAndRecordsIsFoundAgainAfterOpeningIt)
{
    ASSERT_NE(gDbClosed, 0) << "the road starts with no database";
    const QString path = tempPath(QStringLiteral("Lager 'Süd' Öl & Ärger.korva"));

    // The start page: a new database.
    ASSERT_NO_FATAL_FAILURE(finishStartPage(0, path));
    EXPECT_EQ(gDatabase.head.FilePath, path) << "the file is named as typed";
    EXPECT_TRUE(QFileInfo::exists(path));

    // A sub-folder of the folder shown, from the folder's pop-up menu, and records added into it.
    const int32_t top = gDatabase.curFolder.Id;
    answerInputBox(QStringLiteral("Regal Nord"));
    choose(form->mnuFolderAdd2(0));
    ASSERT_EQ(subFolderNames(top), QStringList{QStringLiteral("Regal Nord")});
    const int32_t shelf = storedFolder(top).SubFolderIds[0];
    openFolder(shelf);
    const int32_t formId = formAt(0).Id;
    ui::Menu* add = form->mnuAddRec2(0);
    ASSERT_NE(add, nullptr);
    add->setTag(QString::number(formId));
    for (int i = 0; i < 3; ++i)
        add->Click();
    EXPECT_EQ(gDatabase.curRecord.FolderId, shelf);
    EXPECT_EQ(storedFolder(shelf).RecordCount, 3);

    // File > Open: the same file again, everything kept.
    answerFileDialog(path);
    choose(form->mnuFile2(1));
    ASSERT_EQ(gDbClosed, 0);
    EXPECT_EQ(gDatabase.head.FilePath, path);
    FolderInfo reopened = storedFolder(shelf);
    EXPECT_EQ(reopened.Name, QStringLiteral("Regal Nord"));
    EXPECT_EQ(reopened.RecordCount, 3);
}

// The example database a new user opens from the start page shows at a glance what the program
// does: its rooms list their items grouped by category, a saved query finds the electronics of
// every room, a chart folder shows the value kept in each room and a calendar the chores.
TEST_F(MainRoad, TheExampleFromTheStartPageShowsGroupsAQueryAChartAndACalendar)
{
    form->show();
    ASSERT_NO_FATAL_FAILURE(finishStartPage(1));

    const int32_t home = 4;
    const int32_t kitchen = subFolderNamed(home, QStringLiteral("Kitchen"));
    ASSERT_GT(kitchen, 0);
    openFolder(kitchen);
    const QStringList groups = groupHeaders();
    EXPECT_EQ(groups.size(), 4) << groups.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(groups.value(0).contains(QStringLiteral("Appliances"))) << groups.join(QStringLiteral(", ")).toStdString();

    int32_t electronics = 0;
    for (int16_t q = 0; q < gDatabase.head.SavedQueryCount; ++q)
        if (gDatabase.head.SavedQueries[size_t(q)].Name == QLatin1String("Electronics"))
            electronics = gDatabase.head.SavedQueries[size_t(q)].Id;
    ASSERT_GT(electronics, 0);
    RecordData context;
    VarStore vars;
    EXPECT_EQ(qeRunSavedQuery(electronics, context, vars, false), 9) << "3 in the living room, 6 in the office";

    // A new query of the items from Reports > New or Edit Queries > New query, in a table view.
    // Issue: its rows showed their icons only, without headings, titles or values.
    const int16_t slot = gDatabase.head.SavedQueryCount;
    driver::answerNextModal([](QWidget* window) {
        auto* page = qobject_cast<WizardForm*>(window);
        ASSERT_NE(page, nullptr);
        driver::choose(page->qCombo(0), QStringLiteral("Item"));
        driver::click(page->FinButt);
    });
    QString noInput;
    QString noTag;
    ASSERT_TRUE(suOpenWizardPage(wizardNewQueryPage, noInput, noTag));
    ASSERT_EQ(gDatabase.head.SavedQueryCount, slot + 1);
    ASSERT_GT(qeRunSavedQuery(gDatabase.head.SavedQueries[size_t(slot)].Id, context, vars, false), 0);
    driver::runEvents();
    grid::Grid& results = *resultPanes().MReportList;
    driver::screenshot(form, QStringLiteral(KORVA_SCREENSHOT_DIR "/new-query-results.png"));
    ASSERT_TRUE(results.isVisible());
    EXPECT_EQ(results.headerRowCount(), 1);
    const int titleColumn = results.columnNumber(QStringLiteral("-2"));
    ASSERT_GT(titleColumn, 0) << "the record type's first style lists a label only: the titles are shown";
    EXPECT_GT(results.columnWidth(titleColumn), 0);
    EXPECT_FALSE(results.columnCaption(titleColumn).isEmpty());
    for (int position = 1; position <= 2; ++position)
        EXPECT_FALSE(results.cellText(results.rowAtPosition(position), titleColumn).isEmpty()) << position;

    openFolder(subFolderNamed(mainFolderId, QStringLiteral("Value by room")));
    EXPECT_EQ(gChartState.folderChartData.Failed, 0) << gChartState.folderChartData.LastMessage.toStdString();
    EXPECT_EQ(gChartState.folderChartData.PointCount, 4) << "a bar for each room";

    openFolder(subFolderNamed(mainFolderId, QStringLiteral("Chores calendar")));
    ASSERT_TRUE(form->xCal->isVisible());
    EXPECT_EQ(form->xCal->dataProvider()->events().size(), 8u);
}

// The whole road of a new user's first hour, through the windows: a new database from the start
// page, a record type designed in the form designer, records added and edited, one deleted and
// restored, a sub-folder with records moved into it, a table view grouped with a cell edited, a
// formula field, a saved query run, a report printed to PDF, a chart folder, and everything found
// again after the database is opened anew.
TEST_F(MainRoad, TheFirstHourFromTheStartPageToTheDatabaseOpenedAgain)
{
    form->show();
    const QString path = tempPath(QStringLiteral("Werkstatt \"Nord\" 'Öl' & Co.korva"));
    ASSERT_NO_FATAL_FAILURE(finishStartPage(0, path));
    ASSERT_EQ(gDatabase.head.FilePath, path);

    // The form designer: the new database's record type renamed and given its fields.
    QString leave;
    driver::answerNextModal([&](QWidget* window) {
        auto* d = qobject_cast<DesignerForm*>(window);
        ASSERT_NE(d, nullptr);
        d->NameTxt->setFocus();
        d->NameTxt->setText(QString());
        driver::type(d->NameTxt, QStringLiteral("Part"));
        d->MainPic->setFocus();
        driver::runEvents();
        placeField(*d, "elma0", QStringLiteral("Title"), 3);
        placeField(*d, "elma2", QStringLiteral("Price"), 4);
        placeField(*d, "elma4", QStringLiteral("Bought"), 5);
        answerChoice(0); // the combo's items: a list of its own
        placeField(*d, "elmb1", QStringLiteral("Colour"), 6, [] {
            driver::answerNextModal([](QWidget* window) { // its items typed in, a line each
                auto* list = qobject_cast<SelectFieldForm*>(window);
                ASSERT_NE(list, nullptr);
                list->ListText->setFocus();
                list->ListText->setSelStart(0);
                list->ListText->setSelLength(int(list->ListText->Text().size()));
                for (const char* item : {"Red", "Blue", "Green"}) {
                    driver::type(list->ListText, QString::fromUtf8(item));
                    driver::press(list->ListText, Qt::Key_Return);
                }
                driver::click(list->OkButt);
            });
        });
        placeField(*d, "elmb4", QStringLiteral("Broken"), 7);
        placeField(*d, "elmb2", QStringLiteral("Notes"), 8);
        // A formula field: its formula is asked in the formula editor, the Price field taken from
        // its Field value menu.
        placeField(*d, "elma3", QStringLiteral("Double price"), 9, [] {
            driver::answerNextModal([](QWidget* window) {
                auto* editor = qobject_cast<CodeForm*>(window);
                ASSERT_NE(editor, nullptr);
                driver::answerNextPopup(QStringLiteral("Price"));
                driver::click(editor->EButt);
                driver::type(editor->CodeText, QStringLiteral("*2"));
                driver::click(editor->RealOkButt);
            });
        });
        answerMessage(&leave, QMessageBox::Yes);
        d->close();
        driver::runEvents();
    });
    choose(form->mnuDesigner(0));
    ASSERT_FALSE(gDialogsState.designerOpen);
    EXPECT_EQ(leave, txGetText(2551, 0)) << "leaving asks whether to keep the changes";
    const FormDef& part = formAt(0);
    EXPECT_EQ(part.Name, QStringLiteral("Part"));
    const struct {
        const char* name;
        int16_t kind;
    } fields[] = {{"Title", ElText}, {"Price", ElText}, {"Bought", ElText}, {"Colour", ElCombo}, {"Broken", ElFlag},
        {"Notes", ElMultiLine}};
    for (const auto& f : fields) {
        const ElementDef* el = elementNamed(part, QString::fromUtf8(f.name));
        ASSERT_NE(el, nullptr) << f.name;
        EXPECT_EQ(el->Kind, f.kind) << f.name;
    }
    const int32_t title = elementNamed(part, QStringLiteral("Title"))->Id;
    const int32_t price = elementNamed(part, QStringLiteral("Price"))->Id;
    const int32_t colour = elementNamed(part, QStringLiteral("Colour"))->Id;
    const int32_t formId = part.Id;
    const int32_t doubled = elementNamed(part, QStringLiteral("Double price"))->Id;
    EXPECT_EQ(neFormulaText(ieGetFormulaText(part, doubled)), QStringLiteral("[Price]*2"));

    // Records added from the Add menu and typed in; each is saved when the next is added.
    const int32_t top = gDatabase.curFolder.Id;
    ui::Menu* add = form->mnuAddRec2(0);
    ASSERT_NE(add, nullptr);
    add->setTag(QString::number(formId));
    std::vector<int32_t> records;
    const char* const titles[] = {"Saw", "Drill", "Hammer"};
    const char* const prices[] = {"12.5", "80", "9"};
    const char* const colours[] = {"Red", "Blue", "Red"};
    for (int i = 0; i < 3; ++i) {
        add->Click();
        ASSERT_GT(gDatabase.curRecord.Id, 0);
        records.push_back(gDatabase.curRecord.Id);
        typeInto(title, QString::fromUtf8(titles[i]));
        typeInto(price, QString::fromUtf8(prices[i]));
        typeInto(colour, QString::fromUtf8(colours[i]));
    }
    openFolder(top);
    EXPECT_EQ(storedFolder(top).RecordCount, 3);
    EXPECT_EQ(storedValue(records[0], title), QStringLiteral("Saw"));
    EXPECT_EQ(storedValue(records[2], price), QStringLiteral("9"));

    // A record chosen in the list is edited on the form and saved when the folder shows again.
    clickRecordRow(records[0]);
    ASSERT_EQ(gDatabase.curRecord.Id, records[0]);
    typeInto(price, QStringLiteral("13"));
    openFolder(top);
    EXPECT_EQ(storedValue(records[0], price), QStringLiteral("13"));

    // Deleted from the Record menu into the Recycle Bin, and restored from there.
    clickRecordRow(records[1]);
    choose(form->mnuRecOp(0));
    EXPECT_EQ(storedFolder(top).RecordCount, 2);
    EXPECT_EQ(storedFolder(gDatabase.head.RecycleBinId).RecordCount, 1);
    openFolder(gDatabase.head.RecycleBinId);
    clickRecordRow(records[1]);
    choose(form->mnuRecOp(7));
    const int32_t restoredIn = storedFolderOf(records[1]);
    EXPECT_NE(restoredIn, gDatabase.head.RecycleBinId);
    EXPECT_GT(restoredIn, 0);
    EXPECT_EQ(storedFolder(gDatabase.head.RecycleBinId).RecordCount, 0);

    // A sub-folder of the first folder, and two records dragged onto its node in the tree.
    openFolder(top);
    answerInputBox(QStringLiteral("Shelf A"));
    choose(form->mnuFolderAdd2(0));
    const int32_t shelf = subFolderNamed(top, QStringLiteral("Shelf A"));
    ASSERT_GT(shelf, 0);
    openFolder(top);
    selectRecordRows({records[0], records[2]});
    dropSelectionOnFolder(shelf);
    EXPECT_EQ(storedFolder(shelf).RecordCount, 2);
    EXPECT_EQ(storedFolderOf(records[0]), shelf);
    EXPECT_EQ(storedFolderOf(records[2]), shelf);

    EXPECT_EQ(storedValue(records[2], colour), QStringLiteral("Red"));

    // The shelf's own table view from Folder > Table Style > New Style: the price and colour as
    // columns, editing in the cells allowed, the rows grouped by colour.
    openFolder(shelf);
    answerInputBox(QStringLiteral("By colour"));
    driver::answerNextModal([&](QWidget* window) {
        auto* editor = qobject_cast<tsForm*>(window);
        ASSERT_NE(editor, nullptr);
        showPage(*editor, QStringLiteral("ts_cols"));
        for (const char* column : {"Price", "Colour"})
            tickColumn(*editor, QString::fromUtf8(column));
        for (const char* page : {"ts_cols", "ts_rows", "ts_header", "ts_back", "ts_sort"}) {
            showPage(*editor, QString::fromUtf8(page));
            if (editor->ts_Check(2)->isVisible()) {
                ui::CheckBox& allow = *editor->ts_Check(2);
                driver::click(&allow, QPoint(6, allow.height() / 2)); // on its box
                break;
            }
        }
        showPage(*editor, QStringLiteral("ts_sort"));
        ui::ComboBox& group = *editor->ts_GrCombo(0);
        int colourItem = -1;
        for (int i = 0; i < group.ListCount(); ++i)
            if (group.ItemData(i) == colour)
                colourItem = i;
        ASSERT_GE(colourItem, 0);
        driver::choose(&group, colourItem);
        driver::click(editor->OkButt);
    });
    choose(form->mnuTS_Conf(1));
    openFolder(shelf);
    const QString byColour = frFolderTableStyle(gDatabase.curFolder);
    EXPECT_EQ(ParGet(byColour, QStringLiteral("ts_name")), QStringLiteral("By colour"));
    EXPECT_EQ(ParGet(byColour, QStringLiteral("ts_edit_allow")), QStringLiteral("1"));
    EXPECT_EQ(groupHeaders(), (QStringList{QStringLiteral("Colour: Red")}));
    // A cell edited in the list: the price typed over, stored at once with Enter.
    clickRecordCell(records[2], price);
    for (const char* key : {"1", "1"}) { // a key at a time: the first opens the cell's editor
        driver::type(QApplication::focusWidget(), QString::fromUtf8(key));
        driver::runEvents();
    }
    driver::press(QApplication::focusWidget(), Qt::Key_Return);
    driver::runEvents();
    openFolder(shelf);
    EXPECT_EQ(storedValue(records[2], price), QStringLiteral("11"));

    // A saved query made in the query manager from Reports > New or Edit Queries: a new query
    // of the record type from the wizard page, looking in the shelf; then run from the menu.
    const int16_t queriesBefore = gDatabase.head.SavedQueryCount;
    driver::answerNextModal([&](QWidget* window) {
        auto* editor = qobject_cast<ReportForm*>(window);
        ASSERT_NE(editor, nullptr);
        driver::answerNextModal([](QWidget* w) {
            auto* page = qobject_cast<WizardForm*>(w);
            ASSERT_NE(page, nullptr);
            page->qText(0)->setFocus();
            page->qText(0)->setSelStart(0);
            page->qText(0)->setSelLength(int(page->qText(0)->Text().size()));
            driver::type(page->qText(0), QStringLiteral("Parts on shelf A"));
            driver::click(page->FinButt);
        });
        driver::click(editor->qButt(0));
        driver::answerNextModal([shelf](QWidget* w) {
            auto* picker = qobject_cast<SelectRootForm*>(w);
            ASSERT_NE(picker, nullptr);
            picker->SelectRootNode(picker->RootList->Node(QStringLiteral("root") + QString::number(shelf)));
            driver::click(picker->OkButt);
        });
        driver::click(editor->FolderButt);
        driver::click(editor->CancelButt);
    });
    choose(form->mnuRepM(4));
    ASSERT_EQ(gDatabase.head.SavedQueryCount, queriesBefore + 1);
    const int32_t shelfQuery = gDatabase.head.SavedQueries[size_t(queriesBefore)].Id;
    EXPECT_EQ(gDatabase.head.SavedQueries[size_t(queriesBefore)].Name, QStringLiteral("Parts on shelf A"));
    EXPECT_EQ(form->mnuRep2(queriesBefore)->Caption(), QStringLiteral("Parts on shelf A"));
    choose(form->mnuRep2(queriesBefore));
    driver::runEvents();
    std::vector<int32_t> found;
    int32_t foundCount = 0;
    tsGetListedRecordIds(*resultPanes().MReportList, foundCount, found, false); // the large result area
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<int32_t>{records[0], records[2]}));

    // File > Print: the record type has no report style yet, so the dialog offers to make one;
    // the wizard makes it (a plain table of the title and the price, named), and the shelf's
    // records are printed to a PDF file typed without its extension, whose own text is read back.
    openFolder(shelf);
    const QString pdf = tempPath(QStringLiteral("Regal A"));
    QString offer;
    answerMessage(&offer, QMessageBox::Yes);
    driver::answerNextModal([&](QWidget* w) {
        auto* wizard = qobject_cast<WizardForm*>(w);
        ASSERT_NE(wizard, nullptr);
        EXPECT_TRUE(wizard->UseWizOpt(1)->Value()) << "the wizard's own layout is proposed";
        driver::click(wizard->NextButt); // the kind: a plain table
        driver::click(wizard->NextButt); // the fields
        for (int i = 0; i < wizard->FFList->ListCount(); ++i)
            if (wizard->FFList->List(i) == u"Title" || wizard->FFList->List(i) == u"Price")
                wizard->FFList->setSelected(i, true);
        driver::click(wizard->NextButt);
        driver::click(wizard->NextButt);
        wizard->tmpNamText->setText(QStringLiteral("Parts list"));
        driver::click(wizard->FinButt);
    });
    driver::answerNextModal([&](QWidget* window) {
        auto* dialog = qobject_cast<PrinterForm*>(window);
        ASSERT_NE(dialog, nullptr);
        // The selected records are proposed; the folder's records are chosen instead.
        driver::choose(dialog->WhereCombo, QStringLiteral("Records of the folder Shelf A"));
        ASSERT_TRUE(dialog->PrintButt(0)->isEnabled());
        answerFileDialog(pdf);
        driver::click(dialog->PrintButt(0));
        driver::click(dialog->CancelButt);
    });
    choose(form->mnuPrint);
    EXPECT_EQ(offer, txGetText(1551, 0));
    ASSERT_TRUE(QFileInfo::exists(pdf + QStringLiteral(".pdf"))) << "the extension is added";
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        const QString text
            = pdfToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf + QStringLiteral(".pdf"), QStringLiteral("-")});
        for (const char* expected : {"Parts list", "Title", "Price", "Saw", "Hammer", "13", "11"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Drill"))) << "only the shelf's records";
    }

    // A chart folder from Folder > New special folder > Chart: its records are the shelf's,
    // one bar for each colour, as high as the prices added up.
    const int32_t chartsParent = gDatabase.curFolder.ParentId;
    answerList(QStringLiteral("ffff9")); // the records of a folder
    driver::answerNextModal([shelf](QWidget* w) {
        auto* picker = qobject_cast<SelectRootForm*>(w);
        ASSERT_NE(picker, nullptr) << "the folder picker";
        picker->RootList->setSelectedItem(picker->RootList->Node(QStringLiteral("root") + QString::number(shelf)));
        driver::click(picker->OkButt);
    });
    driver::answerNextModal([](QWidget* w) {
        auto* chart = qobject_cast<cdForm*>(w);
        ASSERT_NE(chart, nullptr) << "the chart settings window";
        chart->MainTab->setSelectedIndex(chart->MainTab->TabIndex(QStringLiteral("cdop1"))); // the data set
        driver::runEvents();
        driver::choose(chart->cdArgCombo, QStringLiteral("Colour"));
        driver::choose(chart->cdValCombo, QStringLiteral("Price"));
        driver::click(chart->OkButt);
    });
    choose(form->mnuSpecFolder(1));
    const int32_t chartFolder = gDatabase.curFolder.Id;
    const QString chartName = gDatabase.curFolder.Name;
    EXPECT_TRUE(chartName.endsWith(QStringLiteral("Colour"))) << chartName.toStdString();
    ASSERT_NE(chartFolder, shelf) << "the new chart folder is shown";
    EXPECT_EQ(gDatabase.curFolder.ParentId, chartsParent);
    EXPECT_EQ(gChartState.folderChartData.Failed, 0) << gChartState.folderChartData.LastMessage.toStdString();
    ASSERT_EQ(gChartState.folderChartData.PointCount, 1) << "both parts on the shelf are red";
    EXPECT_EQ(gChartState.folderChartData.Labels[0], QStringLiteral("Red"));

    // File > Open: the same file again, everything kept.
    answerFileDialog(path);
    choose(form->mnuFile2(1));
    ASSERT_EQ(gDbClosed, 0);
    ASSERT_EQ(gDatabase.head.FilePath, path);
    const int16_t reopened = frFormIndex(formId);
    ASSERT_GE(reopened, 0);
    EXPECT_EQ(formAt(reopened).Name, QStringLiteral("Part"));
    EXPECT_EQ(neFormulaText(ieGetFormulaText(formAt(reopened), doubled)), QStringLiteral("[Price]*2"));
    EXPECT_EQ(subFolderNames(top), (QStringList{QStringLiteral("Shelf A"), chartName}));
    EXPECT_EQ(storedFolder(shelf).RecordCount, 2);
    EXPECT_EQ(storedFolderOf(records[1]), restoredIn);
    EXPECT_EQ(storedValue(records[0], price), QStringLiteral("13"));
    EXPECT_EQ(storedValue(records[2], title), QStringLiteral("Hammer"));
    EXPECT_EQ(storedValue(records[2], price), QStringLiteral("11"));
    EXPECT_EQ(
        ParGet(frFolderTableStyle(gDatabase.curFolder = storedFolder(shelf)), QStringLiteral("ts_group_id0")),
        QString::number(colour));
    ASSERT_EQ(gDatabase.head.SavedQueries[size_t(queriesBefore)].Id, shelfQuery);
    EXPECT_EQ(ParGetNum(gDatabase.head.SavedQueries[size_t(queriesBefore)].Params, QStringLiteral("folder")),
        shelf);
    openFolder(chartFolder);
    EXPECT_EQ(gChartState.folderChartData.PointCount, 1) << "the chart folder shows its chart again";
}

} // namespace
} // namespace korva::testing
