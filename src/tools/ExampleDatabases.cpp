/*
 * Fills new databases with sample content: a household, a small shop, and a large one of chosen
 * size. The public writers hand a fill function to writeDatabase, which creates the database, runs
 * the fill, closes it and puts the file in place. A fill defines the record types first, because
 * the form ids it gets back are needed by addRecords and by the views; then come folders, their
 * records, and last the styles, queries, chart, calendar and report. Values are tied to fields by
 * position alone, so a type's field list and the rows written for it must keep the same order.
 * Failure travels as an empty id list, a folder id of 0, or false.
 */
#include "tools/ExampleDatabases.h"

#include "base/CurrentUser.h"
#include "common/CompiledRules.h"
#include "common/ParamString.h"
#include "formula/MathCatalogue.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/DatabaseCreate.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordEdits.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/HeadStream.h"
#include "store/NewObjects.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "store/RuleSets.h"
#include "store/WriteFailure.h"
#include "tools/DatabaseWriter.h"
#include "tools/ExampleViews.h"
#include "tools/ReportTemplates.h"
#include "wizard/ReportStyleBuild.h"

#include <QDate>

#include <algorithm>
#include <array>

namespace korva::tools {

namespace {

// The fills rename this folder and add to it without creating it, so it has to be there once
// neCreateDatabase is done.
constexpr int32_t firstFolderId = 4;
// Must not exceed maxSubFolders: addFolder returns 0 for a full parent, addRecords refuses that
// id, and the large database would fail.
constexpr int32_t foldersPerGroup = 100;

// Form layout, in twips: a caption column and a box column, one row per field.
constexpr int32_t captionLeft = 240;
// Captions end at 240 + 1560 = 1800, which leaves 120 before the boxes start.
constexpr int32_t captionWidth = 1560;
constexpr int32_t boxLeft = 1920;
// Boxes end at 1920 + 3720 = 5640, inside the form width of 6000. Widening them means widening
// formWidth as well.
constexpr int32_t boxWidth = 3720;
constexpr int32_t rowTop = 300;
// Distance between the tops of two plain rows; less the box height of 315 it leaves a gap of 105,
// which addField also keeps below taller boxes.
constexpr int32_t rowStep = 420;
constexpr int32_t boxHeight = 315;
// Three times the plain box height.
constexpr int32_t notesHeight = 945;
constexpr int32_t formWidth = 6000;
constexpr int32_t tableColumns = 3;  // the first fields of a type are its table's columns

// Passed to writeDatabase, which puts it in front of the messages it prints.
const char* const toolName = "korva_makeexamples";

// Text, Number and Date share ElText here; addField tells the last two apart through the box's
// "ttype" parameter.
int16_t elementKind(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Notes:
        return ElMultiLine;
    case FieldKind::Flag:
        return ElFlag;
    case FieldKind::Choice:
        return ElCombo;
    default:
        return ElText;
    }
}

// Adds one field as a caption and a box, or as a box alone for a flag. Both top and dataFields are
// carried from call to call: top is where this row starts and is moved to the next one, dataFields
// counts the boxes so far and leaves captions out.
void addField(int32_t formIndex, const FieldSpec& field, int32_t& top, int16_t& dataFields)
{
    FormDef& form = formAt(formIndex);
    // A flag has its name on its own element only, with no label beside it.
    if (field.kind != FieldKind::Flag) {
        const int16_t captionIndex = form.ElementCount++;
        neInitElement(formIndex, captionIndex, ElLabel);
        // Elements was cleared by defineRecordType and is not resized here, so the index is valid
        // only after neInitElement. The reference is taken afresh for the box below, since a
        // further element may move the earlier ones.
        ElementDef& caption = form.Elements[size_t(captionIndex)];
        caption.Name = QString::fromUtf8(field.name);
        caption.Left = captionLeft;
        // The caption sits 30 lower than the top of its box.
        caption.Top = top + 30;
        caption.Width = captionWidth;
    }

    const int16_t boxIndex = form.ElementCount++;
    neInitElement(formIndex, boxIndex, elementKind(field.kind));
    ElementDef& box = form.Elements[size_t(boxIndex)];
    box.Name = QString::fromUtf8(field.name);
    box.Left = boxLeft;
    box.Top = top;
    box.Width = boxWidth;
    box.Height = field.kind == FieldKind::Notes ? notesHeight : boxHeight;
    // dataFields is still the count before this box, so the values 0, 1 and 2 give -1 and the
    // fourth field onwards gives 0.
    box.InTable = dataFields < tableColumns ? -1 : 0;
    if (field.kind == FieldKind::Number)
        ParSet(box.Params, QStringLiteral("ttype"), QStringLiteral("5"));
    if (field.kind == FieldKind::Date)
        ParSet(box.Params, QStringLiteral("ttype"), QStringLiteral("3"));
    // The choices are written as one string split by bars: "Low|High" is stored as two lines
    // separated by CR LF.
    if (field.kind == FieldKind::Choice && field.choices)
        ParSet(box.Params, QStringLiteral("liststr"),
            QString::fromUtf8(field.choices).replace(QLatin1Char('|'), QStringLiteral("\r\n")));
    // The first box, not its caption, becomes the form's main field. The old count is compared,
    // then raised for the next call.
    if (dataFields++ == 0)
        form.MainFieldId = box.Id;
    // A plain box moves top by 315 + 420 - 315 = 420, a notes box by 945 + 105 = 1050.
    top += box.Height + rowStep - boxHeight;
}

// Builds the form at this index in memory and returns its id; saving is left to defineRecordTypes.
// A form already at the index is emptied and reused, otherwise one is added. With one form present
// and four types, index 0 is rewritten and 1 to 3 are new. Indexes must be passed in rising order
// without gaps, because FormCount is simply set to the index plus one.
int32_t defineRecordType(int32_t formIndex, const RecordTypeSpec& type)
{
    if (formIndex >= gDatabase.head.FormCount) {
        gDatabase.head.FormCount = formIndex + 1;
        neInitNewForm(formIndex);
    }
    // Taken after neInitNewForm, so that a new form is set up before its members are filled.
    FormDef& form = formAt(formIndex);
    form.Name = QString::fromUtf8(type.name);
    form.Params.clear();
    form.Elements.clear();
    form.ElementCount = 0;
    // Goes with the emptied element list: numbering restarts along with it.
    form.NextElementId = 1;
    int32_t top = rowTop;
    int16_t dataFields = 0;
    for (const FieldSpec& field : type.fields)
        addField(formIndex, field, top, dataFields);
    form.Width = formWidth;
    // For the Item type, five plain rows and the notes take top from 300 to 300 + 5 * 420 + 1050 =
    // 3450, so the height is 3750.
    form.Height = top + rowTop;
    return form.Id;
}

// The field ids of the form's boxes, in field order.
std::vector<int32_t> dataFieldIds(int32_t formId)
{
    // Entry n belongs to field n of the type's list, because addField appends the boxes in that
    // order and labels are skipped. Callers index the result with fixed numbers, so reordering a
    // type's fields changes what they pick. An unknown form id gives an empty list.
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < gDatabase.head.FormCount; ++i) {
        const FormDef& form = formAt(i);
        if (form.Id != formId)
            continue;
        for (int16_t e = 0; e < form.ElementCount; ++e) {
            if (form.Elements[size_t(e)].Kind != ElLabel)
                ids.push_back(form.Elements[size_t(e)].Id);
        }
    }
    return ids;
}

