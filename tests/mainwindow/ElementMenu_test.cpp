// The element pop-up menu: the items each kind offers and enables, the result its items leave,
// and that the chosen item runs while closing the menu runs nothing.
#include "ElementMenuFixture.h"

#include "folderview/FolderViewState.h"
#include "platform/ui/Scale.h"
#include "store/Database.h"
#include "store/RecordSetData.h"
#include "support/RecordGridRows.h"


namespace korva::testing {
namespace {

using ElementMenu = ElementMenuFixture;

// Gives the object names of the items in the order of the numbers, which matters because the tests
// compare whole lists with the menu as shown.
QStringList comboItems(std::initializer_list<int> numbers)
{
    QStringList names;
    for (int n : numbers)
        names << QStringLiteral("mnuCombo(%1)").arg(n);
    return names;
}

TEST_F(ElementMenu, AColumnOffersSortingFilteringAndTotalsByItsField)
{
    // Numbers 4 and 5 are the two sort items. The other column items need a real field id, so a
    // negative key or 0 does not get them.
    EXPECT_EQ(showMenu(-2, QStringLiteral("sort")), comboItems({ 4, 5 })) << "a system column sorts only";
    EXPECT_EQ(showMenu(0, QStringLiteral("sort")), comboItems({ 4, 5 })) << "a key that is no field id";

    const int32_t nameField = fieldOf(ElText);
    // Without a filter on the folder, 8 and 9 are missing because there is nothing to remove.
    EXPECT_EQ(showMenu(nameField, QStringLiteral("sort")), comboItems({ 4, 5, 6, 7, 11 })) << "no quick filter";
    EXPECT_EQ(form->mnuCombo(7)->Caption(), QStringLiteral("&Filter by Name..."));

    // Item 9 removes the folder's whole filter and so appears with any rule, while 8 needs a rule
    // on this very column.
    addQuickFilter(gDatabase.curFolder.Id, { { fieldOf(ElFlag), "11" } });
    EXPECT_EQ(showMenu(nameField, QStringLiteral("sort")), comboItems({ 4, 5, 6, 7, 9, 11 }))
        << "another column's rule: the whole filter may go";
    // Replaces the first filter in the folder's map entry, so from here the menu sees two rules,
    // one of them on the name column.
    addQuickFilter(gDatabase.curFolder.Id, { { fieldOf(ElFlag), "11" }, { nameField, "1Oak table" } });
    EXPECT_EQ(showMenu(nameField, QStringLiteral("sort")), comboItems({ 4, 5, 6, 7, 8, 9, 11 }));
    // The 1 at the front of the stored right side is not shown, and operator 3 reads as "is".
    EXPECT_EQ(form->mnuCombo(7)->Caption(), QStringLiteral("&Filter: [Name] is \"Oak table\"..."));
    EXPECT_EQ(form->mnuCombo(4)->Caption(), QStringLiteral("&A to Z"));
    EXPECT_EQ(form->mnuCombo(11)->Caption(), QStringLiteral("&Totals..."));

    // A column whose field is not on the shown form keeps the caption it had.
    EXPECT_EQ(showMenu(999, QStringLiteral("sort")), comboItems({ 4, 5, 6, 7, 9, 11 }));
    EXPECT_EQ(form->mnuCombo(7)->Caption(), QStringLiteral("&Filter: [Name] is \"Oak table\"..."));
}

TEST_F(ElementMenu, ARelationGridOffersItsModesCommands)
{
    // Each case sets the grid's parameters and lists the exact items expected, so an extra item
    // fails as well as a missing one.
    const struct {
        const char* name;
        QString params;
        std::set<QString> shown;
    } cases[] = {
        { "every command", {}, { "mnuComboN(0)", "mnuCombo(2)", "mnuCombo(3)", "mnuCombo(10)", "mnuMrMove" } },
        { "mode 2: link and unlink", pars({ { "onevent_use2", "2" } }), { "mnuCombo(2)", "mnuCombo(3)", "mnuMrMove" } },
        { "mode 3: new and delete", pars({ { "onevent_use2", "3" } }), { "mnuComboN(0)", "mnuCombo(10)", "mnuMrMove" } },
        { "no new records", pars({ { "inputrec_blocknew", "1" } }), { "mnuCombo(2)", "mnuCombo(3)", "mnuCombo(10)", "mnuMrMove" } },
        { "a damaged mode reads as 0", pars({ { "onevent_use2", "x2" } }), { "mnuComboN(0)", "mnuCombo(2)", "mnuCombo(3)", "mnuCombo(10)", "mnuMrMove" } },
    };
    // Spares is the fourth element from the end, and its parameters govern the grid at control
    // index 0.
    ElementDef& spares = formAt(0).Elements[size_t(formAt(0).ElementCount - 4)];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        spares.Params = c.params;
        std::set<QString> names;
        // Drops the enabled state, as only the presence of the items is under test here.
        for (const auto& [name, enabled] : prepared(0, QStringLiteral("mr")))
            names.insert(name);
        EXPECT_EQ(names, c.shown);
    }
    // The captions name the listed form, which the fixture called Parts.
    EXPECT_EQ(form->mnuComboN(0)->Caption(), QStringLiteral("&New Record (Parts)..."));
    EXPECT_EQ(form->mnuCombo(2)->Caption(), QStringLiteral("&Link Records (Parts)..."));
}

TEST_F(ElementMenu, RowCommandsNeedACurrentRecordRowAndTheRightToEdit)
{
    // Indexing the map gives false for an item that is not offered as well as for a disabled one.
    // That all of these are offered is checked by the test of the grid's modes.
    std::map<QString, bool> items = prepared(0, QStringLiteral("mr"));
    EXPECT_TRUE(items["mnuComboN(0)"]);
    EXPECT_TRUE(items["mnuCombo(2)"]);
    EXPECT_FALSE(items["mnuCombo(3)"]) << "no current row";
    EXPECT_FALSE(items["mnuCombo(10)"]);
    EXPECT_FALSE(items["mnuMrMove"]);

    const int32_t linked = addListedRecordOfForm(folder, 1, { { fieldOf(ElText), QStringLiteral("Bolt") } });
    showRecordRows(*grid, { linked });
    // The row is made current explicitly, because unlink, delete and move act on the current row.
    grid->setCurrentRow(grid->rowAtPosition(1));
    items = prepared(0, QStringLiteral("mr"));
    EXPECT_TRUE(items["mnuCombo(3)"]);
    EXPECT_TRUE(items["mnuCombo(10)"]);
    EXPECT_TRUE(items["mnuMrMove"]);
}

TEST_F(ElementMenu, MoveTargetsAreTheOtherGridsListingTheSameForm)
{
    // Collects each visible entry as caption and tag, the tag being the target's field id. Entries
    // are skipped when hidden, since the array keeps its members from one menu to the next.
    const auto entries = [&] {
        QStringList shown;
        for (int16_t i = form->mnuMrMove2.LBound(); i <= form->mnuMrMove2.UBound(); ++i)
            if (form->mnuMrMove2(i)->Visible())
                shown << form->mnuMrMove2(i)->Caption() + QLatin1Char('=') + form->mnuMrMove2(i)->Tag();
        return shown;
    };
    FormDef& shown = formAt(0);
    ElementDef& suppliers = shown.Elements[size_t(shown.ElementCount - 2)];
    prepared(0, QStringLiteral("mr"));
    // The grid itself is left out although it lists the same form, and Suppliers is left out
    // because it lists form 7.
    EXPECT_EQ(entries(), QStringList({ QStringLiteral("Replaced by=41") }));

    suppliers.Params = pars({ { "ts_form_id", "1" } });
    prepared(0, QStringLiteral("mr"));
    EXPECT_EQ(entries(), QStringList({ QStringLiteral("Replaced by=41"), QStringLiteral("Suppliers=42") }));

    suppliers.Params = pars({ { "ts_form_id", "7" } });
    prepared(0, QStringLiteral("mr"));
    // After a longer list the second entry must be hidden again, or a target that no longer fits
    // could still be picked.
    EXPECT_EQ(entries(), QStringList({ QStringLiteral("Replaced by=41") }));

    // With no other grid of the listed form there is no submenu.
    grid->setTag(pars({ { "ts_form_id", "7" } }));
    suppliers.Params = pars({ { "ts_form_id", "1" } });
    // The grid's own tag now says form 7 and both other grids list form 1, so no target is left
    // and the parent item goes too.
    EXPECT_EQ(prepared(0, QStringLiteral("mr")).count(QStringLiteral("mnuMrMove")), 0u);
}

TEST_F(ElementMenu, AValueButtonOffersWhatItsValueAllows)
{
    FormDef& shown = formAt(0);
    // The menu of a button takes the element's index in the form and not its field id; the fixture
    // adds the button last.
    const auto button = int16_t(shown.ElementCount - 1);
    ElementDef& def = shown.Elements[size_t(button)];
    // Ids that name no record and no folder, as after their deletion.
    const int32_t deletedRecord = 987654;
    const int32_t goneFolder = 987655;
    // The doing parameter and the stored value together decide the items. For the same relational
    // button, a value naming an existing record enables all four items, while one naming a deleted
    // record disables 0 and 1 and keeps 3 and 4.
    const struct {
        const char* name;
        const char* doing;
        QString value;
        std::map<QString, bool> items; // shown items and whether enabled
    } cases[] = {
        { "lookup with a value", "4", QStringLiteral("12"),
            { { "mnuButt(1)", true }, { "mnuButt(3)", false }, { "mnuButt(4)", false } } },
        { "lookup without a value", "4", QString(),
            { { "mnuButt(1)", false }, { "mnuButt(3)", false }, { "mnuButt(4)", false } } },
        { "relational to a deleted record", "3", QString::number(deletedRecord),
            { { "mnuButt(0)", false }, { "mnuButt(1)", false }, { "mnuButt(3)", true }, { "mnuButt(4)", true } } },
        { "relational to a record", "3", QString::number(recordId),
            { { "mnuButt(0)", true }, { "mnuButt(1)", true }, { "mnuButt(3)", true }, { "mnuButt(4)", true } } },
        { "folder that was deleted", "6", QString::number(goneFolder),
            { { "mnuButt(0)", false }, { "mnuButt(1)", false }, { "mnuButt(3)", true }, { "mnuButt(4)", false } } },
        { "mail address", "0", QStringLiteral("a@b.example"),
            { { "mnuButt(0)", true }, { "mnuButt(1)", true }, { "mnuButt(3)", true }, { "mnuButt(4)", true } } },
        { "id", "5", QStringLiteral("7"),
            { { "mnuButt(1)", true }, { "mnuButt(3)", true }, { "mnuButt(4)", true } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        def.Params = pars({ { "doing", c.doing } });
        // Changes the current record that is then passed to the menu, so each case sees its own
        // value and none left from the case before.
        ASSERT_TRUE(qeSetData(gDatabase.curRecord, def.Id, c.value, true, QString()));
        // Compares the whole map, so an item that should be absent, such as 0 for a lookup, fails
        // the case if it appears.
        EXPECT_EQ(prepared(button, QStringLiteral("butt")), c.items);
    }
    // For this kind the same items 1 and 3 are reused with captions about a file.
    def.Params = pars({ { "doing", "7" } });
    ASSERT_TRUE(qeSetData(gDatabase.curRecord, def.Id, QString(), true, QString()));
    prepared(button, QStringLiteral("butt"));
    EXPECT_EQ(form->mnuButt(3)->Caption(), QStringLiteral("&Store a File..."));
    EXPECT_EQ(form->mnuButt(1)->Caption(), QStringLiteral("&Save the File As..."));
}

TEST_F(ElementMenu, EachItemLeavesItsKindAndNumberInTheTag)
{
    form->mnuElPopup->setTag(QString());
    // The items are clicked without showing the menu. The two combo arrays share a prefix, so this
    // one adds 100 to its index: entry 0 gives comb100, which cannot be taken for mnuCombo(0).
    form->mnuComboN(0)->Click();
    EXPECT_EQ(form->mnuElPopup->Tag(), QStringLiteral("comb100"));
    form->mnuCombo(3)->Click();
    EXPECT_EQ(form->mnuElPopup->Tag(), QStringLiteral("comb3"));
    form->mnuButt(4)->Click();
    EXPECT_EQ(form->mnuElPopup->Tag(), QStringLiteral("butt4"));
    // Prepares the menu first, so that the move submenu has its entry 0 filled in.
    prepared(0, QStringLiteral("mr"));
    form->mnuMrMove2(0)->Click();
    EXPECT_EQ(form->mnuElPopup->Tag(), QStringLiteral("move0"));
}

TEST_F(ElementMenu, ClosingTheMenuRunsNothingAndAnUnknownFormGivesNoMenu)
{
    // Left over as if from an earlier choice. Showing the menu must clear it, or closing without a
    // choice would run command 5 again.
    form->mnuElPopup->setTag(QStringLiteral("comb5"));
    EXPECT_FALSE(showMenu(fieldOf(ElText), QStringLiteral("sort"), QString()).isEmpty());
    EXPECT_TRUE(form->mnuElPopup->Tag().isEmpty());
    EXPECT_TRUE(gFolderViewState.folderQuickFilters.empty());

    EXPECT_TRUE(prepared(5, QStringLiteral("mr")).empty()) << "no grid has the control index";
    // A negative index must be turned down before it is used to look up a control.
    EXPECT_TRUE(prepared(-3, QStringLiteral("mr")).empty());
    EXPECT_TRUE(prepared(0, QStringLiteral("combo")).empty()) << "a kind without items";

    // Works on a copy, so the current record keeps its valid form.
    RecordData stray = gDatabase.curRecord;
    stray.FormId = 999;
    // Does not go through showMenu, which passes the current record and queues an answer that no
    // menu would take up here.
    PopupWatch watch(*form, {}, form->mnuElPopup);
    elsShowElementMenu(fieldOf(ElText), form, stray, QStringLiteral("sort"), false, QString());
    EXPECT_TRUE(watch.shown.empty());
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(ElementMenu, ScreenshotOverAColumnHeader)
{
    // Gives the column a rule of its own, so the picture shows the two remove items, 8 and 9, as
    // well.
    addQuickFilter(gDatabase.curFolder.Id, { { fieldOf(ElText), "1Oak table" } });
    // Lists the folder again with the new filter in effect before the header is looked for.
    frSetRoot(folder, recordId, false);
    driver::runEvents();
    // The title column shows the text field, the form's main field.
    const int column = form->MainGrid->columnNumber(QStringLiteral("-2"));
    ASSERT_GT(column, 0);
    QPoint header;
    // Steps along the header row in 5 pixel steps until the hit test reports the title column. The
    // point kept lies 20 pixels further right and is never null, which ends the loop.
    for (int x = 0; x < form->MainGrid->viewport()->width() && header.isNull(); x += 5)
        if (form->MainGrid->hitTest(QPoint(x, 5)).column == column)
            header = QPoint(x + 20, 12);
    ASSERT_FALSE(header.isNull());
    const QPoint at = form->MainGrid->viewport()->mapTo(form, header);
    const QPoint inClient = at - ui::clientOriginOf(form); // the position is read in the client area
    PopupWatch watch(*form, {}, form->mnuElPopup);
    driver::answerNextPopup(QString());
    // The position is passed as a text of two numbers in twips, x and then y, converted from the
    // pixels of the client area.
    elsShowElementMenu(fieldOf(ElText), form, gDatabase.curRecord, QStringLiteral("sort"), false,
        QStringLiteral("%1 %2").arg(ui::twipsFromPixels(inClient.x())).arg(ui::twipsFromPixels(inClient.y())));
    ASSERT_FALSE(watch.picture.isNull());
    // Converting from pixels to twips and back may round, so a total of 2 pixels over both axes is
    // allowed.
    EXPECT_LE((watch.at - form->mapToGlobal(at)).manhattanLength(), 2) << "popped up at the position given";
    // The pop-up is a window of its own and is not part of the form's picture, so the picture the
    // watch took is painted over it at the place where it appeared.
    QPixmap shot = form->grab();
    QPainter painter(&shot);
    painter.drawPixmap(form->mapFromGlobal(watch.at), watch.picture);
    // Painting has to be finished before the pixmap is saved.
    painter.end();
    const QString path = QDir(QStringLiteral(KORVA_SCREENSHOT_DIR)).filePath(QStringLiteral("element-menu-column.png"));
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(shot.save(path, "PNG"));
    EXPECT_EQ(watch.shown.back(), comboItems({ 4, 5, 6, 7, 8, 9, 11 }));
}

} // namespace
} // namespace korva::testing
