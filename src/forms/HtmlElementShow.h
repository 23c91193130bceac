// What an HTML element of a form shows for a record: a page made from its text formula, or the
// web address its formula names.
#pragma once

#include <QString>
#include <QUrl>

namespace korva {

class HtmlElement;
struct RecordData;

// The element's page: the text formula expanded for the record, each inserted value escaped as
// HTML text, so that a value shows as written and makes no markup, action link or placeholder.
QString htmlElementPage(const QString& pageFormula, const RecordData& record);
// The address the element opens: the text formula expanded for the record and escaped as a web
// address (blanks as "+"). Empty unless it is an http or https address: a record's values must
// not open local files or run scripts.
QUrl htmlElementAddress(const QString& addressFormula, const RecordData& record);
// Shows the element's page ("html_type" 0) or opens its address (any other type); an address
// that is not a web address leaves the view blank. Nothing happens while the browser engine
// cannot run.
void showHtmlElement(HtmlElement& element, const QString& elementParams, const RecordData& record);

} // namespace korva
