// The icon and picture chooser: one modal window in which the user chooses an icon of the open
// database's icon library (icon mode) or a picture of its picture library (picture mode), and
// adds, renames, updates and deletes library entries. Its launchers (dialogs/IconPicker.h,
// dialogs/PicturePicker.h) put the current key into Tag, choose the mode with PicPic's Tag ("1"
// picture mode), start the set-up through actText and read the chosen key back from Tag.
#pragma once

#include "platform/ui/Form.h"

#include <QImage>
#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class Button;
class ComboBox;
class Label;
class PictureBox;
class ScrollBar;
class TextBox;
} // namespace ui

class IconGridView;

class InputIcoForm final : public ui::Form {
    Q_OBJECT
public:
    static constexpr int cellsPerRow = 19;
    static constexpr int cellPixels = 19;

    explicit InputIcoForm(QWidget* parent = nullptr);

    bool AllowNoIco = false;

    ui::PictureBox* PanelPic2{};
    ui::Button* AddIconButt{};
    IconGridView* Picture1{};
    ui::ScrollBar* VScroll1{};
    ui::PictureBox* NoIconPic{};
    ui::Label* NoIconLab{};
    ui::PictureBox* PreviewPic{};
    ui::PictureBox* PicPic{};
    ui::ComboBox* PicCombo{};
    ui::Button* Command1{};
    ui::Button* Command2{};
    ui::Button* Command3{};
    ui::Button* PicMovePrev{}; // PicMovePic(0) "<"
    ui::Button* PicMoveNext{}; // PicMovePic(1) ">"
    ui::PictureBox* PanelPic{};
    ui::Button* DelIconButt{};
    ui::Button* OkButt{};
    ui::Button* CancelButt{};
    ui::TextBox* actText{};

    // The selected icon (-1 the no-icon choice), the first grid row shown.
    int SelIcon() const { return m_selIcon; }
    int FirstRow() const { return m_firstRow; }
    int NoIconCells() const { return m_noIconCells; }
    bool pictureMode() const;

    // Selects the cell under the point of the grid (pixels), as a press of the mouse there does.
    void gridPressed(QPoint pixel);
    // Confirms the icon under the point of the last press, as a double click does.
    void gridDoubleClicked();
    // The keyboard on the grid: Enter confirms, the arrows move the selection.
    void gridKey(int key);

    // The picture the grid shows, as painted (icons and the selection frame).
    QImage gridImage() const;
    QWidget* grid() const;

private:
    void Form_Load();
    void Form_Activate();
    void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);
    void actText_Change();
    void setUpIconMode();
    void setUpPictureMode();
    void DrawIconGrid();
    void ShowIconSelection();
    void SeedIconLibrary();
    void FillPictureCombo();
    void DrawPicturePreview();
    void AddIconButt_Click();
    void DelIconButt_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void PicMovePic_Click(int16_t index);
    void OkButt_Click();
    void CancelButt_Click();

    int m_selIcon = 0;
    int m_lastIcon = -1;
    int m_firstRow = 0;
    int m_noIconCells = 0;
    QPoint m_lastPress;
};

// The one chooser window, made on first use and kept (hidden) between uses.
InputIcoForm& gInputIcoForm();

// Opens the chooser on the key in icon or picture mode and answers the chosen key (the key
// given when cancelled); the database head is saved afterwards, whatever the user did, so that
// library changes reach the database. A chooser already open is refused with a message.
QString chooseFromLibrary(const QString& key, bool allowNoIcon, bool pictureMode);

} // namespace korva
