// Refused writes leave memory equal to the file. Each operation in `operations` runs on a fresh
// copy of one database, showing folder A with its first record in the main window: once with
// every write allowed, which counts its writes (n), then n times with its 1st, 2nd, ... nth
// write refused alone, and n times with that write and every write after it refused (a disk
// that fills up). After each refused run the user was told once, the operation did not answer
// done, and the folders, records and open-record pool in memory, the shown folder, the main
// window's record grid and folder tree equal what a reopen of the file reads. A record that
// still holds unsaved edits afterwards keeps the edits it had, and the file the record as it was;
// no other record is left being changed (locked for the user) with nobody holding its edit.
//
// Covered: moving records (between folders, into the recycle bin, in runs of several source
// folders), saving the shown record, cloning, deleting records, adding a record, creating,
// moving and deleting folders; from the Record menu equalizing a field, changing the access
// levels, changing the record type and restoring records from the recycle bin; saving a
// formula into the selected records; importing a text file through the exchange window; the
// script designer's save of a folder's script. To cover the next operation, add one line to
// `operations`: its name and what it runs, answering whether it said done (and for a command
// that asks, the user's answers).
#include "MainGridList.h"

#include "actions/DataFormats.h"
#include "actions/RecordDelete.h"
#include "actions/RecordEditBegin.h"
#include "exchange/ExchangeState.h"
#include "exchange/ImForm.h"
#include "exchange/ScriptWalk.h"
#include "folderview/FolderShow.h"
#include "formula/FormulaDisplayText.h"
#include "formula/FormulaSave.h"
#include "folderview/FolderTree.h"
#include "common/ParamString.h"
#include "mainwindow/MainForm.h"
#include "options/AccessPage.h"
#include "options/OptionsForm.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectFieldForm.h"
#include "scripteditor/ScriptOpen.h"
#include "platform/engine/WriteRefusal.h"
#include "platform/ui/TreeView.h"
#include "store/CloneRecords.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseOpen.h"
#include "store/FolderCache.h"
#include "store/FolderDelete.h"
#include "store/FolderMoves.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/NewFolder.h"
#include "store/NewObjects.h"
#include "store/NewRecord.h"
#include "store/RecordMoves.h"
#include "store/RecordViewLink.h"
#include "store/WriteFailure.h"
#include "support/DatabaseFixture.h"
#include "support/ListPickerAnswers.h"
#include "tableview/RecordRows.h"
#include "tableview/TableViewState.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidgetItem>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

using namespace korva;
using namespace korva::testing;

