// The small multipurpose window; here its rich-text value editor: a rich-text field's value
// edited in a box with the formatting toolbar.
#pragma once

#include "platform/ui/Form.h"

#include <QString>

namespace korva {

namespace richtext {
class RichTextBox;
}
namespace ui {
class Button;
class PictureBox;
class TextBox;
} // namespace ui

class SlideForm final : public ui::Form {
    Q_OBJECT
public:
    explicit SlideForm(QWidget* parent = nullptr);

    // Prepares the rich-text editor on the value (plain text, Chr(8), the RTF; a value without
    // Chr(8) is plain text) with the caption, and arms the cancelled outcome. The caller then
    // shows the window modally; OK leaves the new value in OutRTFSS and clears CancelButt's Tag.
    void InitRTF(const QString& value, const QString& caption);

    QString OutRTFSS;

    // Shows the text read-only in the totals mode; the caller then shows the window without
    // blocking.
    void InitTotals(const QString& text);
    QString SlideFormTypeSS; // "totals" in the totals mode
    ui::TextBox* TotalsText{};

    ui::PictureBox* RTBox{}; // the formatting toolbar's panel
    richtext::RichTextBox* RTFBox{};
    ui::Button* OkButt{};
    ui::Button* CancelButt{};

private:
    void OkButt_Click();
    void CancelButt_Click();
};

} // namespace korva
