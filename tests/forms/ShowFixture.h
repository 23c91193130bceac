// The main window with a form "Tool" of every element kind on two parts ("General" and "More"),
// a folder for its records, and a standard user "Ann" beside the administrator. The controls are
// set up here as building the form will set them (place, captions, list items), so that showing
// a record can be tested on its own.
#pragma once

#include "mainwindow/OpenWindowFixture.h"

#include "common/ParamString.h"
#include "forms/ComboElements.h"
#include "forms/ElementControls.h"
#include "forms/FormHost.h"
#include "forms/FormWindowState.h"
#include "forms/RecordFill.h"
#include "store/Database.h"
#include "store/FieldCache.h"
#include "store/FileElements.h"
#include "store/FormDef.h"
#include "store/RecordElement.h"
#include "store/TypedValues.h"

#include <QImage>

#include <map>
#include <utility>
#include <vector>

namespace korva::testing {

// Element ids of "Tool" (also the ids of the fields they show).
enum ToolField : int32_t {
    pictureField = 1, // image, part "General"
    nameLabel = 2, // label
    nameField = 3, // text
    priceField = 4, // text, a number with a value format
    mailButton = 5, // value button holding a mail address
    colourField = 6, // combo: Red, Green, Blue
    stockFlag = 7, // flag
    notesField = 8, // multi-line text
    sizesField = 9, // list: S, M, L, XL
    goButton = 10, // button
    partsGrid = 11, // relation grid, part "More"
    actionText = 12, // action text
    frameShape = 13, // shape
    logoImage = 14, // static image
    memoField = 15, // rich text
    pageElement = 16, // HTML
    folderButton = 17, // value button holding a folder
    supplierButton = 18, // value button linking a record (its name field)
    detailField = 19, // text, part "More"
    firstCaption = 20, // labels beside the fields
};

inline constexpr int32_t toolFormId = 900;
inline constexpr int32_t generalPart = 1; // part ids
inline constexpr int32_t morePart = 2;

class ShowFixture : public OpenWindowFixture {
protected:
    void SetUp() override
    {
        OpenWindowFixture::SetUp();
        toolIndex = int16_t(gDatabase.head.FormCount);
        FormDef& tool = formAt(toolIndex);
        tool = FormDef {};
        tool.Id = toolFormId;
        tool.Name = QStringLiteral("Tool");
        tool.Width = 9600;
        tool.Height = 6600;
        tool.Sheets = { FormSheet { generalPart, QStringLiteral("General"), {} },
            FormSheet { morePart, QStringLiteral("More"), {} } };
        tool.SheetCount = 2;
        const auto at = [](int col, int row) {
            return std::pair<int32_t, int32_t> { col == 0 ? 1500 : 6000, 300 + row * 420 };
        };
        tool.Elements = {
            element(pictureField, ElImage, "Picture", generalPart, { 4800, 300, 1440, 960 }, {}),
            element(nameLabel, ElLabel, "Name", 0, { 150, at(0, 0).second, 1300, 300 }, {}),
            element(nameField, ElText, "Name", 0, { at(0, 0), 3000, 300 }, {}),
            element(priceField, ElText, "Price", 0, { at(0, 1), 3000, 300 },
                { { "ttype", "5" }, { "tformat", "math ###,###0.00" } }),
            element(mailButton, ElValueButton, "Mail", 0, { at(0, 2), 3000, 300 },
                { { "doing", "0" }, { "noval_text", "(no address)" } }),
            element(colourField, ElCombo, "Colour", 0, { at(0, 3), 3000, 300 },
                { { "liststr", "Red\r\nGreen\r\nBlue" } }),
            element(stockFlag, ElFlag, "In stock", 0, { at(0, 4), 3000, 300 }, {}),
            element(notesField, ElMultiLine, "Notes", 0, { at(0, 5), 3000, 800 }, {}),
            element(sizesField, ElList, "Sizes", 0, { at(0, 7), 3000, 900 },
                { { "liststr", "S\r\nM\r\nL\r\nXL" } }),
            element(goButton, ElButton, "Order", 0, { at(0, 10), 1400, 360 }, {}),
            element(partsGrid, ElRelationGrid, "Parts", morePart, { at(1, 3), 3000, 1200 }, {}),
            element(actionText, ElActionText, "Action", 0, { 3000, at(0, 10).second, 1500, 360 }, {}),
            element(frameShape, ElShape, "Frame", 0, { 4700, 200, 1640, 1160 }, {}),
            element(logoImage, ElStaticImage, "Logo", 0, { 8400, 300, 900, 900 }, {}),
            element(memoField, ElRichText, "Memo", 0, { at(1, 3), 3000, 1200 }, {}),
            element(pageElement, ElHtml, "Page", 0, { at(1, 6), 3000, 900 }, { { "html_type", "0" } }),
            element(folderButton, ElValueButton, "Folder", 0, { at(1, 9), 3000, 300 }, { { "doing", "6" } }),
            element(supplierButton, ElValueButton, "Supplier", 0, { at(1, 10), 3000, 300 },
                { { "doing", "3" }, { "rel_recfield", "3" } }),
            element(detailField, ElText, "Detail", morePart, { at(1, 11), 3000, 300 }, {}),
        };
        // Captions beside the fields (labels hold no value).
        const struct {
            const char* text;
            std::pair<int32_t, int32_t> place;
        } captions[] = { { "Price", at(0, 1) }, { "Mail", at(0, 2) }, { "Colour", at(0, 3) },
            { "Notes", at(0, 5) }, { "Sizes", at(0, 7) }, { "Memo", at(1, 3) }, { "Page", at(1, 6) },
            { "Folder", at(1, 9) }, { "Supplier", at(1, 10) }, { "Detail", at(1, 11) } };
        int32_t id = firstCaption;
        for (const auto& c : captions)
            tool.Elements.push_back(
                element(id++, ElLabel, c.text, c.place.second == at(1, 11).second ? morePart : 0,
                    { c.place.first - 1350, c.place.second, 1300, 300 }, {}));
        tool.ElementCount = int16_t(tool.Elements.size());
        tool.NextElementId = id;
        ++gDatabase.head.FormCount;
        ieRebuildFieldCache();

        folder = addFolder(mainFolderId, QStringLiteral("Tools"));
        gDatabase.groups.push_back(GroupDef { staffGroupId, QStringLiteral("Staff"), 2, {}, {} });
        gDatabase.groupCount = int32_t(gDatabase.groups.size());
        annIndex = int32_t(gDatabase.users.size());
        addUser(annId, QStringLiteral("Ann"), staffGroupId);
        bobIndex = int32_t(gDatabase.users.size());
        addUser(annId + 1, QStringLiteral("Bob"), staffGroupId);

        FormWindowState& state = formWindowState(form);
        state.FormFormI = toolIndex;
        state.FormFormPart = 0;
        setUpControls();
    }