void renameFolder(int32_t folderId, const QString& name)
{
    FolderInfo folder;
    // Loaded first so that the folder's other members are written back as they were.
    neLoadRoot(folderId, folder, true);
    folder.Name = name;
    neStoredOrTold(neSaveRoot(folderId, folder, true)); // a message fails the database being written
}

// One item record: its values by position of the field list.
struct Item {
    const char* name;
    const char* category;
    int quantity;
    double value;
};

// The order has to be that of itemType's fields. The value is written with a point and two
// decimals in any locale, 64.5 as "64.50"; an empty note is skipped by addRecords.
QStringList itemRow(const Item& item, const QString& location, const QString& note)
{
    return {QString::fromUtf8(item.name), QString::fromUtf8(item.category), location, QString::number(item.quantity),
        QString::number(item.value, 'f', 2), note};
}

// itemRow, addInventoryReport and addItemViews rely on these positions: 0 Name, 1 Category, 2
// Location, 3 Quantity, 4 Value, 5 Notes.
const RecordTypeSpec itemType{"Item",
    {{"Name", FieldKind::Text}, {"Category", FieldKind::Text}, {"Location", FieldKind::Text},
        {"Quantity", FieldKind::Number}, {"Value", FieldKind::Number}, {"Notes", FieldKind::Notes}}};
