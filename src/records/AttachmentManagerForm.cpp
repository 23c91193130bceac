/*
 * Shows the files listed in AttFileSS as rows with icons and opens, saves, deletes or drags out
 * the selected ones. SetAttForm rebuilds the rows from that text, giving each the key "file" and
 * its entry number; selectedAttachments turns the selected rows back into these numbers, on which
 * the actions work. Deleting changes AttFileSS itself and needs a rebuild at once, since the later
 * entries are renumbered. For dragging, mouse down notes the place and mouse move starts the drag.
 */
#include "records/AttachmentManagerForm.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Paths.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/FileTests.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/Screen.h"
#include "records/ExtensionIcons.h"
#include "store/AttachmentDelete.h"
#include "store/Attachments.h"
#include "store/FileElements.h"
#include "tableview/IconList.h"

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QLocale>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <utility>

namespace korva {

namespace {

constexpr double attFormWidth = 8610;
constexpr double attFormHeight = 4740;
constexpr double attMargin = 120;
constexpr double attListTop = 480;
constexpr double attWideButtonWidth = 1815;
constexpr double attCancelButtonWidth = 1335;
constexpr double attButtonHeight = 375;
// The strip ends where its last button does, 3840 + 1335 = 5175, so it must follow a change to a
// button's place or width.
constexpr double attStripWidth = 5175;
constexpr double attStripHeight = 495;
constexpr double attTotalWidth = 3615;
constexpr double attTotalHeight = 255;
constexpr double attRowFactor = 1.6;
constexpr int16_t attRightAligned = 1;

// The extension is what follows the name's last ".".
QString attExtensionOf(const QString& name)
{
    const int dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString attEntry(const QString& list, int n, const char* suffix)
{
    return ParGet(list, attachmentEntryKey(n, QLatin1String(suffix)));
}

// A title bar has no access keys and would show the "&" as it stands.
QString attWithoutAccessKey(QString text) { return text.remove(u'&'); }

} // namespace

QString attachmentSizeText(int64_t bytes)
{
    // Integer division cuts: 1100 bytes give 11000 / 1024 = 10 tenths, shown as "1" without a
    // decimal; 1536 bytes give 15 tenths, shown with one.
    const int64_t tenths = std::max<int64_t>(bytes, 0) * 10 / 1024;
    return QLocale().toString(double(tenths) / 10, 'f', tenths % 10 == 0 ? 0 : 1);
}

AttForm::AttForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("AttForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    resize(ui::pixelsFromTwips(attFormWidth), ui::pixelsFromTwips(attFormHeight));

    // The list gets no place here, and the zeros below are provisional too: arrange sets them from
    // the window's size.
    AttList2 = new grid::Grid(this);
    AttList2->setObjectName(QStringLiteral("AttList2"));
    TotalLab = ui::placeControl<ui::Label>(this, "TotalLab", 0, attMargin, attTotalWidth, attTotalHeight);
    TotalLab->setAlignment(attRightAligned);
    DelButt = ui::placeControl<ui::Button>(this, "DelButt", attMargin, 0, attWideButtonWidth, attButtonHeight);
    ButtsPic = ui::placeControl<ui::PictureBox>(this, "ButtsPic", 0, 0, attStripWidth, attStripHeight);
    ButtsPic->setBorderStyle(0);
    OpenButt = ui::placeControl<ui::Button>(ButtsPic, "OpenButt", 0, 0, attWideButtonWidth, attButtonHeight);
    SaveButt = ui::placeControl<ui::Button>(ButtsPic, "SaveButt", 1920, 0, attWideButtonWidth, attButtonHeight);
    CancelButt = ui::placeControl<ui::Button>(ButtsPic, "CancelButt", 3840, 0, attCancelButtonWidth, attButtonHeight);
    CancelButt->setCancel(true);

    ui::on(this, &ui::Form::Load, this, &AttForm::Form_Load);
    ui::on(this, &ui::Form::Activate, this, &AttForm::Form_Activate);
    ui::on(this, &ui::Form::Resize, this, &AttForm::Form_Resize);
    ui::on(OpenButt, &ui::Button::Click, this, &AttForm::OpenButt_Click);
    ui::on(SaveButt, &ui::Button::Click, this, &AttForm::SaveButt_Click);
    ui::on(DelButt, &ui::Button::Click, this, &AttForm::DelButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &AttForm::CancelButt_Click);
    ui::on(AttList2, &grid::Grid::mouseDown, this, &AttForm::AttList2_MouseDown);
    ui::on(AttList2, &grid::Grid::mouseMove, this, &AttForm::AttList2_MouseMove);
    ui::on(AttList2, &grid::Grid::doubleClicked, this, &AttForm::AttList2_DblClick);
}

void AttForm::Form_Load()
{
    setCaption(attWithoutAccessKey(txGetText(1110, 0)));
    CancelButt->setCaption(txGetText(8, 0));
    SaveButt->setCaption(txGetText(1110, 1));
    DelButt->setCaption(txGetText(1110, 2));
    OpenButt->setCaption(txGetText(1110, 3));
    move((ui::pixelsFromTwips(ui::Screen::Width()) - width()) / 2,
        (ui::pixelsFromTwips(ui::Screen::Height()) - height()) / 2);
}

// Coming back from an opened file rebuilds the list, as the files may have changed.
void AttForm::Form_Activate() { SetAttForm(); }

void AttForm::Form_Resize() { arrange(); }

// Works in twips and from the bottom up: the buttons keep to the lower edge and the list takes the
// height left above them, down to 0 in a very small window.
void AttForm::arrange()
{
    const double w = ui::twipsFromPixels(width());
    const double h = ui::twipsFromPixels(height());
    TotalLab->Move(w - attMargin - TotalLab->Width());
    const double buttonsTop = h - DelButt->Height() - attMargin;
    DelButt->Move(attMargin, buttonsTop);
    ButtsPic->Move(w - ButtsPic->Width() - attMargin, buttonsTop);
    AttList2->setGeometry(ui::pixelsFromTwips(attMargin), ui::pixelsFromTwips(attListTop),
        ui::pixelsFromTwips(std::max(w - 2 * attMargin, 0.0)),
        ui::pixelsFromTwips(std::max(buttonsTop - attListTop - attMargin, 0.0)));
}

void AttForm::SetAttForm()
{
    arrange();
    const int count = std::max(attachmentCount(AttFileSS), 0);
    tsSetupIconList(*AttList2, attRowFactor, QStringLiteral("atts"));
    int64_t total = 0;
    for (int i = 0; i < count; ++i) {
        const QString path = attEntry(AttFileSS, i, "addedfrom");
        // A negative size counts as 0, so that one bad entry cannot lower the total.
        const auto bytes = int64_t(std::llround(std::max(mathSafeVal(attEntry(AttFileSS, i, "size"), true), 0.0)));
        total += bytes;
        const QString name = glFileName(path);
        // The icon must be in the image list under "ext:" before a row refers to it.
        qeEnsureExtIcon(name);
        tsAddIconListRow(*AttList2, QStringLiteral("file") + QString::number(i), name,
            QStringLiteral("ext:") + attExtensionOf(name),
            glFileDir(path) + QStringLiteral("\r\n") + attachmentSizeText(bytes) + QStringLiteral("\r\n")
                + attEntry(AttFileSS, i, "modified"));
    }
    // After the loop, since qeEnsureExtIcon may have added images for the rows just made.
    tsTakeMenuImages(*AttList2);
    DelButt->setVisible(AttCanEdit);
    // Cut once from the summed bytes, so it can exceed the sum of the sizes shown: two files of
    // 1100 bytes show 1 each, but 2200 bytes give 2.1.
    TotalLab->setCaption(txGetText(1116, 3) + attachmentSizeText(total) + QStringLiteral(" Kb"));
}

// Sorted upward whatever the order of the rows on screen; DelButt_Click relies on it when it
// deletes from the end.
std::vector<int16_t> AttForm::selectedAttachments() const
{
    std::vector<int16_t> numbers;
    for (const grid::PositionRange& range : AttList2->selectedRanges()) {
        for (int position = range.first; position <= range.last; ++position) {
            // Ranges count positions on screen while keys belong to rows, so each position is
            // translated first; "file12" then gives 12.
            const QString key = AttList2->rowKey(AttList2->rowAtPosition(position));
            if (key.startsWith(QLatin1String("file")))
                numbers.push_back(int16_t(key.mid(4).toInt()));
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void AttForm::OpenButt_Click()
{
    for (const int16_t n : selectedAttachments()) {
        // A file that yields no path is passed over and the others still open.
        const QString path = neExtractFileValue(AttFileSS, n, QString(), QStringLiteral("try_save_old_name"));
        if (!path.isEmpty())
            qeOpenAttachment(int32_t(mathSafeVal(attEntry(AttFileSS, n, "id"), true)), path, AttRecID);
    }
}

void AttForm::SaveButt_Click()
{
    const std::vector<int16_t> chosen = selectedAttachments();
    if (chosen.empty())
        return;
    const QString target
        = suSaveFileDialog(QStringLiteral("*.*|*.*"), txGetText(1111, 0), QStringLiteral("Attaches"), false);
    if (target == QLatin1String("cancel") || target.isEmpty())
        return;
    // Only the folder of the chosen path is used; the name typed in the dialog is dropped.
    const QString folder = glFileDir(target);
    // The files after one that cannot be written would fail the same way.
    for (const int16_t n : chosen) {
        if (neExtractFileValue(AttFileSS, n, folder, QStringLiteral("try_save_old_name")).isEmpty()) {
            glTellFileNotWritten(QDir::toNativeSeparators(folder + glFileName(attEntry(AttFileSS, n, "addedfrom"))));
            return;
        }
    }
}

void AttForm::DelButt_Click()
{
    // The button is hidden without the right to edit, but the method is public and checks for
    // itself.
    if (!AttCanEdit)
        return;
    const std::vector<int16_t> chosen = selectedAttachments();
    if (chosen.empty())
        return;
    if (suMsgBox(txGetText(1111, 1), MsgBoxYesNo | MsgBoxQuestion) != AnswerYes)
        return;
    // Later entries move down as one is taken out, so the highest goes first.
    for (auto n = chosen.rbegin(); n != chosen.rend(); ++n)
        attDelete(AttFileSS, *n);
    // The row keys still hold the old numbers; without the rebuild the next action would take the
    // wrong entries.
    SetAttForm();
}

// Hiding leaves AttFileSS as it is, deletions included, for the launcher to read.
void AttForm::CancelButt_Click() { Hide(); }

bool AttForm::dragStartsAt(QPoint point) const
{
    const grid::HitResult hit = AttList2->hitTest(point);
    return hit.area == grid::HitArea::DataCell && hit.row != 0 && AttList2->rowSelected(hit.row)
        && !selectedAttachments().empty();
}

// Extracts every selected file, so startDrag calls it only after the cheaper test of the press
// point. Files without a path are left out, and the list of URLs may end up empty.
std::unique_ptr<QMimeData> AttForm::dragData() const
{
    QList<QUrl> files;
    for (const int16_t n : selectedAttachments()) {
        const QString path = neExtractFileValue(AttFileSS, n, QString(), QStringLiteral("try_save_old_name"));
        if (!path.isEmpty())
            files << QUrl::fromLocalFile(path);
    }
    auto data = std::make_unique<QMimeData>();
    data->setUrls(files);
    return data;
}

void AttForm::AttList2_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint point)
{
    // Kept for AttList2_DblClick, which is given no point of its own.
    m_mouse = point;
    m_press = button == Qt::LeftButton ? std::optional<QPoint>(point) : std::nullopt;
}

// The drag starts once the pointer has moved a little with the left button held, so that a
// click or a double click on a selected row still reaches the list.
void AttForm::AttList2_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPoint point)
{
    m_mouse = point;
    // The distance is the sum of both directions: 6 pixels across and 4 down make 10.
    if (buttons != Qt::LeftButton || !m_press
        || (point - *m_press).manhattanLength() < QApplication::startDragDistance())
        return;
    // Taking the press out lets one press start one drag at most. The press point is used, as the
    // pointer may have left the row by now.
    const QPoint from = *std::exchange(m_press, std::nullopt);
    startDrag(from);
}

void AttForm::startDrag(QPoint point)
{
    if (!dragStartsAt(point))
        return;
    std::unique_ptr<QMimeData> data = dragData();
    if (data->urls().isEmpty())
        return;
    // The drag takes ownership of the data, hence release(); Qt deletes the drag object itself.
    // Only copying is offered, so a target is not invited to move the extracted files away.
    auto* drag = new QDrag(this);
    drag->setMimeData(data.release());
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void AttForm::AttList2_DblClick()
{
    if (AttList2->hitTest(m_mouse).area == grid::HitArea::DataCell)
        OpenButt_Click();
}

AttForm& gAttForm()
{
    // The pointer turns null if the window is deleted, and the next call makes a new one. The exit
    // routine deletes the window while the application object still exists, which widgets need.
    static QPointer<AttForm> window;
    if (!window) {
        window = new AttForm;
        qAddPostRoutine([] { delete window; });
    }
    return *window;
}

} // namespace korva
