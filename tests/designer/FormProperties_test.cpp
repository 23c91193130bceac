/*
 * Checks how a form's own settings travel between its FormDef and the designer's property panel.
 * showForm fills the panel from the form, a test changes a control or the form behind it, and
 * edStorePropertyPanel writes the panel back. Settings live partly in plain fields and partly as
 * keys in the Params string, where a missing key has a defined meaning. The form's name is the
 * exception to the single store step, since it is cleaned separately when its box loses the focus.
 */
#include "DesignerFixture.h"

#include "common/ParItemList.h"
#include "designer/model/FormPopupMenu.h"
#include "designer/model/FormProperties.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "support/QStringPrinting.h"

namespace korva::testing {
namespace {

using FormProperties = DesignerFixture;

TEST_F(FormProperties, AFormWithoutItsKeysLoadsEveryOptionOff)
{
    formAt(0).Params.clear();
    showForm();
    EXPECT_EQ(gFormPopupMenuList.ItemN, 0);
    for (int16_t i = 0; i < 3; ++i)
        EXPECT_EQ((*designer->ocCombo)(i)->ListIndex(), 0) << "action " << i;
    // This box shows the reverse of the hide_add_menu key: without the key the form is offered and
    // the box is ticked, and with the key at 1 the box loads as 0.
    EXPECT_EQ((*designer->FolderCheck)(1)->Value(), 1) << "offered in the add menus";
    EXPECT_EQ((*designer->FolderCheck)(0)->Value(), 0);
    EXPECT_EQ(designer->FormFolderButt->Tag(), "0");
    EXPECT_FALSE(edGroupGhosted(QStringLiteral("onchange")));
    EXPECT_TRUE((*designer->ocCombo)(2)->isEnabled());
    EXPECT_FALSE((*designer->ocCombo)(3)->isEnabled()) << "the form has three actions";
}

TEST_F(FormProperties, StoredActionPositionsLoadAsTheyAre)
{
    // The combo has positions 0 and 1. A stored -1 means no choice, and 2 lies past the last
    // entry, so it also loads as no choice instead of being pulled back to 1.
    const struct {
        const char* stored;
        int position;
    } cases[] = { { "1", 1 }, { "0", 0 }, { "-1", -1 }, { "2", -1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ParSet(formAt(0).Params, QStringLiteral("onconfirm_use"), QLatin1String(c.stored));
        showForm();
        EXPECT_EQ((*designer->ocCombo)(1)->ListIndex(), c.position);
    }
}

TEST_F(FormProperties, TheFormsSettingsComeBackAfterALoadAndAStore)
{
    FormDef& form = formAt(0);
    form.Border = 2;
    form.DropShadow = 1;
    form.SizeMode = 2;
    form.Transparent = -1;
    form.IconKey = QStringLiteral("doc_db");
    ParSet(form.Params, QStringLiteral("hide_add_menu"), QStringLiteral("1"));
    ParSet(form.Params, QStringLiteral("root_default_use"), QStringLiteral("1"));
    ParSet(form.Params, QStringLiteral("root_default_id"), QStringLiteral("17"));
    ParSet(form.Params, QStringLiteral("onadd"), QStringLiteral("script"));
    ParSet(form.Params, QStringLiteral("onadd_use"), QStringLiteral("1"));
    showForm();
    EXPECT_EQ((*designer->FolderCheck)(1)->Value(), 0);
    EXPECT_EQ(designer->FormCheck1->Value(), 1);

    // Wipes all but the id, the element counter and the name, so the values checked below can have
    // come only from the panel. The assignment is made in place, so the reference stays good.
    form = FormDef { form.Id, form.NextElementId, form.Name };
    edStorePropertyPanel();
    EXPECT_EQ(form.Border, 2);
    EXPECT_EQ(form.DropShadow, 1) << "1 for on, not -1";
    EXPECT_EQ(form.SizeMode, 2);
    EXPECT_EQ(form.Transparent, -1);
    EXPECT_EQ(form.IconKey, "doc_db");
    EXPECT_EQ(ParGet(form.Params, QStringLiteral("hide_add_menu")), "1");
    EXPECT_EQ(ParGet(form.Params, QStringLiteral("root_default_use")), "1");
    EXPECT_EQ(ParGet(form.Params, QStringLiteral("root_default_id")), "17");
    EXPECT_EQ(ParGet(form.Params, QStringLiteral("onadd")), "script");
    EXPECT_EQ(ParGet(form.Params, QStringLiteral("onadd_use")), "1");
    // This key was not set before loading, yet storing writes it out as an explicit 0.
    EXPECT_EQ(ParGet(form.Params, QStringLiteral("onsel_use")), "0");
}

TEST_F(FormProperties, ANewBackColourReachesTheValueButtonsThatHadTheOldOne)
{
    FormDef& form = formAt(0);
    // Colours hold red in the lowest byte, so 0x0000FF is red and not blue.
    constexpr int32_t white = 0xFFFFFF, grey = 0xC0C0C0, red = 0x0000FF;
    form.BackColor = white;
    ElementDef second = itemElement(ElValueButton);
    second.Id = 50;
    second.BackColor = red;
    // The push comes before the reference to the first button is taken, because growing the vector
    // can move its elements and leave an earlier reference dangling.
    form.Elements.push_back(second);
    ++form.ElementCount;
    ElementDef& button = itemElement(ElValueButton);
    button.BackColor = white;
    form.Elements[size_t(itemElementIndex(ElLabel))].BackColor = white;

    showForm();
    // The panel now says grey while the form still says white. The store compares the two and
    // recolours the value buttons that had the form's old white.
    designer->ColPic1->setBackColor(grey);
    edStorePropertyPanel();
    EXPECT_EQ(form.BackColor, grey);
    EXPECT_EQ(button.BackColor, grey);
    EXPECT_EQ(form.Elements.back().BackColor, red) << "a button of another colour keeps it";
    EXPECT_EQ(form.Elements[size_t(itemElementIndex(ElLabel))].BackColor, white) << "other kinds keep theirs";

    // By now the form and the panel are both grey, so the second store sees no change and must
    // leave this white button alone.
    button.BackColor = white;
    edStorePropertyPanel();
    EXPECT_EQ(button.BackColor, white) << "an unchanged colour spreads nothing";
}

// A form name is cleaned when typing ends, not at each keystroke: no message while typing, and
// an emptied box does not store a generated name while it stays empty.
TEST_F(FormProperties, TheFormNameIsCleanedWhenTypingEnds)
{
    // Trimming blanks is silent, while replacing a character or making up a name for an empty box
    // gives one message.
    const struct {
        const char* typed;
        const char* stored; // nullptr: a generated name
        bool message;
    } cases[] = { { "Items", "Items", false }, { " Items ", "Items", false }, { "Item;s", "Item_s", true },
        { "", nullptr, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        formAt(0).Name = QStringLiteral("Item");
        showForm();
        designer->NameTxt->setText(QString::fromUtf8(c.typed));
        edStorePropertyPanel();
        // The expected value follows the same check the designer has: a typed name that is not
        // clean leaves the earlier Item in the form until the box is left.
        EXPECT_EQ(formAt(0).Name, edFormNameIsClean(QString::fromUtf8(c.typed)) ? QString::fromUtf8(c.typed) : "Item")
            << "while typing only a clean name is stored";

        takeMessages();
        // Called directly, since setting the text moves no focus and the cleaning would otherwise
        // not run.
        designer->NameTxt_LostFocus();
        EXPECT_EQ(takeMessages().size(), c.message ? 1 : 0);
        // Of a generated name only the beginning is fixed, so just that part is compared.
        if (c.stored)
            EXPECT_EQ(formAt(0).Name, QString::fromUtf8(c.stored));
        else
            EXPECT_TRUE(formAt(0).Name.startsWith(txGetText(2674, 0))) << formAt(0).Name;
        EXPECT_EQ(designer->NameTxt->Text(), formAt(0).Name) << "the box shows what was stored";
    }
}

TEST_F(FormProperties, PopUpMenuItemsLoadAndStoreThroughTheItemList)
{
    FormDef& form = formAt(0);
    // The menu is stored flat, as a count in pmenu_n and keys numbered from 0. Item 1, named with
    // a dash, has to be renumbered once item 0 is gone.
    ParSet(form.Params, QStringLiteral("pmenu_n"), QStringLiteral("2"));
    ParSet(form.Params, QStringLiteral("pmenu_0_name"), QStringLiteral("Mark"));
    ParSet(form.Params, QStringLiteral("pmenu_1_name"), QStringLiteral("-"));
    showForm();
    ASSERT_EQ(gFormPopupMenuList.ItemN, 2);
    EXPECT_EQ(gFormPopupMenuList.GetPar(0, QStringLiteral("name")), "Mark");

    // Deletes from the list and not from the form. The store must then write a count of 1 and move
    // the dash from pmenu_1_name to pmenu_0_name.
    gFormPopupMenuList.Delete(0);
    edStorePropertyPanel();
    EXPECT_EQ(ParGet(form.Params, QStringLiteral("pmenu_n")), "1");
    EXPECT_EQ(ParGet(form.Params, QStringLiteral("pmenu_0_name")), "-");
}

TEST_F(FormProperties, ScreenshotsOfTheFormsGroups)
{
    showForm();
    // The group's name selects what is shown and also ends the picture's name, as in
    // common_form_spec.
    for (const char* group : { "spec", "comm", "scal", "onchange", "rules" })
        panelScreenshot(group, QStringLiteral("common_form_") + QLatin1String(group));
}

} // namespace
} // namespace korva::testing