const RecordTypeSpec bookType{"Book",
    {{"Title", FieldKind::Text}, {"Author", FieldKind::Text}, {"Year", FieldKind::Number}, {"Shelf", FieldKind::Text},
        {"Notes", FieldKind::Notes}}};
// Used by both the household and the shop, whose supplier rows give five values in this order.
const RecordTypeSpec supplierType{"Supplier",
    {{"Name", FieldKind::Text}, {"Contact", FieldKind::Text}, {"Phone", FieldKind::Text}, {"E-mail", FieldKind::Text},
        {"Address", FieldKind::Notes}}};
const RecordTypeSpec productType{"Product",
    {{"Name", FieldKind::Text}, {"Article number", FieldKind::Text}, {"Category", FieldKind::Text},
        {"In stock", FieldKind::Number}, {"Price", FieldKind::Number}, {"Supplier", FieldKind::Text},
        {"Notes", FieldKind::Notes}}};
const RecordTypeSpec orderType{"Order",
    {{"Order number", FieldKind::Text}, {"Customer", FieldKind::Text}, {"Product", FieldKind::Text},
        {"Quantity", FieldKind::Number}, {"Status", FieldKind::Text}, {"Notes", FieldKind::Notes}}};

// addChores gives only the first three values, so Notes stays unset, and it passes field 1 as the
// calendar's date and field 0 as its text.
const RecordTypeSpec choreType{"Chore",
    {{"Chore", FieldKind::Text}, {"Due", FieldKind::Date}, {"Room", FieldKind::Text}, {"Notes", FieldKind::Notes}}};

// The name serves twice: as the folder's name and as the Location value of its items, by which the
// report groups and the chart is split.
struct Room {
    const char* name;
    std::vector<Item> items;
};

// No room may have an empty item list, since writeLargeDatabase takes a remainder by its size.
const std::array<Room, 4> rooms{{
    {"Kitchen",
        {{"Coffee machine", "Appliances", 1, 189}, {"Chef's knife", "Cutlery", 2, 64.5}, {"Cast-iron pan", "Cookware", 1, 49},
            {"Dinner plates", "Tableware", 12, 6.9}, {"Wine glasses", "Tableware", 8, 7.5}, {"Blender", "Appliances", 1, 79},
            {"Toaster", "Appliances", 1, 35}, {"Stock pot", "Cookware", 1, 42}, {"Cutting board", "Cutlery", 3, 14},
            {"Kettle", "Appliances", 1, 29}}},
    {"Living room",
        {{"Television", "Electronics", 1, 649}, {"Sofa", "Furniture", 1, 890}, {"Floor lamp", "Lighting", 2, 59},
            {"Bookcase", "Furniture", 1, 175}, {"Rug", "Textiles", 1, 240}, {"Speakers", "Electronics", 2, 120},
            {"Armchair", "Furniture", 1, 310}, {"Curtains", "Textiles", 4, 35}, {"Coffee table", "Furniture", 1, 145},
            {"Game console", "Electronics", 1, 399}}},
    {"Garage",
        {{"Cordless drill", "Tools", 1, 119}, {"Ladder", "Tools", 1, 89}, {"Bicycle", "Sports", 2, 540},
            {"Lawn mower", "Garden", 1, 329}, {"Toolbox", "Tools", 1, 65}, {"Garden hose", "Garden", 1, 32},
            {"Snow shovel", "Garden", 1, 24}, {"Car jack", "Tools", 1, 45}, {"Camping tent", "Sports", 1, 210},
            {"Work bench", "Furniture", 1, 180}}},
    {"Office",
        {{"Laptop", "Electronics", 1, 1150}, {"Monitor", "Electronics", 2, 229}, {"Desk", "Furniture", 1, 260},
            {"Office chair", "Furniture", 1, 199}, {"Printer", "Electronics", 1, 149}, {"Desk lamp", "Lighting", 1, 39},
            {"External disk", "Electronics", 2, 89}, {"Filing cabinet", "Furniture", 1, 130}, {"Keyboard", "Electronics", 1, 59},
            {"Headphones", "Electronics", 1, 99}}},
}};

