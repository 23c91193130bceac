// What a key or a click does with a record grid's cell: finding rows by a typed character on
// read-only cells, the relation menu and the rich-text editor on the others.
#include "CellGridFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "dialogs/RecordEditor.h"
#include "forms/FormWindowState.h"
#include "platform/engine/WriteRefusal.h"
#include "platform/grid/Grid.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/Button.h"
#include "records/SelectFieldForm.h"
#include "store/RecordElement.h"
#include "store/RecordLinks.h"
#include "store/RecordLocks.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "tableview/CellActions.h"
#include "tableview/CheckList.h"
#include "tableview/GridSelection.h"

#include <QApplication>
#include <QMenu>

using namespace korva;
using namespace korva::ui::testing;

namespace {

// Notes the items of the relation menu as it shows: caption, and "(off)" or "(hidden)".
class RelationMenuSpy : public QObject {
public:
    RelationMenuSpy() { qApp->installEventFilter(this); }
    ~RelationMenuSpy() override { qApp->removeEventFilter(this); }
    QStringList items;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (event->type() == QEvent::Show && menu && menu->objectName() == QLatin1String("mnuGridMMR")) {
            items.clear();
            for (const QAction* action : menu->actions())
                if (!action->isSeparator())
                    items << action->text()
                            + (!action->isVisible()      ? QStringLiteral(" (hidden)")
                                    : action->isEnabled() ? QString()
                                                          : QStringLiteral(" (off)"));
        }
        return false;
    }
};

class CellActions : public korva::testing::CellGridFixture {
protected:
    void TearDown() override
    {
        setRecordEditorWindow(nullptr);
        CellGridFixture::TearDown();
    }

    int32_t currentTitle() const
    {
        const int32_t id = tsGetCurrentRecordId(*grid);
        for (const auto& [title, recordId] : byName)
            if (recordId == id)
                return title;
        return 0;
    }

    std::map<int32_t, int32_t> byName; // the records by their number in the test
};

TEST_F(CellActions, ATypedCharacterOnAReadOnlyCellFindsTheNextRowBeginningWithIt)
{
    const char* titles[] = {"Apple", "Banana", "Avocado", "Cherry", "apricot"};
    for (int32_t i = 0; i < 5; ++i)
        byName[i] = addRecordWith({{name, QString::fromLatin1(titles[i])}});
    makeGrid({name});
    grid->setEditingAllowed(false);
    const struct {
        int32_t from;
        char typed;
        int32_t found;
    } cases[] = {
        {0, 'a', 2},  // never the current row first
        {2, 'A', 4},  // the next one, in any letter case
        {4, 'a', 4},  // on the last row the search starts at it
        {4, 'b', 1},  // ... and wraps to the top
        {3, 'a', 4},
        {0, 'z', 0},  // no match anywhere
        {0, '.', 0},  // a full stop is a character, not "any character"
        {0, '/', 0},
        {1, '\\', 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.typed) + " from " + std::to_string(c.from));
        grid->setCurrentRow(row(byName[c.from]));
        tsGridCellAction(form, *grid, c.typed);
        EXPECT_EQ(currentTitle(), c.found);
    }
}

