// Copying and switching keys of table styles, and the captions the style editor shows for them.
#pragma once

#include <QString>

#include <cstdint>

class QAbstractButton;

namespace korva {

// Copies every "ts_" and "cr_" key of the source into the destination; with leaveIds the
// destination keeps its own "ts_id" and "ts_form_id".
void tsCopyStyleKeys(QString& destination, const QString& source, bool leaveIds);
// Sets "ts_edit_allow" in every table style of the database when the key is "edit_allow".
void tsSetEditAllowAll(const QString& key, const QString& value);
// The same for one parameter string that holds a table style.
void tsSetStyleEditAllow(QString& params, const QString& key, const QString& value);
// The caption of a column's colour-rule button: how many rules the column has.
void tsShowRuleCount(QAbstractButton& button, const QString& style, int32_t columnId);
// Makes a newly chosen group field the first sort key, and shows the sort on the sort button.
void tsPutGroupFirstInSort(QString& params, int32_t previousGroupId, const QString& groupKey, const QString& sortKey,
    QAbstractButton* sortButton, int32_t formId);

} // namespace korva