struct Book {
    const char* title;
    const char* author;
    int year;
    const char* shelf;
};

const std::vector<Book> fiction{{"The Quiet Harbour", "M. Lindqvist", 2011, "A1"}, {"Winter Orchard", "J. Okafor", 2016, "A1"},
    {"A House of Clocks", "R. Castellano", 1998, "A2"}, {"Salt and Iron", "T. Brennan", 2020, "A2"},
    {"The Long Meadow", "E. Varga", 2005, "A3"}, {"North of the River", "K. Sato", 2013, "A3"},
    {"Paper Lanterns", "L. Moreau", 2018, "A4"}, {"The Glass Tower", "H. Novak", 2009, "A4"}};
const std::vector<Book> reference{{"Home Repair Basics", "P. Andersen", 2015, "B1"},
    {"The Gardener's Year", "C. Rossi", 2012, "B1"}, {"Cooking with Seasons", "A. Fischer", 2019, "B2"},
    {"A Field Guide to Birds", "D. Hughes", 2007, "B2"}, {"Woodworking for Beginners", "S. Kowalski", 2021, "B3"},
    {"World Atlas", "Cartography Press", 2017, "B3"}};

// The closing empty string stands for Notes, which addRecords then leaves unset.
QStringList bookRow(const Book& book)
{
    return {QString::fromUtf8(book.title), QString::fromUtf8(book.author), QString::number(book.year),
        QString::fromUtf8(book.shelf), QString()};
}

// The example's report: every item of a room listed by room, with the value of each room and of
// everything, laid out by the new-report-style wizard's own layout from the plain table template.
bool addInventoryReport(int32_t itemForm)
{
    if (!mathLoadFunctionTable()) // the totals are formulas
        return false;
    // Location, at position 2, is left out of the columns below because it is the group field;
    // Value is both a column and the field that is subtotalled.
    const std::vector<int32_t> fields = dataFieldIds(itemForm);
    const int32_t styleIndex = addTableTemplate("Simple list", false);
    bindReportStyle(styleIndex, itemForm, QStringLiteral("Inventory by room"));
    ReportStyleChoices choices;
    choices.formId = itemForm;
    for (const size_t field : {0u, 1u, 3u, 4u}) // Name, Category, Quantity, Value
        choices.fields.push_back({fields[field], QString::fromUtf8(itemType.fields[field].name)});
    choices.groupField = fields[2]; // Location
    choices.subtotalField = fields[4];
    choices.subtotal = true;
    choices.totals = true;
    layOutReportStyle(styleIndex, choices);
    engine::Batch batch;
    return neSaveHead(gDbHead) && batch.commit();
}

