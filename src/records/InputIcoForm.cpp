/*
 * Shows one shared window over the database head's icon and picture lists and hands back the
 * chosen key through the window's Tag. chooseFromLibrary sets Tag and the mode before activating
 * the window, because the change of actText picks the set-up from them. In icon mode the grid view
 * passes mouse and keys to the window, which moves m_selIcon and repaints the whole grid into an
 * image. DrawIconGrid must run after every change of the icon count, since it renews m_lastIcon,
 * the limit for painting and selecting. OK writes the key to Tag and hides the window; the other
 * ways out leave Tag alone.
 */
#include "records/InputIcoForm.h"

#include "base/LanguageTexts.h"
#include "common/Colors.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/FormActivation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TextBox.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/HeadStream.h"
#include "store/MenuIcons.h"
#include "store/MenuImages.h"
#include "store/WriteFailure.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace korva {

// The icon grid: paints the library's icons from the menu image list, with the selection frame,
// and passes mouse and keys to the window.
class IconGridView final : public QWidget {
public:
    explicit IconGridView(InputIcoForm* owner)
        : QWidget(owner)
        , m_owner(owner)
    {
        setObjectName(QStringLiteral("Picture1"));
        // Strong focus lets the grid take the keyboard by tab and by click; without it the arrow
        // keys would not arrive here.
        setFocusPolicy(Qt::StrongFocus);
    }

    // The finished image, replaced as a whole by ShowIconSelection; painting the widget only
    // copies it.
    QImage Picture;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, Picture);
    }
    void mousePressEvent(QMouseEvent* event) override { m_owner->gridPressed(event->position().toPoint()); }
    // Qt sends the first press of a double click as an ordinary press, so the window already knows
    // the point.
    void mouseDoubleClickEvent(QMouseEvent*) override { m_owner->gridDoubleClicked(); }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Only the keys the grid uses are taken; the rest go to QWidget, which passes them on to
        // the window.
        const int key = event->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Left || key == Qt::Key_Right
            || key == Qt::Key_Up || key == Qt::Key_Down)
            m_owner->gridKey(key);
        else
            QWidget::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        // Key 0 matches no case in gridKey, so it only repaints, with a frame of 2 pixels when
        // focused and 1 when not.
        m_owner->gridKey(0);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QWidget::focusOutEvent(event);
        m_owner->gridKey(0);
    }

private:
    InputIcoForm* m_owner;
};

namespace {

// Sizes in pixels (the window's own scale).
constexpr int chooserWidth = 393;  // 5895 twips
constexpr int chooserHeight = 227; // 3405 twips
constexpr int chooserPanelHeight = 41;
constexpr int gridLeft = 24;
constexpr int gridTop = 80;
constexpr int gridHeight = 97;
constexpr int visibleRows = 5;
constexpr int previewLeft = 190; // the picture preview's rectangle on PicPic
constexpr int previewTop = 35;
constexpr int previewWidth = 160;
constexpr int previewHeight = 100;
// With exactly this many icons the library counts as unfilled and setUpIconMode seeds it.
constexpr int builtInIcons = 4;
constexpr int32_t noIconMessageButtons = 48;

const QString pictureModeTag = QStringLiteral("1");

QColor colourOf(int32_t color) { return ui::toQColor(color); }

// Red sits in the lowest byte: red 10, green 20, blue 30 give 10 + 5120 + 1966080 = 1971210.
int32_t rgbOf(const QColor& colour) { return colour.red() + 256 * colour.green() + 65536 * colour.blue(); }

} // namespace

