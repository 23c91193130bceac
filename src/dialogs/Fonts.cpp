/*
 * Puts a FontSpec on a widget, through the control's own font setters where it has them and
 * through a merged QFont otherwise, and notes the character set as a widget property. Two memories
 * in one shared FontCaches save repeated work: suApplyFontText compares the text and key with its
 * last call, and suApplyFont looks up the surface, character set and font name. Both hold until
 * resetFontCaches.
 */
#include "dialogs/Fonts.h"

#include "base/FontText.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "platform/ui/Control.h"
#include "platform/ui/Scale.h"

#include <QFont>
#include <QWidget>

namespace korva {

namespace {

struct FontCaches {
    QString appliedKeys;   // "*" handle ":" charset "^" name "*" per applied font
    QString lastText;
    FontSpec lastFont;
    int32_t lastKey = -1;
    // Tells "no text yet" from an empty text, since lastText starts out empty too.
    bool hasLastText = false;
};

FontCaches& caches()
{
    static FontCaches c;
    return c;
}

// Windows and picture boxes draw on a surface of their own; other controls share theirs.
QString surfaceHandle(const QWidget* target)
{
    if (dynamic_cast<const ui::Scaled*>(target))
        return QString::number(reinterpret_cast<quintptr>(target));
    return {};
}

void setFont(QWidget* target, const FontSpec& font)
{
    if (ui::Control* control = ui::controlOf(target)) {
        control->setFontName(font.Name);
        control->setFontBold(font.Bold);
        control->setFontItalic(font.Italic);
        control->setFontSize(font.Size);
        return;
    }
    target->setFont(fontOver(font, target->font()));
}

} // namespace

QFont fontOver(const FontSpec& font, QFont base)
{
    if (!font.Name.isEmpty())
        base.setFamily(font.Name);
    // A size of 0 or below keeps the base's size, while bold and italic have no unset value and
    // override the base either way.
    if (font.Size > 0)
        base.setPointSize(font.Size);
    base.setBold(font.Bold);
    base.setItalic(font.Italic);
    return base;
}

void suApplyFont(const FontSpec& font, QWidget* target)
{
    if (!target)
        return;
    setFont(target, font);
    const QString key
        = QStringLiteral("*%1:%2^%3*").arg(surfaceHandle(target)).arg(gProgram.charset).arg(font.Name);
    // The font itself has been set by now; a known key saves only the character set step. A shared
    // surface with character set 238 and Arial has the key "*:238^Arial*".
    if (caches().appliedKeys.contains(key))
        return;
    suApplyCharset(target);
    caches().appliedKeys += key;
}

void suApplyCharset(QWidget* target)
{
    if (target)
        target->setProperty(fontCharsetProperty, gProgram.charset);
}

int32_t suApplyFontText(const QString& fontText, QWidget* target, int32_t key)
{
    FontCaches& c = caches();
    if (!c.hasLastText || fontText != c.lastText) {
        c.lastText = fontText;
        // A new text is applied whatever its key, and a negative key forces an apply even for the
        // same text. The target is not compared, so a caller serving several widgets has to give
        // them different keys.
        c.hasLastText = true;
    } else if (key == c.lastKey && key >= 0) {
        return 0;
    }
    c.lastFont = suTextToFont(fontText);
    suApplyFont(c.lastFont, target);
    c.lastKey = key;
    return 0;
}

void installFontSubstitutes()
{
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}

void resetFontCaches() { caches() = FontCaches(); }

} // namespace korva
