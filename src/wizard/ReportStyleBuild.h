// Building a new report style from the report-style pages' choices: an empty style for a
// record type, or a template of the templates database laid out as a table or as forms for the
// chosen fields.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

struct ReportStyleField {
    int32_t id = 0;
    QString name; // as the field list shows it
};

struct ReportStyleChoices {
    bool emptyStyle = false;
    bool formsKind = false; // else a table
    int32_t formId = -1; // the record type of the new style
    QString name;
    int32_t templateId = -1; // the template's report style id in the templates database
    std::vector<ReportStyleField> fields; // the marked fields, in list order
    int32_t groupField = 0; // 0: no grouping
    int32_t subtotalField = 0; // 0: none chosen
    bool subtotal = false; // a subtotal of subtotalField in every group
    bool totals = false; // a total under every number or formula column
    int16_t columns = 1; // forms side by side on a page, 1 to 3
    bool noMargin = false; // no margin between forms
};

// The templates database in the per-user data folder.
QString reportTemplatesPath();

// Appends the new style, last in gReportStyles with its six areas last in gReportAreas. False
// when nothing was added: the template could not be imported (the import said why).
bool buildReportStyle(const ReportStyleChoices& choices);

// Binds the style at the index, a copy of a template, to the record type under the name: its
// "formid", its areas' record type, and the template's title line, which prints the name.
void bindReportStyle(int32_t styleIndex, int32_t formId, const QString& name);

// Lays out the style at the index, a copy of a template already bound to the record type, for
// the choices: the table's three rows and its grouping, or the forms.
void layOutReportStyle(int32_t styleIndex, const ReportStyleChoices& choices);

} // namespace korva
