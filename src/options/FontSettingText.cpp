/*
 * Checks stored font texts before putting them into words, while the picker hands even an
 * unreadable text on to the font dialog.
 */
#include "options/FontSettingText.h"

#include "base/FontText.h"
#include "base/LanguageTexts.h"
#include "dialogs/DialogsState.h"
#include "dialogs/FontDialogs.h"

#include <QStringList>

#include <cmath>

namespace korva {

namespace {

constexpr QChar fontPartSeparator(13);
constexpr int fontParts = 4;
constexpr double largestFontSize = 32767;

} // namespace

bool fontTextReadable(const QString& text)
{
    if (text.isEmpty())
        return true;
    const QStringList parts = text.split(fontPartSeparator);
    if (parts.size() != fontParts || parts.at(2).trimmed().isEmpty())
        return false;
    bool ok = false;
    // The size is rounded before the range test, so 0.6 becomes 1 and passes, while 0.4 becomes 0
    // and is refused.
    const double size = std::nearbyint(parts.at(3).trimmed().toDouble(&ok));
    return ok && size >= 1 && size <= largestFontSize;
}

QString fontTextCaption(const QString& text)
{
    if (!fontTextReadable(text))
        return txGetText(300, 8);
    return suFontCaption(suTextToFont(text), true);
}

QString pickFontText(const QString& text)
{
    const FontSpec chosen = suPickFont(suTextToFont(text));
    // Cancelling is reported through shared dialog state, so it is read straight after the dialog
    // returns.
    if (!gDialogsState.fontDialogCancelled.isEmpty())
        return text;
    return suFontToText(chosen);
}

} // namespace korva