InputIcoForm::InputIcoForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("InputIcoForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(chooserWidth, chooserHeight);
    // placeControl takes twips while the sizes here are pixels, at 15 twips each: 393 pixels are
    // 5895 twips. The scroll bar and the grid are placed by setGeometry, in pixels directly.
    const auto tw = [](int pixels) { return double(pixels) * 15; };

    PanelPic2 = ui::placeControl<ui::PictureBox>(this, "PanelPic2", 0, 0, tw(chooserWidth), tw(chooserPanelHeight));
    AddIconButt = ui::placeControl<ui::Button>(PanelPic2, "AddIconButt", tw(8), tw(8), tw(150), tw(25));

    VScroll1 = new ui::ScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setGeometry(4, gridTop, 17, gridHeight);
    Picture1 = new IconGridView(this);
    Picture1->setGeometry(gridLeft, gridTop, cellsPerRow * cellPixels, gridHeight);
    NoIconPic = ui::placeControl<ui::PictureBox>(this, "NoIconPic", tw(330), tw(44), tw(55), tw(33));
    NoIconLab = ui::placeControl<ui::Label>(NoIconPic, "NoIconLab", 0, tw(9), tw(55), tw(16));
    NoIconLab->setAlignment(Qt::AlignCenter);
    PreviewPic = ui::placeControl<ui::PictureBox>(this, "PreviewPic", tw(344), tw(44), tw(41), tw(33));

    // PicPic covers pixels 43 to 186 down the window, the same area as the grid and the icon
    // previews, so each mode has to hide the other's controls.
    PicPic = ui::placeControl<ui::PictureBox>(this, "PicPic", 0, tw(43), tw(chooserWidth), tw(143));
    PicCombo = ui::placeControl<ui::ComboBox>(PicPic, "PicCombo", tw(8), tw(6), tw(377));
    PicCombo->setStyle(2); // a drop-down list
    PicMovePrev = ui::placeControl<ui::Button>(PicPic, "PicMovePic(0)", tw(8), tw(35), tw(30), tw(24));
    PicMoveNext = ui::placeControl<ui::Button>(PicPic, "PicMovePic(1)", tw(42), tw(35), tw(30), tw(24));
    PicMovePrev->setCaption(QStringLiteral("<"));
    PicMoveNext->setCaption(QStringLiteral(">"));
    Command1 = ui::placeControl<ui::Button>(PicPic, "Command1", tw(8), tw(64), tw(170), tw(22));
    Command2 = ui::placeControl<ui::Button>(PicPic, "Command2", tw(8), tw(89), tw(170), tw(22));
    Command3 = ui::placeControl<ui::Button>(PicPic, "Command3", tw(8), tw(114), tw(170), tw(22));

    PanelPic = ui::placeControl<ui::PictureBox>(this, "PanelPic", 0, tw(chooserHeight - chooserPanelHeight),
        tw(chooserWidth), tw(chooserPanelHeight));
    DelIconButt = ui::placeControl<ui::Button>(PanelPic, "DelIconButt", tw(8), tw(8), tw(120), tw(25));
    DelIconButt->hide();
    OkButt = ui::placeControl<ui::Button>(PanelPic, "OkButt", tw(207), tw(8), tw(85), tw(25));
    OkButt->setDefault(true);
    CancelButt = ui::placeControl<ui::Button>(PanelPic, "CancelButt", tw(300), tw(8), tw(85), tw(25));
    CancelButt->setCancel(true);
    actText = ui::placeControl<ui::TextBox>(this, "actText", 0, 0, tw(10), tw(10));
    actText->hide();

    // The handlers are connected last, so nothing set on the controls above can run one before all
    // of them exist.
    ui::on(this, &ui::Form::Load, this, &InputIcoForm::Form_Load);
    ui::on(this, &ui::Form::Activate, this, &InputIcoForm::Form_Activate);
    ui::on(this, &ui::Form::QueryUnload, this, &InputIcoForm::Form_QueryUnload);
    ui::on(actText, &ui::TextBox::Change, this, &InputIcoForm::actText_Change);
    ui::on(VScroll1, &ui::ScrollBar::Change, this, &InputIcoForm::DrawIconGrid);
    ui::on(AddIconButt, &ui::Button::Click, this, &InputIcoForm::AddIconButt_Click);
    ui::on(DelIconButt, &ui::Button::Click, this, &InputIcoForm::DelIconButt_Click);
    ui::on(Command1, &ui::Button::Click, this, &InputIcoForm::Command1_Click);
    ui::on(Command2, &ui::Button::Click, this, &InputIcoForm::Command2_Click);
    ui::on(Command3, &ui::Button::Click, this, &InputIcoForm::Command3_Click);
    ui::on(PicMovePrev, &ui::Button::Click, this, [](InputIcoForm* f) { f->PicMovePic_Click(0); });
    ui::on(PicMoveNext, &ui::Button::Click, this, [](InputIcoForm* f) { f->PicMovePic_Click(1); });
    ui::on(PicCombo, &ui::ComboBox::Click, this, &InputIcoForm::DrawPicturePreview);
    ui::on(OkButt, &ui::Button::Click, this, &InputIcoForm::OkButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &InputIcoForm::CancelButt_Click);
}