    struct Box {
        std::pair<int32_t, int32_t> at;
        int32_t width, height;
        Box(std::pair<int32_t, int32_t> place, int32_t w, int32_t h)
            : at(place)
            , width(w)
            , height(h)
        {
        }
        Box(int32_t left, int32_t top, int32_t w, int32_t h)
            : at(left, top)
            , width(w)
            , height(h)
        {
        }
    };

    static ElementDef element(int32_t id, int16_t kind, const char* name, int32_t part, Box box,
        std::initializer_list<std::pair<const char*, const char*>> elementParams)
    {
        ElementDef e;
        e.Id = id;
        e.Kind = kind;
        e.Name = QString::fromUtf8(name);
        e.SheetId = part;
        e.Left = box.at.first;
        e.Top = box.at.second;
        e.Width = box.width;
        e.Height = box.height;
        e.Params = params(elementParams);
        return e;
    }

    ElementDef& elementOf(int32_t id) { return formAt(toolIndex).Elements[size_t(id - 1)]; }
    void setParam(int32_t id, const char* key, const QString& value)
    {
        ParSet(elementOf(id).Params, QString::fromUtf8(key), value);
        ieRebuildFieldCache();
    }

    // The element's control, as building the form sets it up: placed, captioned, with its items.
    void setUpControls()
    {
        FormHost& host = *form->Host;
        for (int16_t i = 0; i < formAt(toolIndex).ElementCount; ++i) {
            const ElementDef& e = formAt(toolIndex).Elements[size_t(i)];
            QWidget* control = frGetElementObj(form, i);
            ASSERT_NE(control, nullptr) << e.Name.toStdString();
            if (auto* c = ui::controlOf(control))
                c->Move(e.Left, e.Top, e.Width, e.Height);
            const QStringList items = ParGet(e.Params, QStringLiteral("liststr"))
                                          .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            if (e.Kind == ElLabel)
                host.SomeLabel(e.KindOrdinal)->setCaption(e.Name + u':');
            if (e.Kind == ElCombo)
                frFillCombo(form, toolIndex, i, gDatabase.curRecord);
            if (e.Kind == ElList)
                for (const QString& item : items)
                    host.SomeP(e.KindOrdinal)->AddItem(item);
            if (e.Kind == ElFlag)
                host.SomeFlag(e.KindOrdinal)->setCaption(e.Name);
            if (e.Kind == ElButton)
                host.SomeRB(e.KindOrdinal)->setCaption(e.Name);
            if (e.Kind == ElStaticImage) {
                QImage logo(60, 60, QImage::Format_RGB32);
                logo.fill(QColor(30, 90, 170));
                host.SomeStIm(e.KindOrdinal)->setPicture(logo);
            }
            if (e.Kind == ElValueButton)
                host.SomeButt(e.KindOrdinal)->setAutoRedraw(true);
            if (e.Kind == ElActionText)
                host.SomeAT(e.KindOrdinal)->setText(QStringLiteral("Order now"));
        }
    }

    QWidget* control(int32_t id) { return frGetElementObj(form, int16_t(id - 1)); }
    template <class T> T& as(int32_t id) { return *dynamic_cast<T*>(control(id)); }

    int32_t addTool(const std::map<int32_t, QString>& values)
    {
        return storeRecord(folder, toolFormId, values);
    }

    // Loads the record and shows it on the main window.
    void show(int32_t recordId)
    {
        ASSERT_TRUE(neLoadQeRec(recordId, record, false, true));
        formWindowState(form).FormRecordID = recordId;
        frFillWindow(form, record);
    }

    // A stored picture file of that size and colour; answers its file value.
    QString storePicture(const QString& name, QSize size, QColor colour)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        const QString file = tempPath(name);
        EXPECT_TRUE(picture.save(file));
        int32_t id = 0;
        EXPECT_TRUE(neFileElementOp(1, file, id, false));
        return neMakeFileValue(file, id);
    }

    static constexpr int32_t staffGroupId = 50; // a group id no group of a new database has
    static constexpr int32_t annId = 700; // user ids no user of a new database has
    int16_t toolIndex = -1;
    int32_t folder = 0;
    int32_t annIndex = -1; // in gUsers
    int32_t bobIndex = -1;
    RecordData record;
};

} // namespace korva::testing