// The chores of the house, due in the weeks around the day the example is written, and a
// calendar of them.
bool addChores(int32_t choreForm)
{
    const struct {
        const char* chore;
        int inDays;
        const char* room;
    } chores[] = {{"Descale the coffee machine", -3, "Kitchen"}, {"Clean the oven", 4, "Kitchen"},
        {"Change the smoke alarm batteries", 9, "Living room"}, {"Oil the bicycle chains", 1, "Garage"},
        {"Service the lawn mower", 12, "Garage"}, {"Back up the laptop", 6, "Office"},
        {"Replace the printer toner", 15, "Office"}, {"Wash the curtains", 20, "Living room"}};
    // Due days are counted from the day of the run, so the content differs from one day to the
    // next; the offset of -3 gives one chore that is already overdue.
    const QDate today = QDate::currentDate();
    std::vector<QStringList> rows;
    for (const auto& c : chores)
        rows.push_back({QString::fromUtf8(c.chore), today.addDays(c.inDays).toString(Qt::ISODate), QString::fromUtf8(c.room)});
    const int32_t folder = addFolder(mainFolderId, QStringLiteral("Chores"));
    const std::vector<int32_t> fields = dataFieldIds(choreForm);
    // The calendar is added only once the chores are stored. If addFolder returned 0, addRecords
    // gives false and the calendar is not tried.
    return addRecords(folder, choreForm, rows)
        && addCalendarFolder(mainFolderId, QStringLiteral("Chores calendar"), folder, choreForm, fields[1], fields[0]) > 0;
}

// The rooms show their items grouped by category; a saved query finds the electronics of the
// whole house, and the database's first query, of every item, gives a chart of the value kept
// in each room.
bool addItemViews(int32_t itemForm, const std::vector<int32_t>& roomFolders)
{
    const std::vector<int32_t> fields = dataFieldIds(itemForm); // Name, Category, Location, Quantity, Value
    const int32_t style = addGroupedTableStyle(
        itemForm, QStringLiteral("Items by category"), {fields[0], fields[1], fields[3], fields[4]}, fields[1]);
    // Once one step has failed, the remaining folders are skipped and the queries and chart below
    // are not added.
    bool stored = style > 0;
    for (const int32_t folder : roomFolders)
        stored = stored && useTableStyle(folder, style);
    // Matches the Category text, so it depends on the exact spelling "Electronics" in the rooms
    // table.
    Rule electronics;
    electronics.Field = fields[1];
    electronics.Operator = opEqual;
    electronics.Right = QStringLiteral("0Electronics");
    const int32_t allItems = gDatabase.head.SavedQueries[0].Id;
    // The chart needs the first saved query to be the one over the item form. The count is tested
    // before addSavedQuery runs, as it would no longer be 1 afterwards. The query's id goes into
    // the chart's source text: an id of 7 gives "10 Q 7".
    return stored && gDatabase.head.SavedQueryCount == 1 && gDatabase.head.SavedQueries[0].FormId == itemForm
        && addSavedQuery(itemForm, QStringLiteral("Electronics"), firstFolderId, {electronics}) > 0
        && addChartFolder(mainFolderId, QStringLiteral("Value by room"), QStringLiteral("10 Q %1").arg(allItems), itemForm,
               fields[2], fields[4])
        > 0;
}

bool fillExample()
{
    // The ids come back in the order of this list: forms[0] is Item, 1 Book, 2 Supplier, 3 Chore.
    const std::vector<int32_t> forms = defineRecordTypes({itemType, bookType, supplierType, choreType});
    renameFolder(firstFolderId, QStringLiteral("Home"));
    bool stored = true;
    std::vector<int32_t> roomFolders;
    for (const Room& room : rooms) {
        const int32_t folder = addFolder(firstFolderId, QString::fromUtf8(room.name));
        roomFolders.push_back(folder);
        std::vector<QStringList> rows;
        for (const Item& item : room.items)
            rows.push_back(itemRow(item, QString::fromUtf8(room.name), QString()));
        // After a failure no more records are added, though the loop still creates the room
        // folders.
        stored = stored && addRecords(folder, forms[0], rows);
    }
    const int32_t library = addFolder(mainFolderId, QStringLiteral("Library"));
    for (const auto& [name, books] : {std::pair{"Fiction", &fiction}, std::pair{"Reference", &reference}}) {
        std::vector<QStringList> rows;
        for (const Book& book : *books)
            rows.push_back(bookRow(book));
        stored = stored && addRecords(addFolder(library, QString::fromUtf8(name)), forms[1], rows);
    }
    const int32_t suppliers = addFolder(mainFolderId, QStringLiteral("Shops and services"));
    stored = stored
        && addRecords(suppliers, forms[2],
            {{"Hardware Corner", "Ben Carter", "555-0141", "info@hardware-corner.example", "12 Mill Street"},
                {"Green Thumb Garden Centre", "Rosa Diaz", "555-0178", "shop@greenthumb.example", "3 Meadow Lane"},
                {"City Electronics", "Ivan Petrov", "555-0190", "service@cityelectronics.example", "88 Station Road"},
                {"Home & Table", "Mia Jensen", "555-0123", "hello@hometable.example", "5 Market Square"}});
    // The views need the room folders collected above.
    return stored && addItemViews(forms[0], roomFolders) && addChores(forms[3]) && addInventoryReport(forms[0]);
}

