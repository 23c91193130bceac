// A database with two record types laid out for reports, and a reset report model.
#pragma once

#include "support/DatabaseFixture.h"

#include "base/OptionsFile.h"
#include "base/Program.h"
#include "formula/MathCatalogue.h"
#include "store/Database.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/ReportModel.h"

#include <gtest/gtest.h>

namespace korva::testing {

// These are ids and not places in the form list: form 7 is at index 0 and form 9 at index 1.
// Functions that take an index need the latter.
inline constexpr int32_t stockFormId = 7;
inline constexpr int32_t ordersFormId = 9;
inline constexpr int32_t stockNameField = 1;
inline constexpr int32_t stockAmountField = 2;
inline constexpr int32_t stockCaptionField = 3;
inline constexpr int32_t stockFarField = 4;
inline constexpr int32_t stockBackField = 5;
// Field ids need to differ within one form only, and this one equals the stock form's Name field.
// A lookup therefore needs the form as well.
inline constexpr int32_t ordersGridField = 1;

// Fields made here share size, font, colours, border and alignment, so a test can tell what was
// copied from a form from an element's own defaults. What varies is the id, the kind, the name,
// the place and the sheet.
inline ElementDef reportTestField(int32_t id, int16_t kind, const QString& name, int32_t left, int32_t top,
    int32_t sheetId = 1)
{
    ElementDef field;
    field.Id = id;
    field.Kind = kind;
    field.Name = name;
    field.Left = left;
    field.Top = top;
    field.Width = 1500;
    field.Height = 300;
    field.SheetId = sheetId;
    field.Font = FontSpec{QStringLiteral("Liberation Sans"), 10, true, false};
    field.ForeColor = 255;
    field.BackColor = 65280;
    field.Border = 2;
    field.TextAlign = 1;
    return field;
}

class ReportModelFixture : public DatabaseFixture {
protected:
    ReportModelFixture()
        : DatabaseFixture(Start::FolderTree)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        ASSERT_TRUE(mathLoadFunctionTable());
        // New report elements take their font from this setting, and the table layout uses the
        // same family in size 8.
        gProgram.areaFont = suFontToText(FontSpec{QStringLiteral("Liberation Serif"), 11, false, false});
        gDatabase.head.FormCount = 2;
        FormDef& stock = formAt(0);
        // The slot belongs to the shared database, so it is blanked first. Otherwise members not
        // set here could keep values from an earlier test.
        stock = FormDef{};
        stock.Id = stockFormId;
        stock.Name = QStringLiteral("Stock");
        stock.Width = 6000;
        stock.Height = 2000;
        stock.Sheets = {FormSheet{1, QStringLiteral("Main"), {}}, FormSheet{2, QStringLiteral("More"), {}}};
        stock.SheetCount = 2;
        ElementDef amount = reportTestField(stockAmountField, ElText, QStringLiteral("Amount"), 100, 500);
        amount.Params = params({{"ttype", "5"}, {"tformat", "0.00"}});
        // Tests address these fields by index, so their order matters. Far starts at 6500, beyond
        // the form's width of 6000, and Back lies on the second sheet.
        stock.Elements = {reportTestField(stockNameField, ElText, QStringLiteral("Name"), 100, 100), amount,
            reportTestField(stockCaptionField, ElLabel, QStringLiteral("Caption"), 2000, 100),
            reportTestField(stockFarField, ElText, QStringLiteral("Far"), 6500, 100),
            reportTestField(stockBackField, ElText, QStringLiteral("Back"), 100, 200, 2)};
        stock.ElementCount = int16_t(stock.Elements.size());
        FormDef& orders = formAt(1);
        orders = FormDef{};
        orders.Id = ordersFormId;
        orders.Name = QStringLiteral("Orders");
        ElementDef grid = reportTestField(ordersGridField, ElRelationGrid, QStringLiteral("Lines"), 0, 0);
        // Keys of the table style are mixed with "other", which does not belong to it and must not
        // reach a report element.
        grid.Params = params({{"ts_id", "40"}, {"ts_col_n", "2"}, {"ts_col_id0", "11"}, {"ts_col_id1", "12"},
            {"ts_grid3d", "1"}, {"cr_1_n", "0"}, {"other", "x"}});
        orders.Elements = {grid};
        orders.ElementCount = 1;
        // The cache is rebuilt from the forms, so this waits until both have their fields.
        ieRebuildFieldCache();
        repResetReportModel();
    }
    void TearDown() override
    {
        repResetReportModel();
        gDatabase.head.FormCount = 0;
        DatabaseFixture::TearDown();
    }

    // A slot holds an area's id, which is turned into an index before the area is read. The slot
    // must name an existing area, because the -1 of a failed lookup is no valid index once cast to
    // an unsigned number.
    static ReportArea& areaOf(int32_t styleIndex, int slot)
    {
        return gDatabase.reportAreas[size_t(
            repAreaIndex(gDatabase.reportStyles[size_t(styleIndex)].AreaIds[size_t(slot)]))];
    }
};

} // namespace korva::testing