TEST_F(CellActions, TheRelationMenuOffersWhatTheLinksAndRightsAllow)
{
    const int32_t parts = addField(ElRelationGrid, "Parts",
        {{QStringLiteral("rel_rectype"), QString::number(formId)}, {QStringLiteral("link_id"), QStringLiteral("7")}});
    const int32_t kit = addRecordWith({{name, QStringLiteral("Kit")}});
    const int32_t bolt = addRecordWith({{name, QStringLiteral("Bolt")}});
    const int32_t nut = addRecordWith({{name, QStringLiteral("Nut")}});
    const int32_t lone = addRecordWith({{name, QStringLiteral("Lone")}});
    RecordData record;
    ASSERT_TRUE(neLoadQeRec(kit, record, false, false));
    ASSERT_TRUE(neApplyRelLinks(true, record, 2, {bolt, nut}, 7, false));
    ASSERT_TRUE(neCommitRecord(record, false, false));
    makeGrid({name, parts});
    grid->setColumnEditor(column(parts), grid::EditorSpec{grid::EditorKind::ActionMark});
    RelationMenuSpy spy;

    // Without links there is nothing to view or remove.
    grid->setCurrentCell(row(lone), column(parts));
    answerNextPopup(QString());
    tsGridCellAction(form, *grid, 0);
    EXPECT_EQ(spy.items.join(u'|'), QStringLiteral("Add...|New...|Remove (off)|View (off)"));

    // View opens the record window on the linked records at the one chosen.
    std::vector<int32_t> shown;
    int32_t shownFirst = 0;
    setRecordEditorWindow([&](const std::vector<int32_t>& ids, int32_t count, int32_t defaultId) {
        shown.assign(ids.begin(), ids.begin() + count);
        shownFirst = defaultId;
    });
    ParSet(field(parts).Params, QStringLiteral("inputrec_blocknew"), QStringLiteral("1"));
    grid->setCurrentCell(row(kit), column(parts));
    answerNextPopup(QStringLiteral("View>Nut"));
    tsGridCellAction(form, *grid, int32_t(u'v'));
    EXPECT_EQ(spy.items.join(u'|'), QStringLiteral("Add...|New... (hidden)|Remove|View"));
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(shownFirst, nut);
    EXPECT_TRUE(takeProblems().isEmpty());
}

TEST_F(CellActions, RemoveTakesTheTickedLinksSeveralAtATime)
{
    const int32_t parts = addField(ElRelationGrid, "Parts",
        {{QStringLiteral("rel_rectype"), QString::number(formId)}, {QStringLiteral("link_id"), QStringLiteral("7")}});
    const int32_t kit = addRecordWith({{name, QStringLiteral("Kit")}});
    const int32_t bolt = addRecordWith({{name, QStringLiteral("Bolt")}});
    const int32_t nut = addRecordWith({{name, QStringLiteral("Nut")}});
    const int32_t pin = addRecordWith({{name, QStringLiteral("Pin")}});
    RecordData record;
    ASSERT_TRUE(neLoadQeRec(kit, record, false, false));
    ASSERT_TRUE(neApplyRelLinks(true, record, 3, {bolt, nut, pin}, 7, false));
    ASSERT_TRUE(neCommitRecord(record, false, false));
    makeGrid({name, parts});
    grid->setColumnEditor(column(parts), grid::EditorSpec{grid::EditorKind::ActionMark});
    grid->setCurrentCell(row(kit), column(parts));
    const auto links = [&] {
        int32_t count = 0;
        std::vector<int32_t> ids;
        neGetRelLinks(stored(kit), formId, count, ids, 7, false);
        ids.resize(size_t(count));
        return ids;
    };
    // The user ticks the rows with those titles and confirms or cancels.
    const auto removeTicked = [&](const QStringList& titles, const char* button) {
        answerNextPopup(QStringLiteral("Remove"));
        answerNextModal([&](QWidget* window) {
            auto* picker = qobject_cast<SelectFieldForm*>(window);
            ASSERT_NE(picker, nullptr);
            grid::Grid& list = *picker->ListGrid;
            for (int position = 0; position <= list.rowCount(); ++position)
                if (const int r = list.rowAtPosition(position);
                    r > 0 && titles.contains(list.cellText(r, checkListTextColumn)))
                    list.setCellValue(r, checkListStateColumn, 1);
            screenshot(window, shots() + QStringLiteral("/relation-remove-picker.png"));
            clickButton(window, QString::fromLatin1(button));
        });
        tsGridCellAction(form, *grid, 0);
        EXPECT_TRUE(takeProblems().isEmpty());
    };
    removeTicked({QStringLiteral("Bolt"), QStringLiteral("Pin")}, "Cancel");
    EXPECT_EQ(links().size(), 3u) << "a cancelled picker removes nothing";
    removeTicked({QStringLiteral("Bolt"), QStringLiteral("Pin")}, "OK");
    EXPECT_EQ(links(), std::vector<int32_t>{nut});
}

