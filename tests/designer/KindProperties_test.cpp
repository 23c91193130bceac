/*
 * Runs one element's settings through the designer panel: they are loaded from the element into
 * the frame of its kind, perhaps edited in a control, and stored back, after which keys, captions
 * and visibility are compared. Loading and storing share gDesignerState, which names the element
 * in hand, so a store has to follow the load of the same element. The element is the only place
 * where settings last between steps, and a test that needs a known start clears them first. The
 * final test reaches the frames through a real selection and the group list instead of calling the
 * loader directly.
 */
#include "SelectionFixture.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "designer/model/DesignerState.h"
#include "designer/model/KindProperties.h"
#include "designer/model/PanelLoad.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "store/RecordLinks.h"
#include "tableview/ListGrids.h"

#include <functional>

namespace korva::testing {
namespace {

// The helpers work on form 0, whose Elements array is indexed by kind, so a kind constant is
// enough to reach an element, its settings and its frame.
class KindProperties : public SelectionFixture {
protected:
    // Returns a reference into the form itself: writing to it changes the element at once, but the
    // panel shows the change only after the next load.
    QString& params(int16_t kind) { return formAt(0).Elements[size_t(kind)].Params; }
    void set(int16_t kind, const char* key, const QString& value)
    {
        ParSet(params(kind), QLatin1String(key), value);
    }
    // Lets tests pass plain literals. The value is read as UTF-8, while the key is read as Latin-1
    // in the other overload.
    void set(int16_t kind, const char* key, const char* value) { set(kind, key, QString::fromUtf8(value)); }

    void chooseGroup(const char* key)
    {
        // The row is looked up by its key, so the order of the groups in the list does not matter.
        designer->ElPropList2->setCurrentRow(tsFindIconListRow(*designer->ElPropList2, QLatin1String(key)));
    }

