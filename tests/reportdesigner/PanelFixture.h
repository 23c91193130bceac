// The report designer window with its property panel over a small database: an "Item" record
// type with a text, an image, a multi-relational grid pointing at "Part" and a rich-text field,
// and a "Part" record type; CurArea is an area of Item records 3,000 twips high. The controls
// that other parts of the window make (the Edit menu, the element tool bar, the multi-selection
// marker, the in-place editor) are made here when the window does not make them itself.
#pragma once

#include "common/ParamString.h"
#include "platform/grid/Grid.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/testing/Driver.h"
#include "report/ReportElements.h"
#include "reportdesigner/AreaForm.h"
#include "reportdesigner/ReportDesignerState.h"
#include "store/Database.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/ReportModel.h"
#include "support/DatabaseFixture.h"
#include "support/FormBuilders.h"

#include <QDir>

#include <memory>
#include <vector>

namespace korva::testing {

inline constexpr int32_t itemForm = 1;
inline constexpr int32_t partForm = 2;
inline constexpr int32_t itemName = 1, itemPicture = 2, itemParts = 3, itemNotes = 4;
inline constexpr int32_t partName = 11, partPrice = 12;

class PanelFixture : public DatabaseFixture {
protected:
    PanelFixture()
        : DatabaseFixture(Start::FolderTree)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        gDatabase.head.FormCount = 2;
        formAt(0) = form(itemForm, "Item",
            { field(itemName, "Name", ElText), field(itemPicture, "Picture", ElImage),
                field(itemParts, "Parts", ElRelationGrid, "rel_rectype", "2"),
                field(itemNotes, "Notes", ElRichText) });
        formAt(1) = form(
            partForm, "Part", { field(partName, "Part name", ElText), field(partPrice, "Price", ElText) });
        ieRebuildFieldCache();
        gReportDesignerState.areaSelected.fill(0);

        window = std::make_unique<AreaForm>();
        AreaForm& w = *window;
        // Shown before the area is set: loading the window starts it on an empty area.
        w.show();
        w.CurArea = ReportArea {};
        w.CurArea.Id = 7;
        w.CurArea.FormId = itemForm;
        w.CurArea.Height = 3000;
        w.CurArea.NextElementId = 1;
        w.CurSlot = 1;
        w.SelIndex = -1;
    }

    void TearDown() override
    {
        window.reset();
        for (int i = 0; i < 2; ++i)
            formAt(i) = FormDef {};
        gDatabase.head.FormCount = 0;
        gReportDesignerState.areaSelected.fill(0);
        DatabaseFixture::TearDown();
    }

    // Adds an element of the kind (with the defaults of a new element and these keys) to the
    // edited area; answers its index.
    int16_t addElement(int16_t kind, std::initializer_list<std::pair<const char*, const char*>> keys = {})
    {
        ReportArea& area = window->CurArea;
        const int16_t n = area.ElementCount;
        EXPECT_TRUE(repAddElement(area, n));
        ReportElement& element = area.Elements[size_t(n)];
        element.Kind = kind;
        for (const auto& [key, value] : keys)
            ParSet(element.Props, QString::fromUtf8(key), QString::fromUtf8(value));
        area.ElementCount = int16_t(n + 1);
        return n;
    }

    // Makes the element current and loads the panel, as a click on it does.
    void select(int16_t index)
    {
        window->SelIndex = index;
        window->ShowElProps();
    }

    // Marks the elements as a multi-selection, the first of them current.
    void selectSeveral(std::initializer_list<int16_t> indexes)
    {
        gReportDesignerState.areaSelected.fill(0);
        for (int16_t i : indexes)
            gReportDesignerState.areaSelected[size_t(i)] = -1;
        window->MultiSelLab->show();
        select(*indexes.begin());
    }

    // Shows the page of the page list (0 content ... 5 margins).
    void showPage(int page)
    {
        window->ElPropList2->setCurrentRow(page + 1);
        window->ShowPropPage();
    }

    QString prop(int16_t index, const char* key) const
    {
        return ParGet(window->CurArea.Elements[size_t(index)].Props, QString::fromLatin1(key));
    }

    const ReportElement& element(int16_t index) const { return window->CurArea.Elements[size_t(index)]; }

    // Takes a picture of the panel's part of the window into the test program's screenshot folder.
    void shot(const char* name)
    {
        QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
        window->resize(720, 200);
        const QString path
            = QStringLiteral(KORVA_SCREENSHOT_DIR "/") + QLatin1String(name) + QStringLiteral(".png");
        EXPECT_FALSE(ui::testing::screenshot(window.get(), path).isEmpty());
    }

    std::unique_ptr<AreaForm> window;
};

} // namespace korva::testing
