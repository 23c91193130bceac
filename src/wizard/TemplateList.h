// The template list of the new-record-type pages: what the wizard keeps of each template of the
// templates database.
#pragma once

#include <QString>

namespace korva {

struct FormDef;

// The form's elements that hold data, in element order, each as its name, CR LF, its id, CR LF.
QString wzTemplateFieldList(const FormDef& form);

// The names of a field list, each followed by CR LF.
QString wzTemplateFieldNames(const QString& fieldList);

} // namespace korva