bool InputIcoForm::pictureMode() const { return PicPic->Tag() == pictureModeTag; }

QImage InputIcoForm::gridImage() const { return Picture1->Picture; }

QWidget* InputIcoForm::grid() const { return Picture1; }

void InputIcoForm::Form_Load()
{
    OkButt->setCaption(txGetText(3, 0));
    CancelButt->setCaption(txGetText(4, 0));
    glShadeBottomEdge(*PanelPic2);
    // Three lines across the bottom panel's top, in the top panel's colour darkened by 40, 30, 20.
    const int32_t base = rgbOf(colourOf(PanelPic2->BackColor()));
    QImage lines(chooserWidth, chooserPanelHeight, QImage::Format_RGB32);
    lines.fill(colourOf(PanelPic->BackColor()));
    QPainter painter(&lines);
    for (int i = 0; i < 3; ++i) {
        painter.setPen(colourOf(glShiftColor(base, -40 + 10 * i)));
        painter.drawLine(0, i, chooserWidth, i);
    }
    // Painting has to end before the image is handed over, as a painter must not stay active on an
    // image that others share.
    painter.end();
    PanelPic->setPicture(lines);
    Move((ui::Screen::Width() - Width()) / 2, (ui::Screen::Height() - Height()) / 2);
}

void InputIcoForm::Form_Activate()
{
    update();
    // The grid gets the focus so that the arrow keys work at once; in picture mode it is hidden.
    if (!pictureMode())
        Picture1->setFocus();
}

// The close box hides the window, which stays loaded for its launchers.
void InputIcoForm::Form_QueryUnload(int16_t& cancel, int16_t unloadMode)
{
    // Tag is left alone, so closing this way answers the key that was given, as Cancel does. Other
    // kinds of unload go ahead.
    if (unloadMode == static_cast<int16_t>(ui::CloseReason::ControlMenu)) {
        cancel = 1;
        Hide();
    }
}

void InputIcoForm::actText_Change()
{
    if (pictureMode())
        setUpPictureMode();
    else
        setUpIconMode();
    DelIconButt->setCaption(txGetText(847, 1));
}

void InputIcoForm::setUpIconMode()
{
    PicPic->hide();
    m_selIcon = -1;
    for (int32_t i = 0; i < gDatabase.head.IconCount; ++i) {
        const QString& key = gDbHead.IconKeys[size_t(i)];
        suEnsureMenuIcon(key);
        // The first match wins, but the loop runs on so that the remaining icons are made ready
        // for drawing. A key that is not in the library ends up on icon 0, even where no icon is
        // allowed.
        if (m_selIcon < 0 && key == Tag())
            m_selIcon = i;
    }
    // No key stands for no icon: where that choice is offered it is the one marked, so that OK
    // keeps an item without an icon as it was.
    if (m_selIcon < 0 && !(AllowNoIco && Tag().isEmpty()))
        m_selIcon = 0;
    setCaption(txGetText(200, 0));
    AddIconButt->setCaption(txGetText(847, 0));
    NoIconLab->setCaption(txGetText(847, 2));
    // The no-icon choice takes cell 0 and moves each icon one cell on. This must be set before the
    // grid is drawn.
    m_noIconCells = AllowNoIco ? 1 : 0;
    Picture1->show();
    DrawIconGrid();
    DelIconButt->show();
    // Seeding comes last: it draws the grid again with the added icons.
    if (gDatabase.head.IconCount == builtInIcons)
        SeedIconLibrary();
}

