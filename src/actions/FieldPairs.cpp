/*
 * Reads a field pair from its text form. Both readers share one helper, which splits at blanks and
 * rounds the wanted piece, so "34 12" gives 34 and 12.
 */
#include "actions/FieldPairs.h"

#include "common/ParamString.h"
#include "common/SafeVal.h"

#include <QStringList>

namespace korva {

namespace {

int32_t pairPiece(const QString& text, int piece)
{
    // Without this test a lone "34" would read as field 34.
    if (!text.contains(u' '))
        return 0;
    const QStringList pieces = text.split(u' ');
    return piece < pieces.size() ? repRoundToLong(mathSafeVal(pieces[piece], false)) : 0;
}

} // namespace

bool pvIsFieldParKind(int16_t kind)
{
    switch (kind) {
    case 108:
    case 112:
    case 113:
    case 114:
    case 121:
    case 123:
    case 132:
    case 133:
    case 143:
        return true;
    default:
        return false;
    }
}

int32_t pvFirstNumOfPair(const QString& text)
{
    return pairPiece(text, 0);
}

int32_t pvSecondNumOfPair(const QString& text)
{
    return pairPiece(text, 1);
}

} // namespace korva
