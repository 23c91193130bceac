// Text formulas: texts whose placeholders in square brackets are expanded.
#pragma once

#include <QString>

namespace korva {

struct RecordData;

// The text with its placeholders expanded for the record. The placeholder grammar comes with
// the text-output engine; until then texts are answered as they are.
QString ieExpandTextFormula(const QString& text, const RecordData& record);

} // namespace korva