void InputIcoForm::setUpPictureMode()
{
    NoIconPic->hide();
    PreviewPic->hide();
    Picture1->hide();
    VScroll1->hide();
    PicPic->show();
    setCaption(txGetText(900, 0));
    AddIconButt->setCaption(txGetText(900, 1));
    Command1->setCaption(txGetText(901, 0));
    Command2->setCaption(txGetText(901, 1));
    Command3->setCaption(txGetText(901, 2));
    FillPictureCombo();
    DelIconButt->hide();
    // The first picture is the fallback; it stays selected when Tag matches no key.
    if (PicCombo->ListCount() > 0)
        PicCombo->setListIndex(0);
    for (int32_t i = 0; i < gDatabase.head.PictureCount && i < PicCombo->ListCount(); ++i) {
        if (gDbHead.PictureKeys[size_t(i)] == Tag()) {
            PicCombo->setListIndex(i);
            break;
        }
    }
    DrawPicturePreview();
}

void InputIcoForm::DrawIconGrid()
{
    m_lastIcon = gDatabase.head.IconCount - 1;
    const double rows = double(m_lastIcon) / cellsPerRow;
    if (rows > 4) { // 78 icons or more
        VScroll1->setMin(0);
        // The maximum leaves room for the no-icon cell. With 190 icons, 189 / 19 is about 9.95, so
        // the maximum is 6; the last icon, moved to cell 190, is in row 10, the fifth row shown
        // from row 6.
        VScroll1->setMax(int(std::floor(rows - 3)));
        VScroll1->show();
        m_firstRow = VScroll1->Value();
    } else {
        VScroll1->hide();
        // An old scroll position must not survive here, or the first rows would stay out of view
        // with no bar to bring them back.
        m_firstRow = 0;
    }
    ShowIconSelection();
}

void InputIcoForm::ShowIconSelection()
{
    QImage grid(cellsPerRow * cellPixels, gridHeight, QImage::Format_RGB32);
    grid.fill(Qt::white);
    QPainter painter(&grid);
    if (m_noIconCells == 1 && m_firstRow == 0) { // the no-icon cell: an empty square crossed out
        painter.setPen(QColor(200, 60, 60));
        painter.drawLine(4, cellPixels - 5, cellPixels - 5, 4);
    }
    for (int32_t i = 0; i <= m_lastIcon; ++i) {
        // With the no-icon cell, icon 18 falls in cell 19, the first of the second row.
        const int cell = i + m_noIconCells;
        const int row = cell / cellsPerRow - m_firstRow;
        // Five rows take 95 of the 97 pixels; one more row is let through for the strip that is
        // left.
        if (row < 0 || row >= visibleRows + 1)
            continue;
        const QImage icon = menuImage(gDbHead.IconKeys[size_t(i)]);
        painter.drawImage(QRect((cell % cellsPerRow) * cellPixels + 1, row * cellPixels + 1, 16, 16), icon);
    }
    // The no-icon choice, -1, becomes cell 0. A selection scrolled out of view gives a place
    // outside the image, where nothing is drawn.
    const int selectedCell = m_selIcon + m_noIconCells;
    const int frameWidth = Picture1->hasFocus() ? 2 : 1;
    painter.setPen(QPen(Qt::black, frameWidth));
    painter.setBrush(Qt::NoBrush);
    // The rectangle is set in by half the pen's width, so that either frame stays inside its
    // 19-pixel cell and does not run into the neighbours.
    painter.drawRect(QRectF((selectedCell % cellsPerRow) * cellPixels + frameWidth / 2.0,
        (selectedCell / cellsPerRow - m_firstRow) * cellPixels + frameWidth / 2.0, cellPixels - frameWidth,
        cellPixels - frameWidth));
    painter.end();
    Picture1->Picture = grid;
    Picture1->update();

    // The two boxes overlap in the window, so exactly one of them is shown.
    NoIconPic->setVisible(m_selIcon < 0);
    PreviewPic->setVisible(m_selIcon >= 0);
    if (m_selIcon >= 0 && m_selIcon <= m_lastIcon) {
        QImage preview(PreviewPic->width(), PreviewPic->height(), QImage::Format_RGB32);
        preview.fill(colourOf(PreviewPic->BackColor()));
        QPainter previewPainter(&preview);
        const QImage icon = menuImage(gDbHead.IconKeys[size_t(m_selIcon)]);
        previewPainter.drawImage(QRect((preview.width() - 32) / 2, (preview.height() - 32) / 2, 32, 32), icon);
        previewPainter.end();
        PreviewPic->setPicture(preview);
    }
}