struct Product {
    const char* name;
    const char* category;
    int stock;
    double price;
    const char* supplier;
};

// The category must be one of the three that fillDemo loops over, or the product is left out
// without a message. Supplier names repeat the names of the supplier records as plain text, so a
// change has to be made in both places.
const std::vector<Product> products{{"Claw hammer", "Hardware", 34, 12.9, "Northwind Tools"},
    {"Screwdriver set", "Hardware", 21, 18.5, "Northwind Tools"}, {"Wood screws 4x40 (200)", "Hardware", 80, 6.2, "Fastener Supply"},
    {"Wall plugs 8 mm (100)", "Hardware", 64, 3.9, "Fastener Supply"}, {"Spirit level 60 cm", "Hardware", 15, 14.0, "Northwind Tools"},
    {"Tape measure 5 m", "Hardware", 42, 7.5, "Northwind Tools"}, {"Hand saw", "Hardware", 12, 16.8, "Northwind Tools"},
    {"Padlock 40 mm", "Hardware", 27, 9.9, "Fastener Supply"}, {"Garden hose 25 m", "Garden", 18, 29.0, "Greenline"},
    {"Pruning shears", "Garden", 25, 19.5, "Greenline"}, {"Potting soil 40 l", "Garden", 60, 5.8, "Greenline"},
    {"Watering can 10 l", "Garden", 14, 11.2, "Greenline"}, {"Rake", "Garden", 9, 15.0, "Greenline"},
    {"Flower seeds mix", "Garden", 120, 2.5, "Greenline"}, {"Garden gloves", "Garden", 48, 4.9, "Greenline"},
    {"Wall paint white 10 l", "Paint", 22, 39.0, "Colour Works"}, {"Primer 2.5 l", "Paint", 16, 17.5, "Colour Works"},
    {"Paint roller set", "Paint", 30, 12.0, "Colour Works"}, {"Brush set", "Paint", 28, 8.9, "Colour Works"},
    {"Masking tape", "Paint", 75, 3.2, "Colour Works"}, {"Wood stain oak 1 l", "Paint", 11, 14.5, "Colour Works"},
    {"Drop cloth", "Paint", 19, 6.5, "Colour Works"}};

