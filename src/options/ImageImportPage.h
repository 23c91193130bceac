// The image import page of the settings dialog (mode 6): whether a picture put into an image
// element is converted to JPEG, whether it is reduced in size, and the largest side it is
// reduced to. The choices live in the Tags of the two group panels ("0" ask, "1" never,
// "2" always) and in the size box; the launcher reads them back after OK.
#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class TextBox;
} // namespace ui

class OptionsForm;

inline constexpr int16_t optionsImageImportMode = 6;

class ImageImportPage final : public QObject {
    Q_OBJECT
public:
    // The page's controls on the form's ImageFieldFrame.
    explicit ImageImportPage(OptionsForm& form);

    ui::ControlArray<ui::PictureBox> ImPic;  // 0 JPEG conversion, 1 size; their Tags hold the choices
    ui::ControlArray<ui::PictureBox> ImHead; // the section header of each panel
    ui::ControlArray<ui::OptionButton> JPEGOption;
    ui::ControlArray<ui::OptionButton> SizeOption;
    ui::ControlArray<ui::Label> ImLabel;
    ui::TextBox* ImSizeText {};

    // Mode 6 set-up: the caption, the one tab and the captions of the page.
    void setup();
    // The controls from the element's parameters ("imjpeg", "imresize", "imresizeto").
    void load(const QString& elementParams);
    // The choices into the element's parameters.
    void store(QString& elementParams) const;

private:
    void JPEGOption_Click(int16_t index);
    void SizeOption_Click(int16_t index);
    void ImSizeText_Change();

    OptionsForm& m_form;
};

// Edits the image import settings of an image element's parameters in the settings dialog;
// they change only when the dialog is confirmed (true).
bool suEditImageImport(QString& elementParams);

} // namespace korva
