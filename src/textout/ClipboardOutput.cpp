// The clipboard kind of a text output (kind 6).
#include "textout/TextOutputKinds.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "platform/ui/Application.h"

#include <QClipboard>
#include <QGuiApplication>

namespace korva {

void copyToClipboard(const OutputRun& run)
{
    // Part 0 is expanded once in front, part 1 for each record and part 2 once behind, so a Count
    // of 0 leaves the two outer parts.
    QString text = run.expand(0, 0);
    for (int32_t m = 0; m < run.Count; ++m)
        text += run.expand(1, m);
    text += run.expand(2, 0);
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(text);
    }
    // The clipboard already holds the text here, in a test too.
    if (run.Test)
        suMsgBox(txGetText(1760, 0) + text, MsgBoxInformation);
    else
        ui::Beep();
}

} // namespace korva