    // Loads the kind's element of the Item form into its frame, as the panel loader does.
    bool load(int16_t kind)
    {
        // All four fields have to describe the same element. Kind serves as both index and type,
        // while the object ID is a separate number that has to be looked up.
        gDesignerState.propFormIndex = 0;
        gDesignerState.propElementIndex = kind;
        gDesignerState.propElementType = kind;
        gDesignerState.propObjectId = itemElementId(kind);
        // Starts as true, so a false result shows that the loader itself switched the second
        // colour off for this kind.
        bool secondColour = true;
        // Raised around the load alone: what a test changes in a control afterwards then counts as
        // an edit by the user.
        gDesignerState.panelLoading = true;
        edLoadKindProperties(secondColour);
        gDesignerState.panelLoading = false;
        return secondColour;
    }
};

// The ID, limit and list keys are normalised on the way back from the panel.
TEST_F(KindProperties, StoringNormalisesWhatThePanelHolds)
{
    DesignerForm& w = *designer;
    // Each row is one trip through the panel. Trailing text after a number is dropped ("12abc"
    // gives "12"), a missing ID becomes "0", the text size loses its sign and fraction (-12.7
    // gives 12), and the length limit is held within 1 to 32767. A combo index is not limited in
    // this way: 9 comes back as 9.
    const struct {
        const char* name;
        int16_t kind;
        const char* before; // key=value pairs set before loading
        // Runs between load and store. When it is empty, the panel is stored just as it was
        // loaded.
        std::function<void()> edit;
        const char* key;
        const char* stored;
    } cases[] = {
        { "relation folder with trailing text", ElValueButton, "doing=3;rel_root=12abc", {}, "rel_root",
            "12" },
        { "absent relation folder", ElValueButton, "doing=3", {}, "rel_root", "0" },
        { "relation form and field", ElValueButton, "doing=3;rel_rectype=2x;rel_recfield=102", {},
            "rel_rectype", "2" },
        { "ID counter", ElValueButton, "doing=5;rec_uid=41 abc", {}, "rec_uid", "41" },
        { "top folder of a folder field", ElValueButton, "doing=6", {}, "inputrec_roottop", "0" },
        { "grid's relation set", ElRelationGrid, "rel_rectype=2", {}, "link_id", "0" },
        { "negative text size", ElText, "ttype=0", [&] { w.TSizeText->setText(QStringLiteral("-12.7")); },
            "tsize", "12" },
        { "text size without a number", ElText, "ttype=0",
            [&] { w.TSizeText->setText(QStringLiteral("abc")); }, "tsize", "0" },
        { "zero length limit", ElMultiLine, "", [&] { w.MText1->setText(QStringLiteral("0")); }, "tlimit",
            "1" },
        { "empty length limit", ElMultiLine, "", [&] { w.MText1->setText(QString()); }, "tlimit", "1" },
        { "length limit above the maximum", ElMultiLine, "",
            [&] { w.MText1->setText(QStringLiteral("40000")); }, "tlimit", "32767" },
        { "empty list", ElList, "liststr=a", [&] { w.PText1->setText(QString()); }, "liststr", "-" },
        { "flag without a style", ElFlag, "", {}, "fstyle", "0" },
        { "flag made flat", ElFlag, "", [&] { w.FCheck1->setValue(0); }, "fstyle", "1" },
        { "list without a style", ElList, "liststr=a", {}, "fstyle", "0" },
        { "combo index beyond its items", ElCombo, "combo_sort=9", {}, "combo_sort", "9" },
    };
    // The rows share one form and several use the same kind, so each starts by clearing the
    // settings left by the row before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        params(c.kind).clear();
        // Skipping empty parts matters for rows without settings: splitting an empty text would
        // otherwise yield one pair with an empty key. Each pair is cut at its first equals sign,
        // so a value may contain further ones.
        for (const QString& pair : QString::fromLatin1(c.before).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            ParSet(params(c.kind), pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        load(c.kind);
        // Calling an empty std::function throws, hence the test before the call.
        if (c.edit)
            c.edit();
        // Takes no argument, so it relies on the element that load() has just put into
        // gDesignerState.
        edStoreKindProperties();
        EXPECT_EQ(ParGet(params(c.kind), QLatin1String(c.key)), QLatin1String(c.stored));
    }
}

// Every key the panel shows comes back unchanged, and the keys it never writes stay.
TEST_F(KindProperties, EveryKindStoresWhatItLoaded)
{
    // Kinds whose controls depend on a type or action appear once for each variant tried, such as
    // ElText with ttype 0 and 5. A value must not contain a semicolon, because that separates the
    // pairs.
    const struct {
        int16_t kind;
        const char* params;
    } cases[] = {
        { ElImage, "imsize=1;imjpeg=2;imresize=1;imresizeto=640" },
        { ElLabel, "mlinetext=second line" },
        { ElText, "ttype=0;tformat=000-000;tsize=8;initdatetime=1;mathexp=0;mathstatic=1" },
        { ElText, "ttype=5;tformat=0.00;tsize=0;initdatetime=0;mathexp=1;mathstatic=0" },
        { ElValueButton, "doing=3;noval_text=(none);rel_root=4;rel_rectype=2;rel_recfield=101" },
        { ElValueButton, "doing=4;noval_text=;rel2_rel=10;rel2_field=102" },
        { ElValueButton, "doing=7;noval_text=-;limit_file_type=*.pdf" },
        { ElCombo, "combo_type=2;canedit=1;combo_sort=2" },
        { ElFlag, "tformat=Yes/No;fstyle=1;boxalign=1" },
        { ElMultiLine, "tlimit=200;tspellcheck=1" },
        { ElList, "liststr=a\r\nb;fstyle=1" },
        { ElButton, "ico=<ico>save;action=x;hide_caption=1" },
        { ElRelationGrid, "rel_rectype=2;rel_root=4;link_id=3;rel_oneway=1" },
        { ElActionText, "action=y;at_type=1" },
        { ElShape, "gr_shape=3;gr_borderwidth=11;gr_borderstyle=5" },
        { ElStaticImage, "stim_pic=logo" },
        { ElRichText, "tspellcheck=1" },
        { ElHtml, "html_type=1;html_text=<b>x</b>;html_url=http://example.org/" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        QString& p = params(c.kind);
        p.clear();
        // Empty parts need no skipping here, since every row has at least one pair. A pair such as
        // "noval_text=" stays in the list and checks that an empty value comes back empty.
        const QStringList pairs = QString::fromLatin1(c.params).split(QLatin1Char(';'));
        for (const QString& pair : pairs)
            ParSet(p, pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        // A copy is needed because p refers to the live settings, which the store rewrites.
        const QString before = p;
        load(c.kind);
        edStoreKindProperties();
        // Compares key by key and not the whole text, so keys that the store adds, or a different
        // order, do not fail the test.
        for (const QString& pair : pairs) {
            const QString key = pair.section(QLatin1Char('='), 0, 0);
            // The expected value is read with ParGet from the copy, so both sides pass through the
            // same writing and reading of settings.
            EXPECT_EQ(ParGet(p, key), ParGet(before, key)) << key.toStdString();
        }
    }
}

// The type decides which controls are shown. Each type is loaded into the same frame in turn, so a
// control left visible by the type before would be caught.
TEST_F(KindProperties, TextFieldShowsTheControlsOfItsType)
{
    DesignerForm& w = *designer;
    const struct {
        int ttype;
        // One column for each expected visibility. The last one covers two controls, the formula
        // combo and its button, which have to appear together.
        bool format, size, initCheck, exprCheck, formula;
    } cases[] = {
        { 0, true, true, true, false, false },
        { 1, false, false, false, false, false },
        { 2, true, false, false, false, true },
        { 3, true, false, true, false, false },
        { 5, true, false, false, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ttype);
        params(ElText).clear();
        ParSet(params(ElText), QStringLiteral("ttype"), QString::number(c.ttype));
        load(ElText);
        EXPECT_EQ(w.TFormatText->Visible(), c.format);
        EXPECT_EQ(w.TSizeText->Visible(), c.size);
        // The indexes run against the order of the columns: check 1 belongs to initCheck and check
        // 0 to exprCheck.
        EXPECT_EQ((*w.MathElDisableCheck)(1)->Visible(), c.initCheck);
        EXPECT_EQ((*w.MathElDisableCheck)(0)->Visible(), c.exprCheck);
        EXPECT_EQ((*w.TMathCombo)(0)->Visible(), c.formula);
        EXPECT_EQ((*w.TFormatButt)(1)->Visible(), c.formula);
    }

    // Types 0 and 3 share check box 1 and the key initdatetime but give the box different
    // captions. For type 0 the check also decides whether the size box can be edited.
    params(ElText).clear();
    ParSet(params(ElText), QStringLiteral("ttype"), QStringLiteral("0"));
    ParSet(params(ElText), QStringLiteral("initdatetime"), QStringLiteral("1"));
    load(ElText);
    EXPECT_EQ((*w.MathElDisableCheck)(1)->Caption(), txGetText(137, 2));
    EXPECT_EQ((*w.MathElDisableCheck)(1)->Value(), 1);
    EXPECT_TRUE(w.TSizeText->isEnabled());
    // Only the type is replaced. The value initdatetime=1 stays and is still there for the type 0
    // step further down.
    ParSet(params(ElText), QStringLiteral("ttype"), QStringLiteral("3"));
    load(ElText);
    ui::CheckBox* startNow = (*w.MathElDisableCheck)(1);
    EXPECT_EQ(startNow->Caption(), txGetText(137, 0));
    // The caption was cut at the panel's edge ("Start with the current date o").
    EXPECT_LE(startNow->sizeHint().width(), startNow->width());
    // right() is the last pixel covered, in the parent's coordinates, so this catches a box that
    // is wide enough for its caption but runs out of its frame.
    EXPECT_LE(startNow->geometry().right(), startNow->parentWidget()->width());

    // Clearing the check keeps the limit the field had.
    ParSet(params(ElText), QStringLiteral("ttype"), QStringLiteral("0"));
    // The check loads as set because initdatetime is still 1, so setting it to 0 afterwards is a
    // real change that disables the size box.
    ParSet(params(ElText), QStringLiteral("tsize"), QStringLiteral("20"));
    load(ElText);
    (*w.MathElDisableCheck)(1)->setValue(0);
    EXPECT_FALSE(w.TSizeText->isEnabled());
    // The store has to read the limit from the disabled box too: 20 goes in and 20 comes back,
    // while initdatetime turns to 0.
    edStoreKindProperties();
    EXPECT_EQ(ParGet(params(ElText), QStringLiteral("tsize")), QStringLiteral("20"));
    EXPECT_EQ(ParGet(params(ElText), QStringLiteral("initdatetime")), QStringLiteral("0"));

    ParSet(params(ElText), QStringLiteral("ttype"), QStringLiteral("2"));
    load(ElText);
}

// The kind's loader does not build the action rows from nothing; it enables, renames and extends
// rows that were prepared before it.
TEST_F(KindProperties, ActionRowsFollowTheKind)
{
    DesignerForm& w = *designer;
    // The common part's starting state: two items in every row, rows 1 to 4 disabled.
    auto reset = [&] {
        // Needed before each load that is checked. A row enabled or filled by one kind would
        // otherwise still look that way for the next, and the item counts would add up.
        for (int16_t row = 0; row <= 4; ++row) {
            ui::ComboBox* combo = (*w.ocCombo)(row);
            combo->Clear();
            combo->AddItem(txGetText(1195, 0));
            combo->AddItem(txGetText(1195, 1));
            combo->setEnabled(row == 0);
        }
    };
    reset();
    params(ElRelationGrid) = QString();
    ParSet(params(ElRelationGrid), QStringLiteral("rel_rectype"), QString::number(partForm));
    EXPECT_FALSE(load(ElRelationGrid)) << "a grid has no fore colour";
    for (int16_t row = 1; row <= 4; ++row)
        EXPECT_TRUE((*w.ocCombo)(row)->isEnabled()) << row;
    // Two prepared items plus two added ones make four. Item 0 gets a new text, while item 1 keeps
    // the one from reset().
    EXPECT_EQ((*w.ocCombo)(2)->ListCount(), 4);
    EXPECT_EQ((*w.ocCombo)(2)->List(0), txGetText(1197, 0));
    EXPECT_EQ((*w.ocCombo)(2)->List(1), txGetText(1195, 1));
    EXPECT_EQ((*w.ocCombo)(4)->List(2), txGetText(1196, 1));

    reset();
    params(ElValueButton).clear();
    ParSet(params(ElValueButton), QStringLiteral("doing"), QStringLiteral("3"));
    EXPECT_TRUE(load(ElValueButton));
    // The same scheme on row 1: four items, the first one renamed. Row 3 is not used for this
    // action and stays disabled as reset() left it.
    EXPECT_EQ((*w.ocCombo)(1)->ListCount(), 4);
    EXPECT_EQ((*w.ocCombo)(1)->List(0), txGetText(1195, 2));
    EXPECT_FALSE((*w.ocCombo)(3)->isEnabled());

    // A formula field has no row; a password field has row 3 under its own label.
    for (const int ttype : { 2, 1 }) {
        reset();
        params(ElText).clear();
        ParSet(params(ElText), QStringLiteral("ttype"), QString::number(ttype));
        load(ElText);
        // Expected to be false for type 2 and true for type 1.
        EXPECT_EQ((*w.ocCombo)(3)->isEnabled(), ttype == 1) << ttype;
    }
    // Read after the loop, so it describes type 1, the last one loaded. Swapping the two types
    // would break this check.
    EXPECT_EQ((*w.ocLab)(3)->Caption(), txGetText(1192, 6));

    reset();
    EXPECT_FALSE(load(ElImage)) << "an image shows only its back colour";
    EXPECT_EQ((*w.ocCombo)(3)->List(0), txGetText(1195, 4));
}

// Covers the two ways a value field finds its target: directly by form and field, or through
// another element that already has a relation.
TEST_F(KindProperties, ValueFieldShowsItsRelation)
{
    DesignerForm& w = *designer;
    // A relation to a field that no longer exists.
    params(ElValueButton).clear();
    ParSet(params(ElValueButton), QStringLiteral("doing"), QStringLiteral("3"));
    ParSet(params(ElValueButton), QStringLiteral("rel_rectype"), QString::number(partForm));
    ParSet(params(ElValueButton), QStringLiteral("rel_recfield"), QStringLiteral("999"));
    load(ElValueButton);
    // Field 999 is not found in Part, so the button shows question marks in place of a name.
    EXPECT_EQ((*w.BButt)(1)->Caption(), QStringLiteral("???"));
    EXPECT_TRUE((*w.BButt)(0)->Visible());
    EXPECT_FALSE((*w.BText)(0)->Visible());
    // Replaces the field alone; the action and the related form stay from the step before, and the
    // caption now resolves to a name.
    ParSet(params(ElValueButton), QStringLiteral("rel_recfield"), QString::number(partPrice));
    load(ElValueButton);
    EXPECT_EQ((*w.BButt)(1)->Caption(), QStringLiteral("Price"));

    // A lookup through the grid of the form, which relates to Part.
    params(ElValueButton).clear();
    ParSet(params(ElValueButton), QStringLiteral("doing"), QStringLiteral("4"));
    // rel2_rel holds the ID of an element on this form, not of a form. The related form comes from
    // that grid's own settings, and rel2_field is then looked up in it.
    ParSet(params(ElValueButton), QStringLiteral("rel2_rel"), QString::number(itemElementId(ElRelationGrid)));
    ParSet(params(ElValueButton), QStringLiteral("rel2_field"), QString::number(partName));
    load(ElValueButton);
    EXPECT_EQ((*w.BButt)(1)->Caption(), QStringLiteral("el9"));
    EXPECT_EQ((*w.BButt)(2)->Caption(), QStringLiteral("Part name"));
    // The button carries the form found through the grid in its Tag although it is hidden for a
    // lookup.
    EXPECT_EQ((*w.BButt)(0)->Tag(), QString::number(partForm));
    EXPECT_FALSE((*w.BButt)(0)->Visible());
    // No element has the ID 555, so no related form can be found and the field button is hidden.
    // The unknown ID still has to survive the store.
    ParSet(params(ElValueButton), QStringLiteral("rel2_rel"), QStringLiteral("555"));
    load(ElValueButton);
    EXPECT_EQ((*w.BButt)(1)->Caption(), QStringLiteral("???"));
    EXPECT_FALSE((*w.BButt)(2)->Visible());
    edStoreKindProperties();
    EXPECT_EQ(ParGet(params(ElValueButton), QStringLiteral("rel2_rel")), QStringLiteral("555"));
    // For action 3 a missing rel_root is stored as "0", but for action 4 the key is not written.
    EXPECT_TRUE(ParGet(params(ElValueButton), QStringLiteral("rel_root")).isEmpty())
        << "a lookup keeps no folder";
}

// Each part loads a kind with one setting and then another setting or kind, which shows that a
// frame also takes back what an earlier load did to it.
TEST_F(KindProperties, FramesFollowTheElementsSettings)
{
    DesignerForm& w = *designer;
    params(ElCombo).clear();
    ParSet(params(ElCombo), QStringLiteral("combo_type"), QStringLiteral("2"));
    load(ElCombo);
    EXPECT_FALSE(w.CEditList->isEnabled());
    EXPECT_EQ(w.CCheck1->Caption(), txGetText(5467, 1));
    EXPECT_EQ((*w.CLab)(2)->Caption(), txGetText(5460, 2));
    // The combo is loaded again with another type to prove that the disabled list becomes editable
    // again.
    ParSet(params(ElCombo), QStringLiteral("combo_type"), QStringLiteral("0"));
    load(ElCombo);
    EXPECT_TRUE(w.CEditList->isEnabled());

    params(ElHtml).clear();
    ParSet(params(ElHtml), QStringLiteral("html_type"), QStringLiteral("1"));
    load(ElHtml);
    EXPECT_FALSE((*w.HTMLText)(0)->Visible());
    EXPECT_TRUE((*w.HTMLText)(1)->Visible());
    EXPECT_EQ((*w.HTMLLab)(1)->Caption(), txGetText(6520, 1));
    (*w.HTMLCombo)(0)->setListIndex(0);
    // load() has lowered panelLoading by now, so the new list index is handled as the user's
    // choice and no second load is needed.
    EXPECT_TRUE((*w.HTMLText)(0)->Visible()) << "choosing the type shows its box at once";
    EXPECT_EQ((*w.HTMLLab)(1)->Caption(), txGetText(6520, 0));

    // The name is filed under the pair of forms and the number 3, and it must exist before the
    // load, which turns link_id=3 into the caption.
    neSetRelSetName(itemForm, partForm, 3, QStringLiteral("Suppliers"));
    params(ElRelationGrid).clear();
    ParSet(params(ElRelationGrid), QStringLiteral("rel_rectype"), QString::number(partForm));
    ParSet(params(ElRelationGrid), QStringLiteral("link_id"), QStringLiteral("3"));
    load(ElRelationGrid);
    EXPECT_EQ(w.RelSetLab->Caption(), QStringLiteral("Suppliers"));

    params(ElShape).clear();
    ParSet(params(ElShape), QStringLiteral("gr_shape"), QStringLiteral("2"));
    load(ElShape);
    EXPECT_EQ((*w.GrCombo)(0)->ListIndex(), 2);
    EXPECT_TRUE((*w.GrCombo)(2)->Visible());
    // The shape's load has just made this combo visible, so the label's load has to hide it
    // actively.
    load(ElLabel);
    EXPECT_FALSE((*w.GrCombo)(2)->Visible()) << "only shapes have a border style";
}

// Selecting an element shows its kind's frame under "spec", filled from the element.
TEST_F(KindProperties, SelectingAnElementShowsItsKindsFrame)
{
    set(ElText, "ttype", "2");
    set(ElValueButton, "doing", "3");
    set(ElValueButton, "rel_rectype", QString::number(partForm));
    set(ElValueButton, "rel_recfield", QString::number(partPrice));
    set(ElCombo, "liststr", "Red\r\nGreen");
    set(ElRelationGrid, "link_id", "3");
    // Named before any selection, because the label is filled when the grid is selected. The
    // grid's settings are not cleared here, so its relation to Part is the one the form came with.
    neSetRelSetName(itemForm, partForm, 3, QStringLiteral("Suppliers"));
    set(ElHtml, "html_text", "<b>Hello</b>");
    const struct {
        int16_t kind;
        const char* picture;
    } cases[] = {
        { ElText, "kind_text_formula" },
        { ElValueButton, "kind_value_relation" },
        { ElCombo, "kind_combo" },
        { ElRelationGrid, "kind_grid" },
        { ElButton, "kind_button" },
        { ElShape, "kind_shape" },
        { ElHtml, "kind_html" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        selectElement(itemElementId(c.kind));
        chooseGroup("spec");
        // Frame numbers are the kind plus 2. The whole range is checked, so the frame of the
        // element selected before must be gone. Qt's isVisible() also needs visible parents, which
        // is why the group is chosen first.
        for (int16_t frame = 1; frame <= 16; ++frame)
            EXPECT_EQ((*designer->PrivateFrame)(frame)->isVisible(), frame == c.kind + 2) << frame;
        screenshot(QLatin1String(c.picture));
    }
    // Read after the last case, when the HTML element is selected: the frames of the other kinds
    // are hidden but keep what was loaded into them.
    EXPECT_EQ((*designer->BButt)(4)->Tag(), QStringLiteral("0"));
    EXPECT_EQ(designer->RelSetLab->Caption(), QStringLiteral("Suppliers"));
    EXPECT_EQ((*designer->HTMLText)(0)->Text(), QStringLiteral("<b>Hello</b>"));
}

} // namespace
} // namespace korva::testing
