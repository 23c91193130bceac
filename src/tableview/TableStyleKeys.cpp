#include "tableview/TableStyleKeys.h"

#include <QAbstractButton>

namespace korva {

// Stand-in: the destination is left as it is.
void tsCopyStyleKeys(QString&, const QString&, bool) { }

// Stand-in: the styles are left as they are.
void tsSetEditAllowAll(const QString&, const QString&) { }

// Stand-in: the string is left as it is.
void tsSetStyleEditAllow(QString&, const QString&, const QString&) { }

// Stand-in: the button shows no count.
void tsShowRuleCount(QAbstractButton&, const QString&, int32_t) { }

// Stand-in: the sort is left as it is.
void tsPutGroupFirstInSort(QString&, int32_t, const QString&, const QString&, QAbstractButton*, int32_t) { }

} // namespace korva
