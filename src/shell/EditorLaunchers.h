// Opening the database's editors: script designer, report styles, text-output templates and
// saved queries, each after the checks it needs.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The database script designer.
void suOpenScriptDesigner();
// The report-style designer at the style (-1 for none); needs local mode and full rights.
void suOpenPrintAreaEditor(int32_t styleId);
// The text-output template editor for the kind; needs local mode and full rights.
void suOpenTextOutputEditor(int16_t kind, int16_t formIndex, int16_t outputIndex);
// The saved-query editor; needs right 0 and full rights. Answers the chosen query's id in
// select mode, else 0.
int32_t suOpenQueryEditor(int32_t defaultQueryId, bool selectMode, const QString& caption, int32_t filterFormId);

} // namespace korva