bool fillDemo()
{
    const std::vector<int32_t> forms = defineRecordTypes({productType, supplierType, orderType});
    renameFolder(firstFolderId, QStringLiteral("Warehouse"));
    bool stored = true;
    // Raised before use and kept across categories: the 8 hardware products get A-1001 to A-1008,
    // and garden goes on with A-1009.
    int article = 1000;
    for (const char* category : {"Hardware", "Garden", "Paint"}) {
        std::vector<QStringList> rows;
        for (const Product& p : products) {
            if (qstrcmp(p.category, category) != 0)
                continue;
            rows.push_back({QString::fromUtf8(p.name), QStringLiteral("A-%1").arg(++article), QString::fromUtf8(p.category),
                QString::number(p.stock), QString::number(p.price, 'f', 2), QString::fromUtf8(p.supplier), QString()});
        }
        stored = stored && addRecords(addFolder(firstFolderId, QString::fromUtf8(category)), forms[0], rows);
    }
    stored = stored
        && addRecords(addFolder(mainFolderId, QStringLiteral("Suppliers")), forms[1],
            {{"Northwind Tools", "Hannah Berg", "555-0101", "orders@northwind-tools.example", "Unit 4, Harbour Park"},
                {"Fastener Supply", "Omar Haddad", "555-0102", "sales@fastener-supply.example", "21 Foundry Road"},
                {"Greenline", "Lucy Ward", "555-0103", "trade@greenline.example", "Greenline Nursery, Old Road"},
                {"Colour Works", "Marco Bianchi", "555-0104", "orders@colourworks.example", "9 Canal Street"}});
    const int32_t orders = addFolder(mainFolderId, QStringLiteral("Orders"));
    const char* const customers[] = {"Smith Renovations", "Park Cafe", "J. Murphy", "Riverside School", "A. Kowalczyk"};
    for (const char* status : {"Open", "Delivered"}) {
        std::vector<QStringList> rows;
        for (int n = 0; n < 8; ++n) {
            // Open orders are numbered 2400 to 2407 and delivered ones 2300 to 2307, so no number
            // occurs twice.
            const int number = (qstrcmp(status, "Open") == 0 ? 2400 : 2300) + n;
            // Both terms grow with n, so the index moves on by 6 each time, modulo the 22
            // products. Order 2400 takes 2400 % 22 = 2, the wood screws, and order 2401 takes 2406
            // % 22 = 8, the garden hose. Within a status the eight orders name eight different
            // products.
            const Product& p = products[size_t((n * 5 + number) % int(products.size()))];
            rows.push_back({QStringLiteral("ORD-%1").arg(number), QString::fromUtf8(customers[n % 5]), QString::fromUtf8(p.name),
                QString::number(1 + n % 4), QString::fromUtf8(status), QString()});
        }
        stored = stored && addRecords(addFolder(orders, QString::fromUtf8(status)), forms[2], rows);
    }
    return stored;
}

} // namespace

// Rewrites the forms from index 0 on, then saves them together with the head; forms beyond the
// list are left alone. Returns the form ids in the order of the types, or an empty list when a
// save or the commit fails.
std::vector<int32_t> defineRecordTypes(const std::vector<RecordTypeSpec>& types)
{
    std::vector<int32_t> ids;
    for (size_t i = 0; i < types.size(); ++i)
        ids.push_back(defineRecordType(int32_t(i), types[i]));
    // The forms were changed in place, so the cache has to be rebuilt before their new fields are
    // used.
    ieRebuildFieldCache();
    engine::Batch batch;
    if (!(neSaveAllFR() && neSaveHead(gDbHead) && batch.commit()))
        return {};
    return ids;
}

// Creates a folder under the parent and returns its id, or 0 when the parent is full or a save
// fails. The 0 may be passed straight to addRecords, which answers it with false.
int32_t addFolder(int32_t parentId, const QString& name)
{
    engine::Batch batch;
    FolderInfo parent;
    neLoadRoot(parentId, parent, true);
    // Tested before anything is created, so a full parent leaves no folder without a place in a
    // list.
    if (parent.SubFolderCount >= maxSubFolders)
        return 0;
    FolderInfo folder;
    neInitFolder(folder, QString::number(gCurUser));
    neCreateElement(folder.Id, folderTag);
    folder.ParentId = parentId;
    folder.Name = name;
    // The recycle bin stays the last folder of the main folder.
    parent.SubFolderIds.resize(size_t(parent.SubFolderCount));
    // The resize has cut the list to its counted entries, so its end is the real end. With entries
    // 5, 9 and the bin, the new id goes in before the bin: 5, 9, new, bin. An empty list must not
    // be looked at from its end, hence the test of the count.
    auto at = parent.SubFolderIds.end();
    if (parent.SubFolderCount > 0 && *(at - 1) == gDatabase.head.RecycleBinId)
        --at;
    parent.SubFolderIds.insert(at, folder.Id);
    ++parent.SubFolderCount;
    // The folder, the parent that lists it and the head are saved under one batch, committed only
    // when all three succeeded.
    if (!(neSaveRoot(folder.Id, folder, true) && neSaveRoot(parentId, parent, true) && neSaveHead(gDbHead) && batch.commit()))
        return 0;
    return folder.Id;
}

