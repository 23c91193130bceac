#include "report/RichTextValueEditor.h"

namespace korva {

namespace {

RichTextValueWindow& richTextValueWindow()
{
    static RichTextValueWindow window;
    return window;
}

} // namespace

void setRichTextValueWindow(RichTextValueWindow window) { richTextValueWindow() = std::move(window); }

// Stand-in: the multipurpose window that edits rich-text values is not built yet; until it
// installs itself, every edit is cancelled and the value stays as it is.
bool repEditRichTextValue(QWidget* owner, const QString& value, const QString& caption, QString& result)
{
    result = value;
    const RichTextValueWindow& window = richTextValueWindow();
    return window && window(owner, value, caption, result);
}

} // namespace korva
