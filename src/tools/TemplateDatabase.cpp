/*
 * Fills a new database with record types, a table style for each of them and the report templates.
 * writeTemplates passes fillTemplates to writeDatabase as the step that supplies the content. The
 * steps run in a fixed order, because table styles need the form ids that defineRecordTypes
 * answers, and a refusal at any step ends the filling with false.
 */
#include "tools/TemplateDatabase.h"

#include "common/ParamString.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/HeadStream.h"
#include "store/TableStyleDefaults.h"
#include "tools/DatabaseWriter.h"
#include "tools/ExampleDatabases.h"
#include "tools/ReportTemplates.h"

namespace korva::tools {

namespace {

// The same tool name that the program's main gives to prepareProgram; keep the two alike.
const char* const templatesToolName = "korva_maketemplates";

using Kind = FieldKind;

// Each template's first field is its title field; the first three are its table's columns.
const std::vector<RecordTypeSpec> recordTypeTemplates {
    { "Contact",
        { { "Name", Kind::Text }, { "Company", Kind::Text }, { "Phone", Kind::Text }, { "E-mail", Kind::Text },
            { "Birthday", Kind::Date }, { "Group", Kind::Choice, "Family|Friends|Work|Other" }, { "Address", Kind::Notes } } },
    { "Company",
        { { "Name", Kind::Text }, { "Industry", Kind::Text }, { "Phone", Kind::Text }, { "Web site", Kind::Text },
            { "Customer", Kind::Flag }, { "Supplier", Kind::Flag }, { "Address", Kind::Notes } } },
    { "Product",
        { { "Name", Kind::Text }, { "Article number", Kind::Text }, { "Category", Kind::Choice, "Goods|Service|Spare part" },
            { "Price", Kind::Number }, { "In stock", Kind::Number }, { "Discontinued", Kind::Flag },
            { "Description", Kind::Notes } } },
    { "Book",
        { { "Title", Kind::Text }, { "Author", Kind::Text }, { "Year", Kind::Number },
            { "Genre", Kind::Choice, "Fiction|Non-fiction|Reference|Children's" }, { "Read", Kind::Flag },
            { "Lent to", Kind::Text }, { "Notes", Kind::Notes } } },
    { "Task",
        { { "Task", Kind::Text }, { "Due date", Kind::Date }, { "Priority", Kind::Choice, "High|Normal|Low" },
            { "Assigned to", Kind::Text }, { "Done", Kind::Flag }, { "Details", Kind::Notes } } },
    { "Event",
        { { "Event", Kind::Text }, { "Date", Kind::Date }, { "Place", Kind::Text },
            { "Kind", Kind::Choice, "Meeting|Birthday|Trip|Other" }, { "Reminder", Kind::Flag }, { "Notes", Kind::Notes } } },
    { "Note",
        { { "Title", Kind::Text }, { "Date", Kind::Date }, { "Topic", Kind::Choice, "Idea|To remember|Journal" },
            { "Text", Kind::Notes } } },
    { "Expense",
        { { "Item", Kind::Text }, { "Date", Kind::Date }, { "Amount", Kind::Number },
            { "Category", Kind::Choice, "Food|Travel|Home|Health|Other" }, { "Paid", Kind::Flag }, { "Notes", Kind::Notes } } },
    { "Item",
        { { "Name", Kind::Text }, { "Category", Kind::Text }, { "Location", Kind::Text }, { "Quantity", Kind::Number },
            { "Value", Kind::Number }, { "Purchase date", Kind::Date }, { "Notes", Kind::Notes } } },
};

// A style names its record type in its ts_form_id parameter, so the styles are searched one by
// one. The second bound keeps the index below headListSlots even if the count were larger.
bool hasTableStyle(int32_t formId)
{
    for (int16_t s = 0; s < gDbHead.TableStyleCount && s < headListSlots; ++s) {
        if (ParGetNum(gDbHead.TableStyles[size_t(s)], QStringLiteral("ts_form_id")) == formId)
            return true;
    }
    return false;
}

// Works on the global head, so a database must be open when it is called. The ids come in the
// order of recordTypeTemplates, which lets one index serve both: ids[2] is the form of "Product".
// An empty list is taken as failure.
bool fillTemplates()
{
    const std::vector<int32_t> ids = defineRecordTypes(recordTypeTemplates);
    if (ids.empty())
        return false;
    // A table style of its own for each template, which the new record type takes along; the
    // first template has the one of the blank record type it replaced.
    for (size_t i = 0; i < ids.size(); ++i) {
        // The check comes first, so a record type that already has a style gets no second one.
        // tsAddStyle changes the head in memory, and the save after the loop stores all the new
        // styles together.
        if (!hasTableStyle(ids[i]) && !tsAddStyle(ids[i], QString::fromUtf8(recordTypeTemplates[i].name)))
            return false;
    }
    // The head is saved with the table styles before the report templates are added;
    // addReportTemplates then saves it again with its own. If the first save fails, no report
    // template is added.
    return neSaveHead(gDbHead) && addReportTemplates();
}

} // namespace

// fillTemplates is handed over, not called here, since it can only work once there is an open
// database to fill.
bool writeTemplates(const QString& target) { return writeDatabase(templatesToolName, target, fillTemplates); }

} // namespace korva::tools