void InputIcoForm::gridPressed(QPoint pixel)
{
    m_lastPress = pixel;
    // With m_firstRow 2 and a no-icon cell, the point (45, 25) gives (1 + 2) * 19 + 2 - 1 = 58.
    // The no-icon cell itself gives -1 and is taken by the first branch; a press past the last
    // icon picks no icon where allowed and otherwise changes nothing.
    const int k = (pixel.y() / cellPixels + m_firstRow) * cellsPerRow + pixel.x() / cellPixels - m_noIconCells;
    if (k <= m_lastIcon)
        m_selIcon = k;
    else if (AllowNoIco)
        m_selIcon = -1;
    ShowIconSelection();
}

void InputIcoForm::gridDoubleClicked()
{
    // The cell is worked out again because m_selIcon cannot tell the no-icon cell from the empty
    // area after the last icon: both may leave it at -1, but only the cell confirms.
    const int k = (m_lastPress.y() / cellPixels + m_firstRow) * cellsPerRow + m_lastPress.x() / cellPixels
        - m_noIconCells;
    if (k <= m_lastIcon)
        OkButt_Click();
}

void InputIcoForm::gridKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OkButt_Click();
        return;
    case Qt::Key_Right:
        m_selIcon = std::min(m_selIcon + 1, m_lastIcon);
        break;
    case Qt::Key_Down:
        // The selection stops at the ends: down from 70 with 80 as the last index gives 80, not
        // 89. The lower end is -1 with a no-icon cell and 0 without.
        m_selIcon = std::min(m_selIcon + cellsPerRow, m_lastIcon);
        break;
    case Qt::Key_Left:
        m_selIcon = std::max(m_selIcon - 1, -m_noIconCells);
        break;
    case Qt::Key_Up:
        m_selIcon = std::max(m_selIcon - cellsPerRow, -m_noIconCells);
        break;
    default: // the focus came or went: the frame's width follows it
        break;
    }
    ShowIconSelection();
}

void InputIcoForm::FillPictureCombo()
{
    // Rows keep the order of the head's arrays, so ListIndex serves as an index into them.
    // Clearing drops the selection, so callers set it again afterwards.
    PicCombo->Clear();
    for (int32_t i = 0; i < gDatabase.head.PictureCount; ++i)
        PicCombo->AddItem(gDbHead.PictureNames[size_t(i)]);
}

void InputIcoForm::OkButt_Click()
{
    if (pictureMode()) {
        const int index = PicCombo->ListIndex();
        // Without a valid selection Tag keeps the given key, and OK then answers the same as
        // Cancel.
        if (index >= 0 && index < gDatabase.head.PictureCount)
            setTag(gDbHead.PictureKeys[size_t(index)]);
    } else if (m_selIcon < 0) {
        setTag(QString());
    } else if (m_selIcon <= m_lastIcon) {
        setTag(gDbHead.IconKeys[size_t(m_selIcon)]);
    }
    Hide();
}

// Only the choice is dropped; library entries already added, renamed or deleted stay changed.
void InputIcoForm::CancelButt_Click() { Hide(); }

QString chooseFromLibrary(const QString& key, bool allowNoIcon, bool pictureMode)
{
    InputIcoForm& chooser = gInputIcoForm();
    if (chooser.isVisible()) { // in use by another caller
        activateFormWithTag(chooser, QString());
        return key;
    }
    chooser.setTag(key);
    // The no-icon choice exists in icon mode only.
    chooser.AllowNoIco = allowNoIcon && !pictureMode;
    chooser.PicPic->setTag(pictureMode ? pictureModeTag : QString());
    activateFormWithTag(chooser, QString());
    // Tag is read after the activation returns: by then OK has replaced it, or it still holds the
    // given key.
    const QString chosen = chooser.Tag();
    (void)neSaveHeadOrTell(); // a refusal was told; the head stays in memory for the next save
    return chosen;
}

InputIcoForm& gInputIcoForm()
{
    // The pointer turns null if the window is destroyed elsewhere, and the next call makes a new
    // one. The post routine deletes it while the application shuts down, since a widget must not
    // outlive the application object.
    static QPointer<InputIcoForm> window;
    if (!window) {
        window = new InputIcoForm;
        qAddPostRoutine([] { delete window; });
    }
    return *window;
}

} // namespace korva