namespace {

// The folders and records every run starts with.
struct Scene {
    int32_t a = 0, b = 0, sub = 0, bin = 0;
    int32_t otherForm = 0; // a second record type
    std::vector<int32_t> inA, inB;
};

struct Operation {
    const char* name;
    // Answers whether it said done; a command of a menu, which answers nothing, answers false.
    std::function<bool(const Scene&)> run;
    // What the user did before, with every write allowed (an edit that the operation saves).
    std::function<void(const Scene&)> prepare = [](const Scene&) {};
    // For a command that asks: queues the user's answers to its windows and questions, which
    // then show as they would to a user (messages after them are read and closed).
    std::function<void(const Scene&)> answers;
};

bool moveRecords(const std::vector<int32_t>& ids, int32_t target, int32_t source = -1)
{
    return qeMoveRecords(ids.data(), int32_t(ids.size()), target, 0, source);
}

// The main window's grid selects the records (and is the grid the record commands act on), as
// the user's clicks leave it.
void selectInMainGrid(const std::vector<int32_t>& ids)
{
    grid::Grid& grid = *MainForm::load().MainGrid;
    grid.clearSelection();
    for (const int32_t id : ids) {
        const int row = tsFindRecordRow(grid, id);
        ASSERT_NE(row, 0) << "record " << id << " is not listed";
        grid.setRowSelected(row, true);
    }
    gTableViewState.activeGrid = &grid;
}

// A command of the main window's Record menu, as the user chooses it.
bool recordMenuCommand(int index)
{
    MainForm& form = MainForm::load();
    form.mnuRecOp(index)->action()->trigger();
    // The change of record type runs on the next tick of the main window.
    if (form.RecordOpRequest != 0)
        ui::testing::waitFor([&form] { return form.RecordOpRequest == 0; });
    return false;
}

// Answers the next message box with the button; it must be a question.
void answerQuestion(QMessageBox::StandardButton button)
{
    ui::testing::answerNextModal([button](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_TRUE(box && box->button(button)) << "a question";
        box->button(button)->click();
    });
}

// The exchange window on a text file of two rows, set up to import them into the folder as
// records of the first form, their one column paired with its field 1.
void openImportWindow(int32_t folderId)
{
    const QString csv = tempPath(QStringLiteral("rows.csv"));
    ASSERT_TRUE(writeTestFile(csv, "name\nfirst\nsecond\n"));
    ieDataFormatsLoad();
    ImForm& window = gImForm();
    window.IsImport = -1;
    window.load();
    window.Init(csv, 0);
    window.WhereButt->setTag(QString::number(folderId));
    for (int i = 0; i < window.FormsCombo->ListCount(); ++i)
        if (window.FormsCombo->ItemData(i) == 1)
            window.FormsCombo->setListIndex(i);
    window.ColumnMap[0] = 1;
    window.DrawColumnMap();
}

// The exchange window's import run, as its Import button starts it; answers whether every row
// was taken, and leaves the outside file.
bool importRows()
{
    ImForm& window = gImForm();
    const int32_t before = window.ImportedN;
    window.ImEx();
    const bool done = window.ImportedN == before + 2;
    window.CloseExtDB();
    return done;
}

const Operation operations[] = {
    {"move records", [](const Scene& s) { return moveRecords({s.inA[0], s.inA[1]}, s.b, s.a); }},
    {"move into the recycle bin", [](const Scene& s) { return moveRecords({s.inA[2]}, s.bin, s.a); }},
    {"move runs of two folders", [](const Scene& s) { return moveRecords({s.inA[1], s.inB[0], s.inA[0]}, s.sub); }},
    {"save the shown record", [](const Scene&) { return recordViewLink().leaveShownRecord(true); },
        [](const Scene&) {
            ASSERT_TRUE(pvBeginRecordEdit(QString::number(gDatabase.curRecord.Id)));
            int16_t position = -2;
            qePutData(pooledRecord(gDatabase.curRecord), 1, QStringLiteral("edited"), position);
            pooledRecord(gDatabase.curRecord).Changed = -1;
        }},
    {"clone records", [](const Scene& s) { return qeCloneRecords(2, {s.inA[0], s.inA[1]}, s.b, 0, true); }},
    {"delete records",
        [](const Scene& s) {
            return pvDeleteRecords(gDatabase.curRecord, &MainForm::load(), gDatabase.curFolder, 2,
                {s.inA[0], s.inA[2]}, false, false, false);
        }},
    {"add a record", [](const Scene& s) { return qeNewRecord(s.a, 1, 0, true, false, {}, false).Id > 0; }},
    {"create a folder",
        [](const Scene& s) {
            QString name = QStringLiteral("New");
            return qeNewFolder(s.a, 0, 0, name, true, QStringLiteral("<ico>root")) > 0;
        }},
    {"move a folder", [](const Scene& s) { return qeMoveFolder(s.sub, s.b, -1, 0); }},
    {"delete a folder",
        [](const Scene& s) {
            int32_t id = s.sub;
            return qeDeleteFolder(id);
        }},
    {"equalize a field", [](const Scene&) { return recordMenuCommand(5); },
        [](const Scene& s) { selectInMainGrid({s.inA[0], s.inA[1], s.inA[2]}); },
        [](const Scene&) {
            answerList(QStringLiteral("ffff1"));
            answerQuestion(QMessageBox::Yes);
        }},
    {"change the access levels", [](const Scene&) { return recordMenuCommand(6); },
        [](const Scene& s) {
            installAccessRightsDialog();
            selectInMainGrid({s.inA[1], s.inA[2]});
        },
        [](const Scene&) {
            ui::testing::answerNextModal([](QWidget* window) {
                auto* options = qobject_cast<OptionsForm*>(window);
                ASSERT_NE(options, nullptr) << "the access levels";
                ui::testing::click(options->accessRights->NoParentAccessCheck);
                ui::testing::click(options->OkButt);
            });
        }},
    {"change the record type", [](const Scene&) { return recordMenuCommand(2); },
        [](const Scene& s) { selectInMainGrid({s.inA[0], s.inA[1], s.inA[2]}); },
        [](const Scene& s) {
            answerList(QStringLiteral("ffff%1").arg(s.otherForm));
            ui::testing::answerNextModal([](QWidget* window) {
                auto* picker = qobject_cast<SelectFieldForm*>(window);
                ASSERT_NE(picker, nullptr) << "the field mapping";
                ui::testing::click(picker->OkButt);
            });
        }},
    {"restore records from the recycle bin", [](const Scene&) { return recordMenuCommand(7); },
        [](const Scene& s) {
            ASSERT_TRUE(moveRecords({s.inA[1]}, s.bin, s.a));
            ASSERT_TRUE(moveRecords({s.inB[0]}, s.bin, s.b));
            frSetRoot(s.bin, s.inA[1], false);
            selectInMainGrid({s.inA[1], s.inB[0]});
        }},
    // What the formula editor's Save menu runs for "the selected records".
    {"save a formula into the selected records",
        [](const Scene&) {
            FormulaConversion formula;
            formula.Text = QStringLiteral("1+2");
            formula.FormINow = 0;
            return prepareFormulaSave(formula) && saveFormulaIntoRecords(formula, 1, SaveIntoSelected, {}) == 2;
        },
        [](const Scene& s) { selectInMainGrid({s.inA[1], s.inA[2]}); }},
    {"import a text file", [](const Scene&) { return importRows(); },
        [](const Scene& s) { openImportWindow(s.a); }},
    // What the script designer writes when it leaves a folder's script it changed.
    {"save a folder script from the script designer",
        [](const Scene& s) {
            gExchangeState.scriptWalkText = scriptActionOf(QString());
            return neStoredOrTold(
                ieScriptWalk(QStringLiteral("set_script"), QStringLiteral("Folders::A - Folder script::%1").arg(s.a)));
        }},
};

QString idList(const int32_t* ids, int32_t count)
{
    QStringList text;
    for (int32_t i = 0; i < count; ++i)
        text << QString::number(ids[i]);
    return text.join(u',');
}

QString describe(const FolderInfo& folder)
{
    if (folder.Unreadable)
        return QStringLiteral("missing");
    return QStringLiteral("folder %1 '%2' in %3 subs [%4] records [%5] %6")
        .arg(folder.Id)
        .arg(folder.Name)
        .arg(folder.ParentId)
        .arg(idList(folder.SubFolderIds.data(), folder.SubFolderCount))
        .arg(idList(folder.RecordIds.data(), folder.RecordCount))
        .arg(folder.Params);
}

QString describe(const RecordData& record)
{
    QStringList values;
    for (int16_t i = 0; i < record.Count; ++i)
        values << QStringLiteral("%1=%2").arg(record.FieldIds[size_t(i)]).arg(record.Values[size_t(i)]);
    return QStringLiteral("record %1 in %2 form %3: %4").arg(record.Id).arg(record.FolderId).arg(record.FormId).arg(values.join(u';'));
}

int32_t elementKindOf(int32_t id)
{
    int32_t kind = 0;
    engine::ffProGetElType(id, kind);
    return kind;
}

bool isFolderKind(int32_t kind) { return kind == folderTag || kind == folderTagWithoutParams; }

int32_t highestElementId()
{
    int32_t n = 0;
    engine::ffProGetElN(n);
    return n - 1;
}

// Element id -> its description; for memory the shown folder, the cached copies and the pool's
// copies, for the file what it holds.
using Picture = std::map<int32_t, QString>;

// The entries where memory and the file differ, each with both sides.
std::string differences(const Picture& memory, const Picture& file)
{
    std::set<int32_t> ids;
    for (const auto& [id, text] : memory)
        ids.insert(id);
    for (const auto& [id, text] : file)
        ids.insert(id);
    QString text;
    for (const int32_t id : ids) {
        const QString inMemory = memory.count(id) ? memory.at(id) : QStringLiteral("(none)");
        const QString inFile = file.count(id) ? file.at(id) : QStringLiteral("(none)");
        if (inMemory != inFile)
            text += QStringLiteral("\n  memory: %1\n  file:   %2").arg(inMemory, inFile);
    }
    return text.toStdString();
}

// The records with unsaved edits in the pool, as the pool holds them.
Picture pendingEdits()
{
    Picture edits;
    for (int32_t slot = 0; slot < gDatabase.openRecCount; ++slot) {
        const OpenRecSlot& entry = gDatabase.openRecs[size_t(slot)];
        if (entry.InUse && entry.Record.Changed)
            edits[entry.Record.Id] = describe(entry.Record);
    }
    return edits;
}

Picture memoryPicture(int32_t lastId)
{
    Picture picture;
    for (int32_t id = 4; id <= lastId; ++id) {
        const int32_t kind = elementKindOf(id);
        if (id == gDatabase.curFolder.Id) {
            picture[id] = describe(gDatabase.curFolder);
        } else if (isFolderKind(kind) || folderCacheSlot(id) >= 0) {
            FolderInfo folder;
            neLoadRoot(id, folder, false);
            picture[id] = describe(folder);
        } else if (const int32_t slot = findOpenRecordSlot(id); slot >= 0) {
            picture[id] = describe(gDatabase.openRecs[size_t(slot)].Record);
        } else if (kind != 0 || recordCacheSlot(id) >= 0) {
            RecordData record;
            if (neLoadQeRec(id, record, false, true))
                picture[id] = describe(record);
        }
    }
    return picture;
}

Picture filePicture(int32_t lastId)
{
    Picture picture;
    for (int32_t id = 4; id <= lastId; ++id) {
        const int32_t kind = elementKindOf(id);
        if (isFolderKind(kind)) {
            FolderInfo folder;
            neLoadRoot(id, folder, true);
            picture[id] = describe(folder);
        } else if (kind != 0) {
            RecordData record;
            if (neLoadQeRec(id, record, true, true))
                picture[id] = describe(record);
        }
    }
    return picture;
}

// The record ids the main window's grid lists, in id order.
std::vector<int32_t> gridRecords()
{
    std::vector<int32_t> ids = mainGridRecordIds();
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Each folder node of the main window's tree: its folder id and the folder id of its parent node
// (the main folder for a top node).
std::map<int32_t, int32_t> treeFolders()
{
    std::map<int32_t, int32_t> nodes;
    ui::TreeView* tree = MainForm::load().MainList;
    const std::function<void(QTreeWidgetItem*, int32_t)> walk = [&](QTreeWidgetItem* node, int32_t parent) {
        const QString key = ui::TreeView::NodeKey(node);
        int32_t id = parent;
        for (int32_t candidate = 3; candidate <= highestElementId(); ++candidate) {
            if (key == folderNodeKey(candidate)) {
                id = candidate;
                nodes[id] = parent;
                break;
            }
        }
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), id);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), mainFolderId);
    return nodes;
}

