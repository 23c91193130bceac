/*
 * Drops markup by cutting a text at both angle brackets alike and joining the even-numbered
 * pieces, counted from 0.
 */
#include "store/StripTags.h"

#include <QStringList>

namespace korva {

QString ieStripTags(const QString& text)
{
    if (!text.contains(u'<') && !text.contains(u'>'))
        return text;
    QString spaced = u' ' + text + u' ';
    spaced.replace(u'>', u'<');
    const QStringList pieces = spaced.split(u'<');
    QString out;
    for (qsizetype i = 0; i < pieces.size(); i += 2)
        out += pieces.at(i);
    return out;
}

} // namespace korva
