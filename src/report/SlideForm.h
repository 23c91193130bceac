// The small multipurpose window: a rich-text value editor, a read-only totals text, and an
// on-screen report of a record set drawn with a report style.
#pragma once

#include "platform/ui/Form.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

namespace richtext {
class RichTextBox;
}
namespace ui {
class Button;
class DrawTarget;
class Menu;
class PictureBox;
class ScrollBar;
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

    // Prepares the report mode and draws the report of the record set with the report style:
    // show type "summary" (the summary area), "report" (title, every record, summary, without
    // page breaks) or "print" (the first page). An empty caption is made from the kind of the
    // record set; caption receives the one used. False, after telling the user, when the style
    // does not exist: the window is then not to be shown.
    bool InitPrint(int32_t styleId, const QString& showType, const QString& recSetSpec, QString& caption);

    QString SlideFormTypeSS; // "rtf", "totals" or "print"
    ui::TextBox* TotalsText{};

    ui::PictureBox* RTBox{}; // the formatting toolbar's panel
    richtext::RichTextBox* RTFBox{};
    ui::Button* OkButt{};
    ui::Button* CancelButt{};

    // The report mode.
    ui::PictureBox* OutPic{};
    ui::ScrollBar* VScroll1{};
    ui::Menu* mnuSummary{};
    ui::Menu* mnuRename{};
    ui::Menu* mnuPrint{};
    ui::Menu* mnuRefresh{};
    ui::Menu* mnuClose{};

protected:
    // The mouse wheel over the report scrolls it a step per notch.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Hides what only some modes show.
    void hideParts();
    void buildReportParts();
    QString reportCaption(const QString& given) const;
    bool PrepareReport(bool fit);
    bool RenderReport(bool fit);
    void DrawContinuous(ui::DrawTarget& target, int32_t left, int32_t top);
    // Draws the area of the slot at (left, top) with the values; answers the height it used (0
    // for a slot without an area).
    int32_t drawSlot(ui::DrawTarget& target, int slot, int32_t left, int32_t top, bool measureOnly,
        int32_t recordIndex = -1);
    void fitWindow();
    void QuickPrint();

    void Form_Unload(int16_t& Cancel);
    void OkButt_Click();
    void CancelButt_Click();
    void Form_Resize();
    void VScroll1_Change();
    void mnuRename_Click();
    void mnuPrint_Click();
    void mnuRefresh_Click();
    void mnuClose_Click();

    QSize EditorSize; // the rich-text editor's size, which the other modes change

    QString ShowType;
    int32_t StyleId = 0;
    QString RecSetSpec;
    int32_t StyleIndex = -1;
    int32_t StyleFormId = 0;
    int32_t FrameWidth = 0; // twips
    int32_t FrameHeight = 0;
    std::vector<int32_t> RecIds;
    int32_t RecCount = 0;
};

} // namespace korva
