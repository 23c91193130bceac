// The attachment manager: the files attached to one record, with their folders, sizes and times;
// they can be opened, saved as copies into a folder, dragged out as copies and, when allowed,
// deleted. It works on a copy of the record's attachment list (AttFileSS); its launcher
// (elsShowAttachmentManager) sets it up, shows it modally and stores the list back.
#pragma once

#include "platform/ui/Form.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QMimeData;

namespace korva {

namespace grid {
class Grid;
}
namespace ui {
class Button;
class Label;
class PictureBox;
} // namespace ui

// The size of a file as shown: whole tenths of a kilobyte cut, not rounded, with at most one
// decimal in the user's locale ("0", "0.9", "1.5", "10").
QString attachmentSizeText(int64_t bytes);

class AttForm final : public ui::Form {
    Q_OBJECT
public:
    explicit AttForm(QWidget* parent = nullptr);

    // Lays the window out and rebuilds the list and the total from AttFileSS.
    void SetAttForm();

    QString AttFileSS;    // the attachment list (a record's field -10)
    int32_t AttRecID = 0; // the record's id, passed on when a file is opened
    bool AttCanEdit = false;

    grid::Grid* AttList2{};
    ui::PictureBox* ButtsPic{};
    ui::Button* OpenButt{};
    ui::Button* SaveButt{};
    ui::Button* CancelButt{};
    ui::Button* DelButt{};
    ui::Label* TotalLab{};

    // The attachment numbers of the selected rows, in list order.
    std::vector<int16_t> selectedAttachments() const;
    // Whether a press at the point (pixels of the list's viewport) starts dragging files out: it
    // is on a selected data row.
    bool dragStartsAt(QPoint point) const;
    // What a drag out carries: copies of the selected files in the per-run temporary folder.
    std::unique_ptr<QMimeData> dragData() const;

    void OpenButt_Click();
    void SaveButt_Click();
    void DelButt_Click();
    void CancelButt_Click();

private:
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void arrange();
    void AttList2_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint point);
    void AttList2_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint point);
    void AttList2_DblClick();
    void startDrag(QPoint point);

    QPoint m_mouse; // the last pointer position over the list, viewport pixels
    std::optional<QPoint> m_press; // where the left button went down on the list
};

// The one attachment manager of the run, made on first use.
AttForm& gAttForm();

} // namespace korva
