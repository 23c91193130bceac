// The designer fixture for the selection, the panel's structure and the forms tree, with the
// Edit and Forms menu items and the element tool bar that these drive. Where the window has not
// made them yet, plain ones stand in, made the way the window makes its own.
#pragma once

#include "DesignerFixture.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "designer/model/DesignerSelection.h"
#include "forms/ElementControls.h"
#include "forms/FormWindowState.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Toolbar.h"
#include "store/FormLookups.h"

namespace korva::testing {

class SelectionFixture : public DesignerFixture {
protected:
    void SetUp() override
    {
        // The window takes its captions when it is made: the texts come first, as in the program.
        ASSERT_TRUE(txLoadTextFile(gProgram.appPath + QStringLiteral("Texts/main_eng.txt"), false));
        addMissingCommands(designerForm());
        // The multi-selection frame lies on the canvas and its list selects several members, as
        // the multi-selection section makes them.
        DesignerForm& d = designerForm();
        if (d.msSelPic->parentWidget() != d.MainPic)
            d.msSelPic->setParent(d.MainPic);
        d.msList->setMultiSelect(1);
        DesignerFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
    }

    // Selects the element with that id of the Item form as a click on its control does.
    void selectElement(int32_t id)
    {
        const int16_t index = frElementIndex(id, formAt(0));
        ASSERT_GE(index, 0);
        const int16_t kind = formAt(0).Elements[size_t(index)].Kind;
        glSelectDesignerObject(kind, frCtlIndexOfElement(0, kind, index));
    }

    int32_t shownSheet() const { return formWindowState(designer).FormFormPart; }

    ui::Toolbar& elementBar() const { return *(*designer->EditorBar)(4); }

private:
    template <class Parent>
    static std::unique_ptr<ui::ControlArray<ui::Menu>> menuItems(Parent* parent, const char* name, int16_t count)
    {
        auto items = std::make_unique<ui::ControlArray<ui::Menu>>(parent, QLatin1String(name));
        (*items)(0)->setCaption(QStringLiteral("%1 0").arg(QLatin1String(name)));
        for (int16_t i = 1; i < count; ++i)
            items->Load(i)->setCaption(QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(i));
        return items;
    }

    static ui::Menu* menuTitle(DesignerForm& d, const char* name)
    {
        auto* title = new ui::Menu(&d);
        title->setObjectName(QLatin1String(name));
        title->setCaption(QLatin1String(name));
        return title;
    }

    static void addMissingCommands(DesignerForm& d)
    {
        if (!d.EditorBar) {
            d.EditorBar = std::make_unique<ui::ControlArray<ui::Toolbar>>(&d, QStringLiteral("EditorBar"));
            for (int16_t i = 1; i <= 4; ++i)
                d.EditorBar->Load(i);
            for (const char* key : { "cut", "copy", "paste", "del" })
                (*d.EditorBar)(4)->AddButton(QLatin1String(key), QLatin1String(key));
        }
        if (!d.mnuForm2)
            d.mnuForm2 = menuItems(d.mnuForms, "mnuForm2", 3);
        if (d.mnuFrEdit)
            return;
        d.mnuFrEdit = menuTitle(d, "mnuFrEdit");
        d.mnuFrEdit2 = menuItems(d.mnuFrEdit, "mnuFrEdit2", 4);
        d.mnuEpFont = new ui::Menu(d.mnuFrEdit);
        d.mnuEpMisc = menuItems(d.mnuFrEdit, "mnuEpMisc", 2);
        d.mnuEpTextA = new ui::Menu(d.mnuFrEdit);
        d.mnuEpTextA2 = menuItems(d.mnuEpTextA, "mnuEpTextA2", 3);
        d.mnuEpBorder = new ui::Menu(d.mnuFrEdit);
        d.mnuEpBorder2 = menuItems(d.mnuEpBorder, "mnuEpBorder2", 3);
        d.mnuAddLabel = menuItems(d.mnuFrEdit, "mnuAddLabel", 2);
        d.mnuEpSheetP = new ui::Menu(d.mnuFrEdit);
        d.mnuEpSheet = menuItems(d.mnuEpSheetP, "mnuEpSheet", 3);
        d.mnuMR = new ui::Menu(d.mnuFrEdit);
    }
};

} // namespace korva::testing
