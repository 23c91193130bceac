/*
 * Strips the shortcut marks from a caption in one pass, looking one character ahead: "&Save &&
 * Exit" gives "Save & Exit", and a single "&" at the end is dropped.
 */
#include "platform/ui/Mnemonics.h"

namespace korva::ui {

QString withoutMnemonics(const QString& caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
                ++i;
            else
                continue;
        }
        shown.append(caption.at(i));
    }
    return shown;
}

} // namespace korva::ui
