#include "formula/TextKeys.h"

namespace korva {

// Until the formula engine's key functions exist, both keys are the lower-cased text:
// distinct names keep distinct keys.
QString mathTextHash(const QString& text) { return text.toLower(); }
QString mathTextDigest13(const QString& text) { return text.toLower(); }

} // namespace korva
