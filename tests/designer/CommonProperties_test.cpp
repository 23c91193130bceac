/*
 * Checks how the designer's property panel loads and stores the settings shared by elements of
 * different kinds, and what it does while the form itself is shown. The usual path is to change an
 * ElementDef in the fixture's Item form, call showElement, read the panel's controls, then call
 * edStorePropertyPanel and read the ElementDef again. showElement and showForm point
 * gDesignerState at the object before loading, so one of them has to run before a store. The
 * scaling test alone works on plain functions without the panel.
 */
#include "DesignerFixture.h"

#include "base/LanguageTexts.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "support/QStringPrinting.h"
#include "tableview/IconList.h"
#include "tableview/ListGrids.h"

namespace korva::testing {
namespace {

using CommonProperties = DesignerFixture;

// The keys of the parameter string in their order, leaving out those not in `only`.
QStringList keysAmong(const QString& par, const QStringList& only)
{
    QStringList keys, values;
    int32_t count = 0;
    ParSplit(par, keys, values, count);
    QStringList found;
    // The walk follows the parameter string, not `only`, so the result can prove an order: with
    // `only` as tip, visible_i and a string holding visible_i before tip, it gives visible_i, tip.
    for (int32_t i = 0; i < count; ++i)
        if (only.contains(keys[i]))
            found << keys[i];
    return found;
}

TEST_F(CommonProperties, AnElementWithoutCommonKeysLoadsTheDefaultsAndItsStoreWritesEveryKeyInOrder)
{
    // Listed in the order the store is expected to write them, since the final check compares
    // whole lists: a missing, repeated or misplaced key fails it.
    const QStringList commonKeys = { "tip", "onchange", "is_system", "sys_mandatory", "sys_unique", "onchange_use",
        "onevent1", "onevent_use1", "onevent2", "onevent_use2", "onevent3", "onevent_use3", "onevent4",
        "onevent_use4", "visible_i", "visible_rule", "visible_groups", "edit_i", "edit_rule", "edit_groups" };
    ElementDef& el = itemElement(ElText);
    // If the fixture's element already held one of these keys, the test would no longer be about
    // defaults.
    ASSERT_TRUE(keysAmong(el.Params, commonKeys).isEmpty());
    el.Params.clear();
    // With a row present and the selection cleared, an index of 0 after the load has to come from
    // the load itself.
    designer->TabOrdList->AddItem(QStringLiteral("1 - el2"));
    designer->TabOrdList->setListIndex(-1);

    showElement(ElText);
    EXPECT_EQ((*designer->LText1)(0)->Text(), QString());
    for (int16_t i = 0; i < 5; ++i)
        EXPECT_EQ((*designer->ocCombo)(i)->ListIndex(), 0) << "event row " << i;
    EXPECT_EQ((*designer->evCombo)(0)->ListIndex(), 0);
    EXPECT_EQ((*designer->evCombo)(1)->ListIndex(), 0);
    EXPECT_EQ(designer->evSystemCheck->Value(), 0);
    EXPECT_EQ((*designer->SysCombo)(0)->ListIndex(), 0);
    EXPECT_EQ((*designer->SysCombo)(1)->ListIndex(), 0);
    EXPECT_EQ(designer->TabOrdList->ListIndex(), 0) << "no \"tabo\" selects the first place";

    // No control is touched between load and store, so what is written comes from the defaults the
    // load put into the panel.
    edStorePropertyPanel();
    EXPECT_EQ(keysAmong(el.Params, commonKeys), commonKeys);
}

TEST_F(CommonProperties, StoredSettingsComeBackAfterALoadAndAStore)
{
    // A reference into the form's element list, so the checks after the store read what the store
    // wrote in place.
    ElementDef& el = itemElement(ElText);
    el.Border = 2;
    el.BackColor = 0x00FF00;
    el.ForeColor = 0x0000FF;
    // The element holds transparency as -1 while the check box shows 1, so the store has to turn
    // the 1 back into -1.
    el.Transparent = -1;
    el.TextAlign = 1;
    // The two directions get different modes so that mixing them up shows: AnchorY 2 stands for
    // the tags "100", which ScButt 3 to 5 must hold after the load, while AnchorX 5 would give
    // "011".
    el.AnchorX = 5;
    el.AnchorY = 2;
    ParSet(el.Params, QStringLiteral("tip"), QStringLiteral("Type the name"));
    ParSet(el.Params, QStringLiteral("visible_i"), QStringLiteral("2"));
    ParSet(el.Params, QStringLiteral("visible_rule"), QStringLiteral("rule text"));
    ParSet(el.Params, QStringLiteral("edit_groups"), QStringLiteral("3 4"));
    ParSet(el.Params, QStringLiteral("is_system"), QStringLiteral("1"));
    ParSet(el.Params, QStringLiteral("sys_unique"), QStringLiteral("2"));
    ParSet(el.Params, QStringLiteral("onevent3"), QStringLiteral("script"));
    // A copy by value, taken before the store rewrites the element; a reference would compare the
    // element with itself.
    const ElementDef before = el;

    showElement(ElText);
    EXPECT_EQ(designer->NameTxt->Text(), el.Name);
    EXPECT_EQ(designer->BorderCombo->ListIndex(), 2);
    EXPECT_EQ(designer->ColPic1->BackColor(), 0x00FF00);
    EXPECT_EQ(designer->TranspCheck->Value(), 1);
    EXPECT_EQ((*designer->ScButt)(3)->Tag() + (*designer->ScButt)(4)->Tag() + (*designer->ScButt)(5)->Tag(), "100");
    EXPECT_EQ((*designer->evButt)(0)->Tag(), "rule text");
    EXPECT_EQ((*designer->SysCombo)(1)->ListIndex(), 2);

    edStorePropertyPanel();
    EXPECT_EQ(el.Name, before.Name);
    EXPECT_EQ(el.Border, 2);
    EXPECT_EQ(el.BackColor, 0x00FF00);
    EXPECT_EQ(el.ForeColor, 0x0000FF);
    EXPECT_EQ(el.Transparent, -1);
    EXPECT_EQ(el.TextAlign, 1);
    EXPECT_EQ(el.AnchorX, 5);
    EXPECT_EQ(el.AnchorY, 2);
    // Only the keys set above are compared, because the store also adds the other common keys and
    // the whole strings would differ.
    for (const char* key : { "tip", "visible_i", "visible_rule", "edit_groups", "is_system", "sys_unique", "onevent3" })
        EXPECT_EQ(ParGet(el.Params, QLatin1String(key)), ParGet(before.Params, QLatin1String(key))) << key;
}

TEST_F(CommonProperties, EventPositionsLoadAsTheirAbsoluteValue)
{
    // The sign is dropped, so "-1" selects entry 1 just as "1" does; an empty value and the 7 both
    // end at entry 0.
    const struct {
        const char* stored;
        int position;
    } cases[] = { { "", 0 }, { "0", 0 }, { "1", 1 }, { "-1", 1 }, { "7", 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each pass overwrites the same key and loads the panel again; the key's number, 2, is
        // also the index of the combo that shows it.
        ParSet(itemElement(ElText).Params, QStringLiteral("onevent_use2"), QLatin1String(c.stored));
        showElement(ElText);
        EXPECT_EQ((*designer->ocCombo)(2)->ListIndex(), c.position);
    }
}

TEST_F(CommonProperties, ScalingModesReadFromTheThreeAnchorsOfADirection)
{
    // Three anchors give eight combinations for seven modes: "000" and "111" both read as mode 0.
    const struct {
        const char* tags; // near margin, size, far margin
        int16_t mode;
    } cases[] = { { "000", 0 }, { "101", 1 }, { "100", 2 }, { "001", 3 }, { "110", 4 }, { "011", 5 }, { "010", 6 },
        { "111", 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tags);
        const QString tags = QLatin1String(c.tags);
        EXPECT_EQ(scaleModeOfTags(tags.mid(0, 1), tags.mid(1, 1), tags.mid(2, 1)), c.mode);
        // Mode 0 turns back into "000", so "111" cannot survive the way back and is left out of
        // it.
        if (tags != u"111") {
            QString nearTag, sizeTag, farTag;
            scaleTagsOfMode(c.mode, nearTag, sizeTag, farTag);
            EXPECT_EQ(nearTag + sizeTag + farTag, tags);
        }
    }
    EXPECT_EQ(scaleModeOfTags(QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("0")), 2) << "the code's absolute value";
}

TEST_F(CommonProperties, TheSheetListShowsTheElementsSheetAndStoresTheChosenRow)
{
    ElementDef& combo = itemElement(ElCombo); // on sheet B (id 2)
    showElement(ElCombo);
    // Two sheets plus the row "atab" for an element shown on every sheet.
    EXPECT_EQ(designer->tabList2Element->rowCount(), 3);
    // The number in a row's key is the sheet's index, not its id: sheet id 2 is at index 1, hence
    // "tabi1".
    EXPECT_EQ(iconListCurrentKey(*designer->tabList2Element), "tabi1");

    // Selects the row in the grid itself; the store then maps index 0 to the id of the first
    // sheet, 1.
    tsUpdateIconListRow(*designer->tabList2Element, QStringLiteral("tabi0"), QStringLiteral("select"), QString());
    edStorePropertyPanel();
    EXPECT_EQ(combo.SheetId, 1);

    // An unknown id falls back to "atab", and the next store replaces the 99 by 0 instead of
    // keeping it.
    combo.SheetId = 99; // a sheet the form does not have
    showElement(ElCombo);
    EXPECT_EQ(iconListCurrentKey(*designer->tabList2Element), "atab");
    edStorePropertyPanel();
    EXPECT_EQ(combo.SheetId, 0) << "shown on every sheet";
}

// The form and the elements share the panel's controls, so loading an element has to undo what the
// form's load hid, showed or widened. That is why the form is shown first here.
TEST_F(CommonProperties, AnElementLoadedAfterTheFormHidesTheFormsControls)
{
    showForm();
    EXPECT_TRUE((*designer->posCombo)(1)->Visible());
    EXPECT_TRUE(designer->tabList2Element->isHidden());
    EXPECT_FALSE(designer->ColPic2->Visible());
    // The tolerance is one pixel, 15 twips at 96 dots per inch. ColPic1 is wide while ColPic2 is
    // hidden and narrower once both show.
    EXPECT_NEAR(designer->ColPic1->Width(), 2775, 15);
    EXPECT_TRUE((*designer->RuleLab)(0)->Visible());
    EXPECT_FALSE(designer->evSystemCheck->Visible());
    EXPECT_TRUE(edGroupGhosted(QStringLiteral("rules")));
    EXPECT_TRUE(edGroupGhosted(QStringLiteral("system")));

    showElement(ElText);
    EXPECT_FALSE((*designer->posCombo)(1)->Visible());
    EXPECT_FALSE((*designer->EditHelpPic)(0)->Visible());
    EXPECT_FALSE(designer->tabList2Element->isHidden());
    EXPECT_TRUE(designer->ColPic2->Visible());
    EXPECT_NEAR(designer->ColPic1->Width(), 1555, 15) << "twips on whole pixels";
    EXPECT_FALSE((*designer->RuleLab)(0)->Visible());
    EXPECT_TRUE(designer->evSystemCheck->Visible());
    EXPECT_TRUE(designer->AlignCombo->Visible()) << "the form's section hid it; the element shows it again";
    EXPECT_FALSE(edGroupGhosted(QStringLiteral("rules")));
}

TEST_F(CommonProperties, AGhostedOnChangeGroupShowsItsNoteAndNoActionRow)
{
    showElement(ElLabel);
    // Asserted first: for a group that is not ghosted, the hidden rows below would mean nothing.
    ASSERT_TRUE(edGroupGhosted(QStringLiteral("onchange")));
    EXPECT_TRUE((*designer->ocLab)(100)->Visible());
    for (int16_t i = 0; i < 5; ++i) {
        EXPECT_FALSE((*designer->ocCombo)(i)->Visible()) << i;
        EXPECT_FALSE((*designer->ocButt)(i)->Visible()) << i;
    }
}

// showForm sets the element type to -1 and the object id to the negated form id but leaves
// propElementIndex as it was, so a store going by that index alone could write into an element.
TEST_F(CommonProperties, StoringWhileTheFormIsShownWritesNoElement)
{
    showForm();
    const std::vector<ElementDef> before = formAt(0).Elements;
    // The name box serves both the form and its elements; with the form shown, the typed name has
    // to reach the form only.
    designer->NameTxt->setText(QStringLiteral("Renamed"));
    (*designer->LText1)(0)->setText(QStringLiteral("a tip"));
    edStorePropertyPanel();
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(formAt(0).Elements[i].Name, before[i].Name);
        EXPECT_EQ(formAt(0).Elements[i].Params, before[i].Params);
    }
    EXPECT_EQ(formAt(0).Name, "Renamed");
}

TEST_F(CommonProperties, TheWindowTitleNamesTheFormOnceItIsRenamed)
{
    showForm();
    designer->NameTxt->setText(QStringLiteral("Shelf \"Nord\" K\u00fcche"));
    // Setting the text does not move the focus, so the handler that ends typing is called
    // directly. The quotes and the umlaut must reach the caption unchanged.
    designer->NameTxt_LostFocus();
    EXPECT_EQ(designer->Caption(), txGetText(15, 0) + QStringLiteral(" - Shelf \"Nord\" K\u00fcche"));
}

// Element names end up in script place keys split at "::" and in exported pages: names with
// control characters or "::" are refused when typing ends, and never stored.
TEST_F(CommonProperties, ElementNamesWithControlCharactersOrDoubleColonsAreRefused)
{
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = { { "Price 2", true }, { "", true }, { "a:b", true }, { "a::b", false }, { "tab\there", false },
        { "line\nbreak", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The name is reset in each pass because an accepted name from the pass before has
        // replaced it.
        ElementDef& el = itemElement(ElText);
        el.Name = QStringLiteral("el2");
        showElement(ElText);
        designer->NameTxt->setText(QString::fromUtf8(c.typed));
        // Storing before the focus leaves the box checks that the store refuses a bad name on its
        // own, without relying on NameTxt_LostFocus.
        edStorePropertyPanel();
        EXPECT_EQ(el.Name, c.accepted ? QString::fromUtf8(c.typed) : QStringLiteral("el2"));

        // Empties the messages gathered so far, so the count below holds only what
        // NameTxt_LostFocus reports: one for a refused name, none for an accepted one.
        takeMessages();
        designer->NameTxt_LostFocus();
        EXPECT_EQ(designer->NameTxt->Text(), c.accepted ? QString::fromUtf8(c.typed) : QStringLiteral("el2"));
        EXPECT_EQ(takeMessages().size(), c.accepted ? 0 : 1);
    }
}

// Expects nothing of the panel's looks: the pictures are saved to be looked at by a person.
TEST_F(CommonProperties, ScreenshotsOfTheElementGroups)
{
    ParSet(itemElement(ElText).Params, QStringLiteral("tip"), QStringLiteral("The part's name"));
    itemElement(ElText).BackColor = 0xFFFFFF;
    showElement(ElText);
    for (const char* group : { "spec", "comm", "scal", "pos", "tooltiptext", "onchange", "rules", "system" })
        panelScreenshot(group, QStringLiteral("common_element_") + QLatin1String(group));
    showElement(ElImage);
    panelScreenshot("tooltiptext", QStringLiteral("common_image_tooltiptext_ghosted"));
}

} // namespace
} // namespace korva::testing
