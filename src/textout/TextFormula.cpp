/*
 * Answers a formula as it stands, whatever the record holds.
 */
#include "textout/TextFormula.h"

namespace korva {

QString ieExpandTextFormula(const QString& text, const RecordData&) { return text; }

} // namespace korva
