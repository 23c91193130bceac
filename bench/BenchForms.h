// What the benchmarks that fill a new database share: a folder for the files a run makes, and
// a record type of text fields added to the open database.
#pragma once

#include "common/ParamString.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"

#include <QTemporaryDir>

#include <initializer_list>

namespace korva::bench {

// Removed with everything in it when the process ends.
inline QTemporaryDir& workFolder()
{
    static QTemporaryDir dir;
    return dir;
}

struct TextField {
    int32_t Id;
    const char* Name;
    const char* TextType; // the "ttype": "1" text, "3" date, "5" number
};

inline void addTextForm(int32_t formId, const QString& name, std::initializer_list<TextField> fields)
{
    FormDef form;
    form.Id = formId;
    form.Name = name;
    for (const TextField& field : fields) {
        ElementDef element;
        element.Id = field.Id;
        element.Kind = ElText;
        element.Name = QString::fromUtf8(field.Name);
        ParSet(element.Params, QStringLiteral("ttype"), QString::fromUtf8(field.TextType));
        form.Elements.push_back(element);
    }
    form.ElementCount = int16_t(form.Elements.size());
    formAt(gDatabase.head.FormCount++) = form;
    ieRebuildFieldCache();
}

} // namespace korva::bench
