// The splash window shown while the program starts, which is also the About box.
#pragma once

#include "dialogs/IntroWindow.h"
#include "platform/ui/Form.h"

#include <QImage>

#include <cstdint>

namespace korva {

namespace ui {
class Button;
class Label;
class PictureBox;
class TextBox;
} // namespace ui

inline constexpr int16_t introModeAbout = 2;
inline constexpr int16_t introModeSplash = 5;

class IntroForm final : public ui::Form {
    Q_OBJECT
public:
    explicit IntroForm(QWidget* parent = nullptr);

    // Sets the window up for gIntroMode: splash (no button, "Loading...") or About box.
    void InitMode();

    // The window's drawing: the logo stretched over it and the edition label.
    const QImage& Surface() const { return m_surface; }

    ui::PictureBox* BackPic{};
    ui::TextBox* actText{};
    ui::Label* Image1{};
    ui::PictureBox* AboutFrame{};
    ui::Label* Label3{};
    ui::Label* Label4{};
    ui::Label* BuildLab{};
    ui::Label* LoadingLab{};
    ui::Label* Label9{}; // the status of an upgrade run while a database opens; hidden until then
    ui::Button* OkButt{};

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Activate();
    void actText_Change();
    void OkButt_Click();
    void Image1_Click();
    void drawSurface();

    QImage m_surface;
    bool m_activated = false;
};

// The one splash and About window, created on first use.
IntroForm& introForm();

// Shows the window in a mode (2 About, 5 splash), modeless when asked (drawn before the call
// returns, so that it is seen however soon it is hidden), else modally.
void suShowIntroForm(int16_t mode, bool modeless);

} // namespace korva
