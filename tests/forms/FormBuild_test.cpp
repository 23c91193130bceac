// Building a form on a host window: every element kind's control in its place, the window bound
// to the form, stray elements pulled in, tab and stacking order, the tab strip, surplus controls,
// the canvas background, part switching, and design mode on the designer.
#include "FormFixture.h"

#include "base/Program.h"
#include "common/ControlEventsFlag.h"
#include "common/ParamString.h"
#include "designer/window/DesignerForm.h"
#include "folderview/FolderViewState.h"
#include "forms/CanvasArrange.h"
#include "forms/ElementControls.h"
#include "forms/FormBuild.h"
#include "forms/FormPartSwitch.h"
#include "forms/MainRecordShow.h"
#include "platform/ui/Color.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "query/CurrentFormWindow.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/PictureLibraries.h"
#include "store/PictureLibrary.h"
#include "store/RecordData.h"

using namespace korva;
using korva::testing::params;

namespace {

// The array that shows each kind on the run windows.
const char* const arrayOfKind[] = {"SomeImage", "SomeLabel", "SomeText", "SomeButt", "SomeCombo", "SomeFlag",
    "SomeTextM", "SomeP", "SomeRB", "SomeMR2", "SomeAT", "SomeGr", "SomeStIm", "SomeRTF", "SomeHTML"};
// Builds small forms on a window with frSet and compares the resulting controls, window state and
// form definitions with what the elements and parameters ask for. Changing a definition does not
// touch the controls, so tests call frSet again after each change, while frSetPart only switches
// between the sheets of a form already built. Controls are reached through one array per kind, by
// their ordinal within that kind. The last test builds on the designer in design mode; the others
// use the main window.
static_assert(std::size(arrayOfKind) == elementKindCount);

// Adds a form with every element kind to the shared fixture. The names in arrayOfKind are looked
// up by kind number, which is why their count must equal the number of kinds.
class FormBuild : public korva::testing::FormFixture {
protected:
    // A form of one element of every kind, element i of kind i at its own place; the second
    // half lies on a second sheet.
    int16_t everyKindForm()
    {
        // The kinds are listed in number order, so an element's index equals its kind. That is
        // what lets the lines below write element(f, ElLabel) and the tests use one loop variable
        // for both.
        const int16_t f = addForm({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 8400, 5000);
        for (int16_t i = 0; i < elementKindCount; ++i) {
            ElementDef& el = element(f, i);
            // Three columns and five rows. The last element, 14, gets Left 150+2*2700 = 5550 and
            // Top 150+4*960 = 3990, so it ends at 7950 by 4740, inside the 8400 by 5000 form. No
            // element is therefore moved as a stray, and the tests can expect the places set here.
            el.Left = 150 + (i % 3) * 2700;
            el.Top = 150 + (i / 3) * 960;
            el.Width = 2400;
            el.Height = 750;
        }
        element(f, ElLabel).Height = 300;
        element(f, ElText).Height = 300;
        element(f, ElFlag).Height = 300;
        element(f, ElActionText).Height = 300;
        ParSet(element(f, ElList).Params, QStringLiteral("liststr"), QStringLiteral("Red\r\nGreen\r\nBlue"));
        ParSet(element(f, ElCombo).Params, QStringLiteral("liststr"), QStringLiteral("One\r\nTwo"));
        element(f, ElShape).BackColor = ui::rgb(200, 230, 255);
        formAt(f).BackColor = ui::rgb(250, 250, 240);
        formAt(f).Border = 2;
        // Elements 8 to 14 go to the second sheet. The test that checks which controls are hidden
        // relies on this same 8.
        addSecondSheet(f, 8);
        return f;
    }

    QWidget* control(int16_t formIndex, int16_t element) const
    {
        formWindowState(form).FormFormI = formIndex;
        return frGetElementObj(form, element);
    }
};

TEST_F(FormBuild, EveryElementKindGetsItsOwnControlAtItsPlace)
{
    const int16_t f = everyKindForm();
    // The last argument selects run mode; the designer test passes true for design mode.
    frSet(form, f, false);
    EXPECT_EQ(formWindowState(form).FormFormI, f);
    EXPECT_EQ(gCurFormIndex, f);
    EXPECT_EQ(gCurFormWindow, form);
    EXPECT_EQ(gMainFormBuiltId, formAt(f).Id);
    EXPECT_EQ(ParGetNum(formAt(f).Params, QStringLiteral("on_main_height")), 5000) << "recorded at the first build";
    EXPECT_FALSE(form->MainPic->isHidden());
    EXPECT_FALSE(gIgnoreControlEvents) << "put back after the build";

    for (int16_t i = 0; i < elementKindCount; ++i) {
        SCOPED_TRACE(arrayOfKind[i]);
        QWidget* widget = frGetElementObj(form, i);
        ASSERT_NE(widget, nullptr);
        // Each kind occurs once in this form, so every control is number 0 of its array.
        EXPECT_EQ(widget->objectName(), QLatin1String(arrayOfKind[i]) + QStringLiteral("(0)"));
        const bool onShownPart = i < 8; // the rest lie on the second sheet
        EXPECT_EQ(widget->isHidden(), !onShownPart);
        // The positions are read through the Control interface, in twips like the element
        // definitions, whereas QWidget's own geometry is in pixels.
        const ui::Control& c = *ui::controlOf(widget);
        const ElementDef& el = element(f, i);
        EXPECT_EQ(c.Left(), el.Left);
        if (i != ElRelationGrid || onShownPart) { // a hidden grid waits above the canvas
            EXPECT_EQ(c.Top(), el.Top);
        }
        EXPECT_EQ(c.Width(), el.Width);
        if (i != ElCombo) { // a combo keeps the height of its line
            EXPECT_EQ(c.Height(), el.Height);
        }
    }
    auto* list = host().SomeP(0);
    EXPECT_EQ(list->ListCount(), 3);
    EXPECT_EQ(host().SomeCombo(0)->ListCount(), 3) << "its two items and the list-edit entry";
    EXPECT_EQ(host().SomeText(0)->Text(), QStringLiteral("e2")) << "the name until a record's value is shown";
    EXPECT_TRUE(host().ComboPic(0)->isHidden()) << "the combo's picture only keeps in step on run windows";

    // Two parts: the tab strip shows and the canvas lies below it.
    EXPECT_FALSE(form->FormsSwitch->isHidden());
    EXPECT_EQ(form->MainPic->Top(), frFormTopOffset(form));
    // The height of the strip is kept in pixels and the canvas is placed in twips, hence the
    // factor.
    EXPECT_EQ(frFormTopOffset(form), gProgram.tabHeightPx * gProgram.twipsPerPixelY);

    // On the window's own layout the canvas lies below the record bar and the tab strip, inside
    // the form area, clear of the record list above it.
    // The database lets each form set the height of the form area: the design height + 1000.
    useWindowLayout();
    ParSet(gDbHead.Params, QStringLiteral("mainform_set_height_each_form"), QStringLiteral("1"));
    // The layout and the parameter above take effect only in a build, so the same form is built
    // once more. Its design height of 5000 then gives an area of 5000+1000 = 6000.
    frSet(form, f, false);
    EXPECT_EQ(gDatabase.head.FormAreaHeight, 6000);
    ASSERT_FALSE(form->BackPic->isHidden());
    // The 15 twips are an allowance for rounding to whole pixels.
    EXPECT_GE(form->MainPic->Top(), form->RecordBarPic->Top() + form->RecordBarPic->Height() + form->FormsSwitch->Height() - 15);
    const QRect frame(form->BackPic->mapTo(form, QPoint(0, 0)), form->BackPic->size());
    // Both rectangles are brought into the window's coordinates before they are compared. The
    // canvas can be larger than the frame around it, so only the piece inside the frame counts as
    // covering anything.
    const QRect canvas = frame.intersected(QRect(form->MainPic->mapTo(form, QPoint(0, 0)), form->MainPic->size()));
    EXPECT_FALSE(canvas.intersects(form->MainGrid->geometry())) << "the record list stays clear";
    EXPECT_FALSE(canvas.intersects(form->MainList->geometry())) << "so does the folder tree";
    ui::testing::screenshot(form, shots() + QStringLiteral("/main_every_kind.png"));
}

TEST_F(FormBuild, TheShownPartSurvivesARebuildOfTheSameFormOnly)
{
    // This form has two parts and the next one has a single part. The second case builds another
    // two-part form, where part 1 would exist too; that it still starts on part 0 shows that the
    // form's identity decides, not just the range.
    const int16_t two = everyKindForm();
    const int16_t one = addForm({ElText});
    const struct {
        const char* name;
        int16_t builtBefore;
        int32_t partBefore;
        int16_t build;
        int32_t partAfter;
    } cases[] = {
        {"same form keeps its part", two, 1, two, 1},
        {"another form starts on part 0", two, 1, everyKindForm(), 0},
        {"a part beyond the form's parts", two, 1, one, 0},
        {"a part index past the parts of the same form", one, 3, one, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frSet(form, c.builtBefore, false);
        // The part is written straight into the window state, because frSetPart ignores a part the
        // form lacks and the last case needs a 3 on a one-part form.
        formWindowState(form).FormFormPart = c.partBefore;
        frSet(form, c.build, false);
        EXPECT_EQ(formWindowState(form).FormFormPart, c.partAfter);
    }
}

TEST_F(FormBuild, AnIndexOfMinusOneChangesNothingAndNoFormAreaOnlyRebuildsTheFieldMenu)
{
    const int16_t f = addForm({ElText, ElLabel, ElText});
    // With no form to build, the window stays unbound at -1 and no text control is loaded.
    frSet(form, -1, false);
    EXPECT_EQ(formWindowState(form).FormFormI, -1);
    EXPECT_EQ(frGetObjN(form, ElText), 0);

    gCurFormIndex = f;
    element(f, 2).Name = QStringLiteral("Title");
    // The main field decides which menu item is ticked. It is the third element here, so the tick
    // must land on the second item, as the label between the two texts gets no item.
    formAt(f).MainFieldId = element(f, 2).Id;
    // With this flag set, the build makes no controls and leaves the window unbound, but the menu
    // of main fields is still filled.
    gFolderViewState.noMainFormArea = true;
    frSet(form, f, false);
    EXPECT_EQ(formWindowState(form).FormFormI, -1);
    EXPECT_EQ(frGetObjN(form, ElText), 0) << "no control is made";
    ASSERT_EQ(form->mnuMainField2.Count(), 2) << "one item per field that holds data";
    EXPECT_EQ(form->mnuMainField2(0)->Caption(), QStringLiteral("e0"));
    EXPECT_FALSE(form->mnuMainField2(0)->Checked());
    EXPECT_EQ(form->mnuMainField2(1)->Caption(), QStringLiteral("Title"));
    EXPECT_EQ(form->mnuMainField2(1)->Tag(), QString::number(element(f, 2).Id));
    EXPECT_TRUE(form->mnuMainField2(1)->Checked());
}

TEST_F(FormBuild, StrayElementsArePulledBackIntoTheFormAndKeepTheirNewPlace)
{
    const int16_t f = addForm({ElText, ElText, ElText, ElText}, 9000, 5000);
    // At least 100 twips of an element must stay inside the 9000 by 5000 form. Too far right gives
    // 9000-100 = 8900, too far left 100-1000 = -900, too low 5000-100 = 4900 and too high 100-300
    // = -200. The left and top limits depend on the element's own size, so a negative position is
    // a valid result.
    const struct {
        int32_t left, top, width, height, pulledLeft, pulledTop;
    } cases[] = {
        {20000, 100, 1000, 300, 8900, 100},
        {-3000, 100, 1000, 300, -900, 100},
        {100, 7000, 1000, 300, 100, 4900},
        {100, -400, 1000, 300, 100, -200},
    };
    for (int16_t i = 0; i < 4; ++i) {
        ElementDef& el = element(f, i);
        el.Left = cases[i].left;
        el.Top = cases[i].top;
        el.Width = cases[i].width;
        el.Height = cases[i].height;
    }
    frSet(form, f, false);
    for (int16_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The pulled-in place is written back to the element definition, not just applied to the
        // control.
        EXPECT_EQ(element(f, i).Left, cases[i].pulledLeft);
        EXPECT_EQ(element(f, i).Top, cases[i].pulledTop);
        // A pulled place need not fall on a whole pixel: at 15 twips to a pixel, 8900 is 593.3
        // pixels. Half a pixel of difference is therefore allowed.
        EXPECT_NEAR(ui::controlOf(frGetElementObj(form, i))->Left(), cases[i].pulledLeft,
            gProgram.twipsPerPixelX / 2.0)
            << "placed where it now is, to the pixel";
    }
}

TEST_F(FormBuild, TabPositionsFollowTaboWithTiesAndGapsSettledInElementOrder)
{
    // Reads the property as a QVariant, so that a control without a tab position can be told from
    // one at position 0: its value is invalid.
    const auto tabIndex = [](QWidget* w) { return w->property("TabIndex"); };
    // A (no "tabo"), B ("tabo" 0), label C (no "tabo").
    const int16_t f = addForm({ElText, ElText, ElLabel});
    // A missing "tabo" counts as 0, so A and B both claim the first place. A comes first in
    // element order and keeps it, and B moves on to 1. "tabo" counts from 0 and the TabIndex
    // property from 1, which gives 1 and 2 for the controls.
    ParSet(element(f, 1).Params, QStringLiteral("tabo"), QStringLiteral("0"));
    frSet(form, f, false);
    EXPECT_EQ(tabIndex(host().SomeText(0)).toInt(), 1);
    EXPECT_EQ(tabIndex(host().SomeText(1)).toInt(), 2);
    EXPECT_EQ(ParGet(element(f, 0).Params, QStringLiteral("tabo")), QString()) << "found in its place, kept";
    EXPECT_EQ(ParGet(element(f, 1).Params, QStringLiteral("tabo")), QStringLiteral("1"));
    EXPECT_FALSE(tabIndex(host().SomeLabel(0)).isValid()) << "a label takes no tab position";
    EXPECT_EQ(ParGet(element(f, 2).Params, QStringLiteral("tabo")), QString());

    // Gaps close up; a half rounds to the even neighbour.
    const int16_t g = addForm({ElText, ElFlag, ElMultiLine});
    // The result is not a plain sort. The flag holds place 0, and 2.5 rounds to 2, which the
    // multi-line text keeps. Nobody claims place 1, so the text field with 5 fills that gap and
    // ends up before the element with 2.5.
    ParSet(element(g, 0).Params, QStringLiteral("tabo"), QStringLiteral("5"));
    ParSet(element(g, 1).Params, QStringLiteral("tabo"), QStringLiteral("0"));
    ParSet(element(g, 2).Params, QStringLiteral("tabo"), QStringLiteral("2.5"));
    frSet(form, g, false);
    EXPECT_EQ(tabIndex(host().SomeFlag(0)).toInt(), 1);
    EXPECT_EQ(tabIndex(host().SomeText(0)).toInt(), 2);
    EXPECT_EQ(tabIndex(host().SomeTextM(0)).toInt(), 3);
    EXPECT_EQ(ParGet(element(g, 0).Params, QStringLiteral("tabo")), QStringLiteral("1")) << "5 closes up to 1";
    // Tab goes from the flag to the text field to the multi-line text.
    EXPECT_EQ(host().SomeFlag(0)->nextInFocusChain(), host().SomeText(0));

    // The first focus on the main window goes to the lowest "tabo" of the part shown. (The
    // folder shown has no form area: the frame is shown by hand.)
    form->BackPic->show();
    // Focus is first put on the last control in tab order, so the call below has to move it for
    // the check to pass.
    host().SomeTextM(0)->setFocus();
    frFocusFirstElement();
    EXPECT_EQ(form->focusWidget(), host().SomeFlag(0));
}

TEST_F(FormBuild, SwitchingThePartFocusesTheFirstElementOnIt)
{
    // A on the first part, B on the second, C on every part, in that tab order.
    const int16_t f = addForm({ElText, ElText, ElText});
    addSecondSheet(f, 1);
    // addSecondSheet has already assigned sheets from element 1 on. These two lines set the ends
    // of the range explicitly: A on the first sheet, and C with sheet id 0, which ties it to no
    // single sheet.
    element(f, 0).SheetId = formAt(f).Sheets[0].Id;
    element(f, 2).SheetId = 0;
    for (int16_t i = 0; i < 3; ++i)
        ParSet(element(f, i).Params, QStringLiteral("tabo"), QString::number(i));
    frSet(form, f, false);
    form->BackPic->show();
    frFocusFirstElement();
    // A text box hands its focus to an inner widget, so the focused widget is the box's proxy and
    // not the box itself.
    EXPECT_EQ(form->focusWidget(), host().SomeText(0)->focusProxy());
    frSetPart(form, gDatabase.curRecord, 1, false);
    EXPECT_EQ(form->focusWidget(), host().SomeText(1)->focusProxy());
    // With B moved to the first sheet, only C is left on part 1. The part asked for next is
    // already the one shown, so this also checks that frSetPart looks for the first element again
    // in that case.
    element(f, 1).SheetId = formAt(f).Sheets[0].Id;
    frSetPart(form, gDatabase.curRecord, 1, false);
    EXPECT_EQ(form->focusWidget(), host().SomeText(2)->focusProxy()) << "an element of part 0 lies on every part";
}

TEST_F(FormBuild, TheTabStripShowsForTwoPartsAndOnTheDesignerForOne)
{
    const int16_t one = addForm({ElText});
    const int16_t two = addForm({ElText, ElText});
    addSecondSheet(two, 1);
    frSet(form, one, false);
    EXPECT_TRUE(form->FormsSwitch->isHidden());
    frSet(form, two, false);
    EXPECT_FALSE(form->FormsSwitch->isHidden());
    // From here on the form is only dressed up for the screenshot: a named tab, a border, a shadow
    // and another size mode. No check follows, but the form must be rebuilt for these to show.
    formAt(two).Sheets[1].Name = QStringLiteral("Details");
    formAt(two).Border = 1;
    formAt(two).DropShadow = 1;
    formAt(two).SizeMode = 1;
    useWindowLayout();
    frSet(form, two, false);
    ui::testing::screenshot(form, shots() + QStringLiteral("/main_two_parts.png"));
}

TEST_F(FormBuild, DuplicateIdsWarnOncePerRepeatNamingTheLaterElementFirst)
{
    const int16_t f = addForm({ElText, ElText, ElText, ElText});
    // Three of the four elements share id 7. Each repeat is paired with the nearest earlier one,
    // so there are two warnings, n1 with n0 and n2 with n1, and none for n2 with n0. The fourth
    // element keeps its own id and goes unmentioned.
    for (int16_t i = 0; i < 3; ++i) {
        element(f, i).Id = 7;
        element(f, i).Name = QStringLiteral("n") + QString::number(i);
    }
    // Empties the collected messages, so that only those of the check are compared below.
    takeMessages();
    frCheckDuplicateIds(f);
    const QString warning = QStringLiteral(
        "Warning: Two fields on one form with same ID number were found. Please, recreate one of the fields: ");
    EXPECT_EQ(takeMessages(), (QStringList{warning + QStringLiteral("n1 or n0"), warning + QStringLiteral("n2 or n1")}));
}

TEST_F(FormBuild, TheStackingListSendsItsElementsToTheBackLastListedLowest)
{
    // Qt keeps a widget's children in stacking order, and raising or lowering one moves it in that
    // list. The first visible child is therefore the lowest one; hidden controls left from other
    // builds are passed over.
    const auto lowest = [this] {
        for (QObject* child : form->MainPic->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && !w->isHidden())
                return w;
        return static_cast<QWidget*>(nullptr);
    };
    const int16_t f = addForm({ElText, ElText, ElText});
    ParSet(formAt(f).Params, QStringLiteral("zorder"), QString::number(element(f, 1).Id));
    frSet(form, f, false);
    EXPECT_EQ(lowest(), host().SomeText(1));

    // The listed elements are sent to the back one after the other, so each goes below those
    // before it. Element 0 goes down first, 999 matches nothing, and element 2 ends up at the very
    // bottom.
    ParSet(formAt(f).Params, QStringLiteral("zorder"),
        QString::number(element(f, 0).Id) + QStringLiteral(" 999 ") + QString::number(element(f, 2).Id));
    frSet(form, f, false);
    EXPECT_EQ(lowest(), host().SomeText(2)) << "an id the form lacks is skipped";
}

TEST_F(FormBuild, ControlsPastTheFormsElementsAreHiddenButStayLoaded)
{
    // The first form loads three text controls and a label; the second needs only one text. The
    // count stays at 3 because surplus controls are hidden, not removed, so a control's existence
    // does not mean that the form shown uses it.
    frSet(form, addForm({ElText, ElText, ElText, ElLabel}), false);
    frSet(form, addForm({ElText}), false);
    EXPECT_EQ(frGetObjN(form, ElText), 3);
    EXPECT_FALSE(host().SomeText(0)->isHidden());
    EXPECT_TRUE(host().SomeText(1)->isHidden());
    EXPECT_TRUE(host().SomeText(2)->isHidden());
    EXPECT_TRUE(host().SomeLabel(0)->isHidden());
}

TEST_F(FormBuild, EachKindIsSetUpFromItsParameters)
{
    // The checks below use ordinals within a kind, not these indexes: elements 5 and 6 are
    // SomeLabel(0) and (1), 7 and 8 are SomeP(0) and (1), 10 and 11 are SomeButt(0) and (1). Only
    // the five texts have the same number in both, as they come first.
    const int16_t f = addForm({ElText, ElText, ElText, ElText, ElText, ElLabel, ElLabel, ElList, ElList, ElCombo,
        ElValueButton, ElValueButton, ElShape, ElFlag, ElActionText, ElButton});
    // Changes only the stored parameter. The control follows at the next frSet.
    const auto set = [f](int16_t i, const char* key, const char* value) {
        ParSet(element(f, i).Params, QLatin1String(key), QLatin1String(value));
    };
    set(0, "tformat", "#####");
    set(2, "initdatetime", "1");
    set(2, "tsize", "40");
    set(3, "initdatetime", "1");
    set(3, "tsize", "0");
    set(4, "ttype", "1");
    set(5, "mlinetext", "word");
    set(7, "liststr", "a\r\nb\r\n");
    set(8, "liststr", "");
    set(9, "combo_type", "1");
    set(10, "doing", "4");
    set(11, "doing", "0");
    set(12, "gr_borderwidth", "0");
    set(13, "boxalign", "1");
    set(0, "tip", "  Ask me  ");
    frSet(form, f, false);

    // The five marks of the format "#####" give a length of 5. A text without parameters gets
    // 32700, one with "initdatetime" takes its "tsize", even when that is 0, and "ttype" 1 gives
    // 32000 characters and a password mark.
    const struct {
        int16_t text;
        int maxLength;
        const char* password;
    } texts[] = {{0, 5, ""}, {1, 32700, ""}, {2, 40, ""}, {3, 0, ""}, {4, 32000, "*"}};
    for (const auto& t : texts) {
        SCOPED_TRACE(t.text);
        EXPECT_EQ(host().SomeText(t.text)->MaxLength(), t.maxLength);
        EXPECT_EQ(host().SomeText(t.text)->PasswordChar(), QLatin1String(t.password));
        EXPECT_FALSE(host().SomeText(t.text)->Locked());
    }
    // Blanks around the tip are trimmed.
    EXPECT_EQ(host().SomeText(0)->toolTip(), QStringLiteral("Ask me"));
    // The caption is the name, a line break and the extra text. The break is kept even when there
    // is no extra text, as the second label shows.
    EXPECT_EQ(host().SomeLabel(0)->Caption(), QStringLiteral("e5\r\nword"));
    EXPECT_EQ(host().SomeLabel(1)->Caption(), QStringLiteral("e6\r\n"));
    ASSERT_EQ(host().SomeP(0)->ListCount(), 3);
    EXPECT_EQ(host().SomeP(0)->List(2), QString()) << "the text after the last line break is an item too";
    // An empty list text gives no items at all, unlike the empty piece after a closing line break,
    // which counts as one.
    EXPECT_EQ(host().SomeP(1)->ListCount(), 0);
    EXPECT_EQ(host().SomeCombo(0)->ListCount(), 0) << "a list made from the record is filled when a record shows";
    EXPECT_EQ(host().SomeButt(0)->cursor().shape(), Qt::ArrowCursor) << "a lookup keeps the default pointer";
    // The arrow must come from having no cursor of its own. The shape alone would not show this,
    // since a widget with an explicitly set arrow reports the same one.
    EXPECT_TRUE(host().SomeButt(0)->testAttribute(Qt::WA_SetCursor) == false);
    EXPECT_EQ(host().SomeButt(1)->cursor().shape(), Qt::BitmapCursor) << "a link shows the program's link pointer";
    // A border width of 0 is raised to 1.
    EXPECT_EQ(host().SomeGr(0)->BorderWidth(), 1);
    EXPECT_EQ(host().SomeFlag(0)->Caption(), QStringLiteral("e13"));
    EXPECT_EQ(host().SomeFlag(0)->layoutDirection(), Qt::RightToLeft) << "box on the right";
    {
        // "fstyle" 0 draws a flat box, 1 the three-dimensional one.
        const auto face = [this] {
            // The size and the tick are set before each picture, because a rebuild puts the
            // control back to its element's size. The pictures then differ only by the style of
            // the box.
            ui::CheckBox& flag = *host().SomeFlag(0);
            flag.resize(200, 24);
            flag.setValue(1);
            return flag.grab().toImage();
        };
        set(13, "fstyle", "0");
        frSet(form, f, false);
        const QImage flat = face();
        set(13, "fstyle", "1");
        frSet(form, f, false);
        EXPECT_NE(face(), flat);
        ui::testing::screenshot(host().SomeFlag(0), shots() + QStringLiteral("/flag-three-dimensional.png"));
        set(13, "fstyle", "0");
        frSet(form, f, false);
        // Going back to style 0 must give the first picture again, which shows that a rebuild
        // resets the style as well as setting it.
        EXPECT_EQ(face(), flat);
        ui::testing::screenshot(host().SomeFlag(0), shots() + QStringLiteral("/flag-flat.png"));
    }
    EXPECT_EQ(host().SomeAT(0)->Text(), QString());
    EXPECT_FALSE(host().SomeAT(0)->Locked());
    EXPECT_EQ(host().SomeRB(0)->Caption(), QStringLiteral("e15"));
    set(15, "hide_caption", "1");
    // The element still has its name "e15"; the parameter only keeps it off the button.
    frSet(form, f, false);
    EXPECT_EQ(host().SomeRB(0)->Caption(), QString());
}

TEST_F(FormBuild, TheCanvasIsPaintedInTheFormOrPartColourWithItsFrame)
{
    const int16_t f = addForm({ElText}, 3000, 1995);
    FormDef& def = formAt(f);
    def.BackColor = ui::rgb(200, 220, 240);
    def.Border = 2;
    addSecondSheet(f, 1);
    // The number at the end of both keys is the part's index. One key switches the part's own
    // colour on and the other holds it; part 0 has neither and uses the form's colour.
    ParSet(def.Params, QStringLiteral("sheet_col_use1"), QStringLiteral("1"));
    ParSet(def.Params, QStringLiteral("sheet_col1"), QString::number(ui::rgb(255, 240, 200)));
    frSet(form, f, false);
    ui::PictureBox& canvas = *form->MainPic;
    const double px = gProgram.twipsPerPixelX;
    EXPECT_EQ(canvas.Point(0, 0), ui::rgb(0, 0, 0)) << "the black outline";
    // Point takes twips. At 15 twips to a pixel this is one pixel in from both edges, where the
    // second outline of border style 2 runs.
    EXPECT_EQ(canvas.Point(15, 15), ui::rgb(128, 128, 128)) << "the grey inner outline";
    EXPECT_EQ(canvas.Point(600, 600), ui::rgb(200, 220, 240));
    // The canvas is 3000 twips wide, so its last column of pixels begins one pixel before that.
    EXPECT_EQ(canvas.Point(3000 - px, 600), ui::rgb(0, 0, 0)) << "the right edge";

    frSetPart(form, gDatabase.curRecord, 1, false);
    EXPECT_EQ(formWindowState(form).FormFormPart, 1);
    EXPECT_EQ(canvas.Point(600, 600), ui::rgb(255, 240, 200)) << "the part's own colour";
    frSetPart(form, gDatabase.curRecord, 0, false);
    EXPECT_EQ(canvas.Point(600, 600), ui::rgb(200, 220, 240)) << "repainted when the part is left";
    // Parts count from 0, so a form with two sheets has only parts 0 and 1, and the request for 2
    // leaves part 0 showing.
    frSetPart(form, gDatabase.curRecord, 2, false);
    EXPECT_EQ(formWindowState(form).FormFormPart, 0) << "a part the form lacks does nothing";

    def.SizeMode = 2;
    frSet(form, f, false);
    EXPECT_EQ(canvas.Point(0, 0), ui::rgb(200, 220, 240)) << "a stretched form has no frame";
}

TEST_F(FormBuild, PicturesComeFromTheDatabasesLibrary)
{
    QImage red(40, 30, QImage::Format_RGB32);
    // One solid colour means that any sampled point shows whether the picture was drawn, however
    // it is scaled or placed.
    red.fill(QColor(255, 0, 0));
    const QString file = korva::testing::tempPath(QStringLiteral("red.png"));
    ASSERT_TRUE(red.save(file));
    EXPECT_TRUE(glAddLibPicture(file, QStringLiteral("pp0red"), QStringLiteral("Red")));
    ASSERT_GT(nePictureId(QStringLiteral("pp0red"), true), 0);

    const int16_t f = addForm({ElStaticImage, ElButton}, 3000, 1995);
    element(f, 0).Left = 1500;
    ParSet(element(f, 0).Params, QStringLiteral("stim_pic"), QStringLiteral("pp0red"));
    ParSet(element(f, 1).Params, QStringLiteral("ico"), QStringLiteral("<ico>record"));
    formAt(f).BackPicture = QStringLiteral("pp0red");
    frSet(form, f, false);
    // pixelColor counts in pixels of the picture, while Point on the canvas below takes twips.
    EXPECT_EQ(host().SomeStIm(0)->Picture().pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_EQ(form->MainPic->Point(600, 1500), ui::rgb(255, 0, 0)) << "the background picture covers the canvas";
    EXPECT_FALSE(host().SomeRB(0)->icon().isNull());

    // The system colour switch leaves the background picture out; a button without icon has none.
    formAt(f).Transparent = -1;
    ParSet(element(f, 1).Params, QStringLiteral("ico"), QString());
    frSet(form, f, false);
    EXPECT_NE(form->MainPic->Point(600, 1500), ui::rgb(255, 0, 0));
    EXPECT_TRUE(host().SomeRB(0)->icon().isNull());
}

TEST_F(FormBuild, ADropShadowDarkensTheFramesColourAlongTwoEdges)
{
    const int16_t f = addForm({ElText}, 3000, 1995);
    FormDef& def = formAt(f);
    def.BackColor = ui::rgb(255, 255, 255);
    def.Border = 1;
    def.DropShadow = 1;
    form->BackPic->setAutoRedraw(true);
    // The shadow's colours are derived from the frame behind the canvas, so this must be set
    // before the build. With 200 the inner band is 200-90 = 110 and the outer one 200-50 = 150.
    form->BackPic->setBackColor(ui::rgb(200, 200, 200));
    form->BackPic->Cls();
    frSet(form, f, false);
    ui::PictureBox& canvas = *form->MainPic;
    const double px = gProgram.twipsPerPixelX;
    const double py = gProgram.twipsPerPixelY;
    // The shadow takes the last four pixels on the right and at the bottom. At 15 twips to a pixel
    // the outline's corner lies at 3000-15-60 = 2925 and 1995-15-60 = 1920. Two pixels further
    // right is the inner band, and four pixels further is the outer one in the last column.
    const double w = 3000 - px - 4 * px;
    const double h = 1995 - py - 4 * py;
    EXPECT_EQ(canvas.Point(w, h), ui::rgb(0, 0, 0)) << "the outline ends 4 pixels in";
    EXPECT_EQ(canvas.Point(w + 2 * px, 1000), ui::rgb(110, 110, 110)) << "the inner band";
    EXPECT_EQ(canvas.Point(w + 4 * px, 1000), ui::rgb(150, 150, 150)) << "the outer band";
    // The shadow starts below the top edge, so this point shows the frame's plain colour although
    // it is as far right as the inner band.
    EXPECT_EQ(canvas.Point(w + 2 * px, py), ui::rgb(200, 200, 200)) << "the corner above the shadow";
}

TEST_F(FormBuild, OnTheDesignerTheFormIsBuiltInDesignMode)
{
    const int16_t f = addForm({ElText, ElCombo, ElMultiLine, ElActionText, ElShape, ElLabel});
    ParSet(element(f, 1).Params, QStringLiteral("canedit"), QStringLiteral("1"));
    for (int16_t i = 0; i < 6; ++i) {
        element(f, i).Left = 300;
        element(f, i).Top = 300 + i * 600;
    }
    // The elements start 600 twips apart, so a height of 500 keeps the multi-line text clear of
    // the one below.
    element(f, 2).Height = 500;
    formAt(f).Name = QStringLiteral("Parts");
    DesignerForm& designer = designerForm();
    designer.load();
    // The list of forms is filled after the form has been added and named. The build selects the
    // form's node by the key "form" plus its index, so the node has to exist by then.
    designer.SetFormsList();
    designer.show();
    FormHost& h = *designer.Host;
    // As the designer opens: scrolled to the top left, its canvas in the system colour.
    h.HScroll1->setValue(0);
    h.VScroll1->setValue(0);
    h.MainPic->setBackColor(ui::sys::WindowBackground);
    frSet(&designer, f, true);
    EXPECT_EQ(gCurFormIndex, f);
    EXPECT_EQ(designer.windowTitle(), QStringLiteral("Form Designer - Parts"));
    EXPECT_EQ(designer.FormsList->SelectedItem(), designer.FormsList->Node(QStringLiteral("form") + QString::number(f)));
    EXPECT_EQ(h.SomeText(0)->Text(), QStringLiteral("e0"));
    EXPECT_TRUE(h.SomeText(0)->Locked());
    // With this policy Qt shows no menu of its own for the box and delivers right clicks to it as
    // ordinary mouse presses.
    EXPECT_EQ(h.SomeText(0)->contextMenuPolicy(), Qt::PreventContextMenu);
    EXPECT_TRUE(h.SomeTextM(0)->Locked());
    EXPECT_EQ(h.SomeAT(0)->Text(), QStringLiteral("e3"));
    EXPECT_FALSE(h.ComboPic(0)->isHidden()) << "the designer shows the combo as a picture";
    ui::PictureBox& comboPicture = *h.ComboPic(0);
    int inked = 0;
    // Samples the picture every 15 twips and counts black points. Starting at 300 leaves out the
    // drop-down mark, which would otherwise be counted as text.
    for (double x = 300; x < comboPicture.Width(); x += 15)
        for (double y = 0; y < comboPicture.Height(); y += 15)
            inked += comboPicture.Point(x, y) == ui::rgb(0, 0, 0) ? 1 : 0;
    EXPECT_GT(inked, 5) << "its name is printed on it, past the drop-down mark";
    EXPECT_TRUE(h.SomeCombo(0)->isHidden());
    EXPECT_FALSE(h.SomeGrR(0)->isHidden()) << "the drawn shape shows over its mouse target";
    // Two controls stand for one shape, the drawing and the control that takes the mouse, so they
    // have to share their place.
    EXPECT_EQ(h.SomeGrR(0)->Left(), h.SomeGr(0)->Left());
    EXPECT_EQ(h.SomeLabel(0)->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ((*designer.SelPic)(0)->BackColor(), ui::rgb(255, 255, 255))
        << "the handles are coloured against the canvas before it is painted: a system colour here";

    // The canvas lies 150 twips inside the frame and both scroll bars show.
    EXPECT_EQ(h.MainPic->Left(), 150);
    EXPECT_EQ(h.MainPic->Top(), 150);
    // The frame is the canvas's parent, so the 150 twips checked above are measured from the
    // frame's corner and not from the window's.
    EXPECT_EQ(h.MainPic->parentWidget(), h.BackPic);
    EXPECT_FALSE(h.HScroll1->isHidden());
    EXPECT_FALSE(h.VScroll1->isHidden());

    // The canvas now carries the form's white from the first build, so the same handle that was
    // white before must turn black here.
    frSet(&designer, f, true); // set up twice: still one hook per box
    EXPECT_EQ(h.SomeText(0)->contextMenuPolicy(), Qt::PreventContextMenu);
    EXPECT_EQ((*designer.SelPic)(0)->BackColor(), ui::rgb(0, 0, 0)) << "dark handles on the form's white";
    ui::testing::screenshot(&designer, shots() + QStringLiteral("/designer_form.png"));
    // The designer comes by reference from designerForm() and is not owned by this test, so it is
    // hidden here and not destroyed.
    designer.hide();
}

} // namespace
