// Record types and report areas for the tests of report elements: an "Item" record type with a
// text, an image, a multi-relational grid pointing at "Part" and a rich-text field, and a "Part"
// record type with a name, a price and an image; elements are made in an area of Item records.
#pragma once

#include "common/ParamString.h"
#include "report/ReportRunState.h"
#include "store/Database.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/ReportModel.h"
#include "support/DatabaseFixture.h"
#include "support/FormBuilders.h"

#include <QImage>

#include <initializer_list>
#include <utility>
#include <vector>

namespace korva::testing {

inline constexpr int32_t itemForm = 1;
inline constexpr int32_t partForm = 2;
inline constexpr int32_t itemName = 1, itemPicture = 2, itemParts = 3, itemNotes = 4;
inline constexpr int32_t partName = 11, partPrice = 12, partPicture = 13;

class ElementsFixture : public DatabaseFixture {
protected:
    ElementsFixture()
        : DatabaseFixture(Start::FolderTree)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        gDatabase.head.FormCount = 2;
        formAt(0) = form(itemForm, "Item",
            {field(itemName, "Name", ElText), field(itemPicture, "Picture", ElImage),
                field(itemParts, "Parts", ElRelationGrid, "rel_rectype", "2"),
                field(itemNotes, "Notes", ElRichText)});
        formAt(1) = form(partForm, "Part",
            {field(partName, "Part name", ElText), field(partPrice, "Price", ElText),
                field(partPicture, "Photo", ElImage)});
        ieRebuildFieldCache();
        repResetRunState();
        area = ReportArea{};
        area.Id = 7;
        area.FormId = itemForm;
    }

    void TearDown() override
    {
        for (int i = 0; i < 2; ++i)
            formAt(i) = FormDef{};
        gDatabase.head.FormCount = 0;
        repResetRunState();
        DatabaseFixture::TearDown();
    }

    // Adds an element of the kind with the properties to the area; answers its index.
    int32_t addElement(int16_t kind, const QString& props, int32_t width = 3000, int32_t height = 600)
    {
        ReportElement element;
        element.Id = int32_t(area.Elements.size()) + 1;
        element.Kind = kind;
        element.Width = width;
        element.Height = height;
        element.Props = props;
        area.Elements.push_back(element);
        area.ElementCount = int16_t(area.Elements.size());
        return int32_t(area.Elements.size()) - 1;
    }

    // A white page image at 96 dots per inch (15 twips a pixel).
    static QImage whitePage(int widthTwips, int heightTwips)
    {
        QImage image(widthTwips / 15, heightTwips / 15, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        image.fill(Qt::white);
        return image;
    }

    // Pixels of exactly that colour in the rows from top to bottom (twips, 15 a pixel).
    static int countColour(const QImage& image, QRgb colour, int topTwips = 0, int bottomTwips = 1 << 30)
    {
        int n = 0;
        for (int y = std::max(0, topTwips / 15); y < std::min(image.height(), bottomTwips / 15); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == colour ? 1 : 0;
        return n;
    }

    ReportArea area;
};

} // namespace korva::testing
