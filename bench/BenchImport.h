// The exchange window readied to import a file's first three columns, in order, into the three
// fields of the last record type, in a folder of the open database, with no messages shown.
#pragma once

#include "exchange/ImForm.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"

namespace korva::bench {

inline ImForm& importWindow(const QString& file, int32_t folderId)
{
    ImForm& window = gImForm();
    window.IsImport = -1;
    window.load();
    window.Init(file, 0);
    window.WhereButt->setTag(QString::number(folderId));
    window.FormsCombo->setListIndex(window.FormsCombo->ListCount() - 1);
    for (int32_t i = 0; i < 3; ++i)
        window.ColumnMap[size_t(i)] = i + 1;
    window.NoMsgCheck->setValue(1);
    return window;
}

} // namespace korva::bench
