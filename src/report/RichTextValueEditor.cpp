/*
 * Runs one editing session in a local SlideForm and reads the outcome from its fields once the
 * modal Show returns.
 */
#include "report/RichTextValueEditor.h"

#include "platform/ui/Button.h"
#include "report/SlideForm.h"

#include <QApplication>

namespace korva {

bool repEditRichTextValue(QWidget* owner, const QString& value, const QString& caption, QString& result)
{
    SlideForm window;
    window.InitRTF(value, caption);
    window.Show(true, owner ? owner : QApplication::activeWindow());
    // InitRTF sets the tag to "1" and only OK clears it, so closing the window any other way
    // counts as cancelled.
    const bool confirmed = window.CancelButt->Tag() != QLatin1String("1");
    result = confirmed ? window.OutRTFSS : value;
    window.unload();
    return confirmed;
}

} // namespace korva
