// Finding a table style of the database by its id or by its form.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The index among the first count styles of the one whose "ts_id" is the id; -1 when absent.
int32_t tsFindStyleById(const QString* styles, int32_t count, int32_t styleId);
// The index of the first of the first count styles whose "ts_form_id" is the form; -1 when none.
int32_t tsFindStyleByForm(const QString* styles, int32_t count, int32_t formId);

} // namespace korva