class RefusedWrites : public DatabaseFixture {
protected:
    RefusedWrites()
        : DatabaseFixture(Start::Program)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        base = createDatabase(QStringLiteral("base.korva"));
        scene.bin = gDbHead.RecycleBinId;
        scene.a = addFolder(mainFolderId, QStringLiteral("A"));
        scene.b = addFolder(mainFolderId, QStringLiteral("B"));
        scene.sub = addFolder(scene.a, QStringLiteral("Sub"));
        for (int i = 0; i < 3; ++i)
            scene.inA.push_back(addListedRecordOfForm(scene.a, 1, {{1, QStringLiteral("a%1").arg(i)}}));
        scene.inB.push_back(addListedRecordOfForm(scene.b, 1, {{1, QStringLiteral("b0")}}));
        const int16_t otherIndex = gDatabase.head.FormCount++;
        neInitNewForm(otherIndex);
        formAt(otherIndex).Name = QStringLiteral("Other");
        scene.otherForm = formAt(otherIndex).Id;
        ASSERT_TRUE(neSaveAllFR());
        ASSERT_TRUE(neCloseDb());
    }

    // A fresh copy of the database, open, with folder A and its first record shown.
    void openCopy(const QString& name)
    {
        path = tempPath(name);
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(base, path));
        ASSERT_TRUE(neOpenDb(path, false, QString(), QString()));
        silenceMessages();
        MainForm::load().MainList->Clear();
        qeTreeShowFolder(scene.sub);
        frSetRoot(scene.a, scene.inA[0], false);
        takeMessages();
    }

    // Runs the operation with the refusal asked; answers the writes it made.
    int64_t runRefused(const Operation& op, int64_t nth, bool andLater)
    {
        const QString run = QStringLiteral("%1 at write %2%3").arg(QString::fromUtf8(op.name)).arg(nth).arg(andLater ? QStringLiteral(" on") : QString());
        SCOPED_TRACE(run.toStdString());
        openCopy(QStringLiteral("run.korva"));
        op.prepare(scene);
        takeMessages();
        const Picture fileBefore = filePicture(highestElementId());
        const Picture editsBefore = pendingEdits();
        QStringList boxes;
        if (op.answers) {
            showMessages(true);
            op.answers(scene);
            answerMessagesTold(boxes);
        }
        engine::refuseWrites(nth, andLater);
        const bool done = op.run(scene);
        const int64_t writes = engine::writesCounted();
        engine::refuseWrites(0, false);
        if (op.answers) {
            ui::testing::dropAnswers();
            showMessages(false);
        }
        const QStringList problems = ui::testing::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        const QStringList told = boxes + takeMessages();
        const bool refused = nth > 0 && nth <= writes;
        if (refused) {
            EXPECT_FALSE(done) << "a refused operation answered done";
            EXPECT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
        }

        const int32_t lastId = highestElementId() + 1;
        Picture memory = memoryPicture(lastId);
        const Picture edits = pendingEdits();
        // A record left being changed (locked for this user) is one whose edit somebody holds:
        // an open copy with its unsaved edits.
        for (const QString& id : gDatabase.changingRecs.split(u' ', Qt::SkipEmptyParts)) {
            EXPECT_TRUE(edits.count(id.toInt())) << "record " << id.toStdString() << " is left being changed with no edit open";
        }
        const int32_t shown = gDatabase.curFolder.Id;
        const std::vector<int32_t> grid = gridRecords();
        const std::map<int32_t, int32_t> tree = treeFolders();

        // A reopen without a save: what the file holds.
        f2CloseDb();
        resetDatabase();
        EXPECT_TRUE(neOpenDb(path, false, QString(), QString()));
        silenceMessages();
        Picture file = filePicture(lastId);
        for (const auto& [id, kept] : edits) {
            EXPECT_EQ(kept.toStdString(), (editsBefore.count(id) ? editsBefore.at(id) : QString()).toStdString())
                << "the unsaved edits are kept";
            EXPECT_EQ(file[id].toStdString(), (fileBefore.count(id) ? fileBefore.at(id) : QString()).toStdString())
                << "the file keeps the record as it was";
            memory.erase(id);
            file.erase(id);
        }
        EXPECT_EQ(differences(memory, file), std::string());

        FolderInfo shownInFile;
        neLoadRoot(shown, shownInFile, true);
        std::vector<int32_t> listed(shownInFile.RecordIds.begin(), shownInFile.RecordIds.begin() + shownInFile.RecordCount);
        std::sort(listed.begin(), listed.end());
        if (!shownInFile.Unreadable) {
            EXPECT_EQ(grid, listed) << "the grid lists the shown folder's records";
        }
        for (const auto& [id, parent] : tree) {
            FolderInfo folder;
            neLoadRoot(id, folder, true);
            EXPECT_FALSE(folder.Unreadable) << "the tree shows folder " << id << ", which the file does not hold";
            EXPECT_EQ(folder.ParentId, parent) << "folder " << id << " stands under another folder in the tree";
        }
        EXPECT_TRUE(neCloseDb());
        return writes;
    }

    // Messages show as message boxes (true) or are answered without a window (false).
    static void showMessages(bool show)
    {
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), show ? QStringLiteral("0") : QStringLiteral("1"));
    }

    // Answers the message boxes after the ones the operation answers itself, as a user who reads
    // each and closes it; shown takes their texts.
    static void answerMessagesTold(QStringList& shown)
    {
        for (int i = 0; i < 8; ++i) {
            ui::testing::answerNextModal([&shown](QWidget* window) {
                auto* box = qobject_cast<QMessageBox*>(window);
                ASSERT_NE(box, nullptr) << "a window other than a message box";
                shown << box->text();
                QAbstractButton* close = box->defaultButton() ? box->defaultButton() : box->buttons().value(0);
                ASSERT_NE(close, nullptr);
                close->click();
            });
        }
    }

    QString base;
    Scene scene;
};

TEST_F(RefusedWrites, EveryRefusedWriteOfAnOperationLeavesMemoryEqualToTheFile)
{
    for (const Operation& op : operations) {
        const int64_t writes = runRefused(op, 0, false);
        EXPECT_GT(writes, 0) << op.name << " writes nothing";
        for (int64_t nth = 1; nth <= writes; ++nth) {
            runRefused(op, nth, false);
            runRefused(op, nth, true);
        }
    }
}

} // namespace
