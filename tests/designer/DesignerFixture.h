// The form designer over a small database: an "Item" record type with one element of every kind
// (two sheets; the combo and the list on the second) and a "Part" record type. The designer
// window is made, readied as opening it does, and shown without blocking, on the Item form.
#pragma once

#include "designer/model/DesignerState.h"
#include "designer/model/PanelLoad.h"
#include "designer/model/PropertyPanel.h"
#include "designer/window/DesignerForm.h"
#include "dialogs/DesignerEntry.h"
#include "dialogs/DialogsState.h"
#include "forms/MainRecordShow.h"
#include "platform/grid/Grid.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "support/DatabaseFixture.h"
#include "support/FormBuilders.h"
#include "tableview/ListGrids.h"

#include <QDir>
#include <QImage>

namespace korva::testing {

inline constexpr int32_t itemForm = 1;
inline constexpr int32_t partForm = 2;
// Element ids of the Item form: one of each kind, the id being the kind + 1.
inline constexpr int32_t itemElementId(int16_t kind) { return kind + 1; }
inline constexpr int32_t partName = 101, partPrice = 102;

class DesignerFixture : public DatabaseFixture {
protected:
    DesignerFixture()
        : DatabaseFixture(Start::FolderTree)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        loginAdministrator({}, {});
        gDatabase.head.FormCount = 2;
        std::vector<ElementDef> items;
        for (int16_t kind = 0; kind <= ElHtml; ++kind) {
            ElementDef el = field(itemElementId(kind), "", ElementKind(kind));
            el.Name = QStringLiteral("el%1").arg(kind);
            el.Left = 200 + (kind % 5) * 1600;
            el.Top = 300 + (kind / 5) * 1200;
            el.Width = 1400;
            el.Height = kind == ElRelationGrid || kind == ElHtml || kind == ElImage ? 1000 : 300;
            el.SheetId = kind == ElCombo || kind == ElList ? 2 : 0;
            el.BackColor = 0xFFFFFF;
            items.push_back(el);
        }
        ParSet(items[ElValueButton].Params, QStringLiteral("doing"), QStringLiteral("1"));
        ParSet(items[ElRelationGrid].Params, QStringLiteral("rel_rectype"), QString::number(partForm));
        formAt(0) = form(itemForm, "Item", items);
        FormDef& item = formAt(0);
        item.BackColor = 0xF0F0F0;
        item.Width = 9000;
        item.Height = 5000;
        item.NextElementId = 100;
        item.Sheets = { FormSheet { 1, QStringLiteral("Sheet A"), {} }, FormSheet { 2, QStringLiteral("Sheet B"), {} } };
        item.SheetCount = 2;
        item.NextSheetId = 3;
        formAt(1) = form(partForm, "Part", { field(partName, "Part name", ElText), field(partPrice, "Price", ElText) });
        formAt(1).BackColor = 0xF0F0F0;
        formAt(1).Width = 6000;
        formAt(1).Height = 4500;
        formAt(1).NextElementId = 200;
        ieRebuildFieldCache();

        gDialogsState.designerOpen = true;
        gCurFormIndex = 0;
        designer = &designerForm();
        dmPrepareDesigner(*designer);
        designer->show();
    }

    void TearDown() override
    {
        if (designer)
            designer->hide();
        gDialogsState.designerOpen = false;
        for (int i = 0; i < 2; ++i)
            formAt(i) = FormDef {};
        gDatabase.head.FormCount = 0;
        DatabaseFixture::TearDown();
    }

    // Saves a picture of the window under the screenshot folder, to be looked at.
    void screenshot(const QString& name) const
    {
        QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
        designer->grab().toImage().save(QStringLiteral(KORVA_SCREENSHOT_DIR "/") + name + QStringLiteral(".png"));
    }

    DesignerForm* designer {};

    // ---- common: showing one object in the property panel ----

    // The element index of the Item form's element of that kind.
    static int16_t itemElementIndex(int16_t kind) { return frElementIndex(itemElementId(kind), formAt(0)); }
    static ElementDef& itemElement(int16_t kind) { return formAt(0).Elements[size_t(itemElementIndex(kind))]; }

    // Makes the element the panel's object and loads the panel, as a selection does.
    void showElement(int16_t kind)
    {
        gDesignerState.propFormIndex = 0;
        gDesignerState.propElementType = kind;
        gDesignerState.propElementIndex = itemElementIndex(kind);
        gDesignerState.propObjectId = itemElementId(kind);
        edLoadPropertyPanel();
    }

    void showForm(int16_t formIndex = 0)
    {
        gDesignerState.propFormIndex = formIndex;
        gDesignerState.propElementType = -1;
        gDesignerState.propObjectId = -formAt(formIndex).Id;
        edLoadPropertyPanel();
    }

    // Shows the property group as a click on its row does and saves a picture of the panel.
    void panelScreenshot(const char* group, const QString& name)
    {
        designer->ElPropList->setSelectedItem(designer->ElPropList->Item(QLatin1String(group)));
        edShowPropertyGroup();
        QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
        designer->ElPropPic->grab().save(QStringLiteral(KORVA_SCREENSHOT_DIR "/") + name + QStringLiteral(".png"));
    }
};

// ---- elements: helpers of the element, clipboard and form tests ----

// Message boxes show, to be answered by the test, instead of being answered "No" unseen.
inline void showMessages() { ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0")); }

// The index of the element with the id in the form at the index; -1 when absent.
inline int16_t indexOfElement(int16_t formIndex, int32_t elementId)
{
    const FormDef& form = formAt(formIndex);
    for (int16_t i = 0; i < form.ElementCount; ++i)
        if (form.Elements[size_t(i)].Id == elementId)
            return i;
    return -1;
}

// Adds an element at the end of the form at the index.
inline void appendElement(int16_t formIndex, const ElementDef& element)
{
    FormDef& form = formAt(formIndex);
    form.Elements.resize(size_t(form.ElementCount));
    form.Elements.push_back(element);
    ++form.ElementCount;
}

// ---- sheets: choosing a group of the property panel ----

// Chooses the group as the user does, in the panel's grid of groups.
inline void choosePanelGroup(DesignerForm& designer, const char* key)
{
    const int row = tsFindIconListRow(*designer.ElPropList2, QLatin1String(key));
    ASSERT_GT(row, 0) << key;
    designer.ElPropList2->setCurrentRow(row);
}

} // namespace korva::testing