TEST_F(CellActions, TheRichTextEditorStoresOnlyAConfirmedChange)
{
    const int32_t notes = addField(ElRichText, "Notes");
    const int32_t id = addRecordWith({{name, QStringLiteral("Bolt")}, {notes, QStringLiteral("old")}});
    // The user types new notes, then cancels or confirms.
    const auto editNotes = [&](const char* button) {
        makeGrid({name, notes});
        grid->setColumnEditor(column(notes), grid::EditorSpec{grid::EditorKind::ActionMark});
        grid->setCurrentCell(row(id), column(notes));
        QString shown;
        QString caption;
        answerNextModal([&](QWidget* window) {
            caption = window->windowTitle();
            auto* box = window->findChild<richtext::RichTextBox*>(QStringLiteral("RTFBox"));
            shown = box->Text();
            box->setText(QStringLiteral("new notes"));
            screenshot(window, shots() + QStringLiteral("/rich-text-value-editor.png"));
            clickButton(window, QString::fromLatin1(button));
        });
        tsGridCellAction(form, *grid, 0);
        EXPECT_TRUE(takeProblems().isEmpty());
        EXPECT_EQ(shown, QStringLiteral("old"));
        EXPECT_EQ(caption, QStringLiteral("Notes"));
        EXPECT_TRUE(reopen(path));
    };
    editNotes("Cancel");
    EXPECT_EQ(qeGetData(stored(id), notes), QStringLiteral("old"));
    editNotes("OK");
    const QString value = qeGetData(stored(id), notes);
    EXPECT_TRUE(value.startsWith(QStringLiteral("new notes\x08{\\rtf"))) << value.left(40).toStdString();
}

// A cell action whose commit the file refuses: the user is told once, the file keeps the record
// as it was, and the record is free again (the action's copy of it is gone, so nobody could store
// the change later). For an image, a value button and a relation grid the element's cell event
// changes the record; for rich text the user confirms new text in the editor.
TEST_F(CellActions, ACommitTheFileRefusesLeavesTheRecordFreeAndAsStored)
{
    ActionCommandDef change;
    change.Code = QStringLiteral("t_change");
    change.DisplayText = QStringLiteral("SCR  t_change");
    setActionCommands({change});
    registerAction(change.Code, [this](ActionContext& c) {
        (void)qeSetData(c.Record, name, QStringLiteral("changed"), true, QString()); // the test reads the record back
        return QStringLiteral("0");
    });
    ActionLine line;
    line.Code = change.Code;
    const std::map<QString, QString> cellEvent{
        {QStringLiteral("onevent_use2"), QStringLiteral("1")}, {QStringLiteral("onevent2"), pvBuildActionLine(line)}};
    const int32_t notes = addField(ElRichText, "Notes");
    const struct {
        const char* name;
        int32_t field;
    } cases[] = {
        {"an image", addField(ElImage, "Picture", cellEvent)},
        {"a value button", addField(ElValueButton, "Pick", cellEvent)},
        {"a relation grid", addField(ElRelationGrid, "Parts", cellEvent)},
        {"rich text", notes},
    };
    const int32_t id = addRecordWith({{name, QStringLiteral("Bolt")}, {notes, QStringLiteral("old")}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeGrid({name, c.field});
        formWindowState(form).FormFormI = formIndex; // the form whose element events the window runs
        grid->setColumnEditor(column(c.field), grid::EditorSpec{grid::EditorKind::ActionMark});
        grid->setCurrentCell(row(id), column(c.field));
        if (c.field == notes) {
            answerNextModal([](QWidget* window) {
                window->findChild<richtext::RichTextBox*>(QStringLiteral("RTFBox"))->setText(QStringLiteral("new notes"));
                clickButton(window, QStringLiteral("OK"));
            });
        }
        takeMessages();
        engine::refuseWrites(1, true);
        tsGridCellAction(form, *grid, 0);
        engine::refuseWrites(0, false);
        EXPECT_TRUE(takeProblems().isEmpty());
        EXPECT_EQ(takeMessages().size(), 1) << "the refusal is told once";
        EXPECT_FALSE(neRecBeingChanged(id)) << "nobody holds the change: the record is free again";
        RecordData cached;
        ASSERT_TRUE(neLoadQeRec(id, cached, false, true));
        EXPECT_EQ(qeGetData(cached, name), QStringLiteral("Bolt"));
        EXPECT_EQ(qeGetData(cached, notes), QStringLiteral("old"));
        EXPECT_TRUE(reopen(path));
        EXPECT_EQ(qeGetData(stored(id), name), QStringLiteral("Bolt"));
        EXPECT_EQ(qeGetData(stored(id), notes), QStringLiteral("old"));
    }
}

} // namespace