// Stores one record per row and then enters them all in the folder with a single save. Values go
// to the form's fields by position: a shorter row leaves the remaining fields unset, and values
// beyond the last field are dropped.
bool addRecords(int32_t folderId, int32_t formId, const std::vector<QStringList>& rows)
{
    // Catches the 0 of a failed addFolder, which callers pass on unchecked.
    if (folderId <= 0)
        return false;
    const std::vector<int32_t> fields = dataFieldIds(formId);
    engine::Batch batch;
    std::vector<int32_t> ids;
    ids.reserve(rows.size());
    for (const QStringList& row : rows) {
        RecordData record;
        neInitRecord(record);
        neCreateElement(record.Id, recordTag);
        record.FolderId = folderId;
        record.FormId = formId;
        for (qsizetype v = 0; v < row.size() && size_t(v) < fields.size(); ++v) {
            if (row[v].isEmpty())
                continue;
            // Set back to -1 for each value, so nothing is carried over from the previous field.
            int16_t position = -1;
            qePutData(record, fields[size_t(v)], row[v], position);
        }
        // Leaving here skips the commit and the folder's list, so the rows saved so far are not
        // entered in the folder.
        if (!neSaveQeRec(record, -1))
            return false;
        ids.push_back(record.Id);
    }
    FolderInfo folder;
    neLoadRoot(folderId, folder, true);
    return qeAppendFolderRecords(folder, ids.data(), int32_t(ids.size())) && neSaveRoot(folderId, folder, true) && batch.commit();
}

bool writeExampleDatabase(const QString& target) { return writeDatabase(toolName, target, fillExample); }

bool writeDemoDatabase(const QString& target) { return writeDatabase(toolName, target, fillDemo); }

// Repeats the room items over numbered shelf folders until the asked size is reached.
// recordsPerFolder must not be negative, as it is converted to an unsigned size; with 0 folders
// only the record type is defined.
bool writeLargeDatabase(const QString& target, int32_t folders, int32_t recordsPerFolder)
{
    return writeDatabase(toolName, target, [folders, recordsPerFolder] {
        const std::vector<int32_t> forms = defineRecordTypes({itemType});
        // forms[0] is used below, so a failed definition has to end the fill here.
        if (forms.empty())
            return false;
        int32_t group = 0;
        int32_t numbered = 0;
        for (int32_t f = 0; f < folders; ++f) {
            // A new group starts at f = 0, 100, 200 and so on, so 250 folders make three groups,
            // the last with 50. Shelf numbers run on across groups: Shelf 101 is the first in
            // Group 2.
            if (f % foldersPerGroup == 0)
                group = addFolder(firstFolderId, QStringLiteral("Group %1").arg(f / foldersPerGroup + 1));
            std::vector<QStringList> rows;
            rows.reserve(size_t(recordsPerFolder));
            const Room& room = rooms[size_t(f) % rooms.size()];
            // numbered is not reset per folder, so each note is unique: with 50 records per
            // folder, the second shelf starts at "Item 50".
            for (int32_t r = 0; r < recordsPerFolder; ++r, ++numbered) {
                // The items repeat when a shelf holds more than the room has: record 12 of a room
                // with 10 items is again its third.
                const Item& item = room.items[size_t(r) % room.items.size()];
                rows.push_back(itemRow(item, QString::fromUtf8(room.name), QStringLiteral("Item %1").arg(numbered)));
            }
            if (!addRecords(addFolder(group, QStringLiteral("Shelf %1").arg(f + 1)), forms[0], rows))
                return false;
        }
        return true;
    });
}

} // namespace korva::tools
