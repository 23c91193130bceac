// What a window that shows forms carries: its canvas with the part tabs and scroll bars, and one
// control array per element kind on the canvas. The main window, the record window and the form
// designer each own one; the form engine reaches a window's element controls only through it.
#pragma once

#include "forms/ElementWidgets.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TextBox.h"

class QWidget;

namespace korva {

// The index of every array's template member: created with the window, hidden, never shown.
// Run-time members are numbered from 0 without gaps below it.
inline constexpr int16_t elementTemplateIndex = 32000;
inline constexpr int16_t elementKindCount = 15; // kinds 0..14

class FormHost {
public:
    // The canvas lies inside `backPic` with the tab strip and the scroll bars. A design host
    // shows combos as drawn pictures and HTML elements as placeholders. A host given no
    // `backPic` gets one: a frame made where the canvas and its scroll bars lie, holding the
    // canvas, so that the canvas scrolls inside it. A host may have no tab strip.
    FormHost(QWidget* window, ui::PictureBox* backPic, ui::PictureBox* mainPic,
        ui::PictureBox* formsSwitch, ui::ScrollBar* hScroll, ui::ScrollBar* vScroll, bool design);
    ~FormHost();
    FormHost(const FormHost&) = delete;
    FormHost& operator=(const FormHost&) = delete;

    QWidget* const Window;
    const bool Design;
    ui::PictureBox* const BackPic;
    ui::PictureBox* const MainPic;
    ui::PictureBox* const FormsSwitch;
    ui::ScrollBar* const HScroll1;
    ui::ScrollBar* const VScroll1;

    ui::ControlArray<ImageElement> SomeImage{MainPic, QStringLiteral("SomeImage"), elementTemplateIndex};
    ui::ControlArray<ui::Label> SomeLabel{MainPic, QStringLiteral("SomeLabel"), elementTemplateIndex};
    ui::ControlArray<ui::TextBox> SomeText{MainPic, QStringLiteral("SomeText"), elementTemplateIndex};
    ui::ControlArray<ui::PictureBox> SomeButt{MainPic, QStringLiteral("SomeButt"), elementTemplateIndex};
    ui::ControlArray<ui::ComboBox> SomeCombo{MainPic, QStringLiteral("SomeCombo"), elementTemplateIndex};
    ui::ControlArray<ui::PictureBox> ComboPic{MainPic, QStringLiteral("ComboPic"), elementTemplateIndex};
    ui::ControlArray<ui::CheckBox> SomeFlag{MainPic, QStringLiteral("SomeFlag"), elementTemplateIndex};
    ui::ControlArray<ui::TextBox> SomeTextM{MainPic, QStringLiteral("SomeTextM"), elementTemplateIndex};
    ui::ControlArray<ui::ListBox> SomeP{MainPic, QStringLiteral("SomeP"), elementTemplateIndex};
    ui::ControlArray<ui::Button> SomeRB{MainPic, QStringLiteral("SomeRB"), elementTemplateIndex};
    ui::ControlArray<RelationGrid> SomeMR2{MainPic, QStringLiteral("SomeMR2"), elementTemplateIndex};
    ui::ControlArray<ui::TextBox> SomeAT{MainPic, QStringLiteral("SomeAT"), elementTemplateIndex};
    ui::ControlArray<ui::Shape> SomeGr{MainPic, QStringLiteral("SomeGr"), elementTemplateIndex};
    ui::ControlArray<ui::Shape> SomeGrR{MainPic, QStringLiteral("SomeGrR"), elementTemplateIndex}; // design only
    ui::ControlArray<ImageElement> SomeStIm{MainPic, QStringLiteral("SomeStIm"), elementTemplateIndex};
    ui::ControlArray<richtext::RichTextBox> SomeRTF{MainPic, QStringLiteral("SomeRTF"), elementTemplateIndex};
    ui::ControlArray<HtmlElement> SomeHTML{MainPic, QStringLiteral("SomeHTML"), elementTemplateIndex};
};

// The form host of a window (or of its canvas); nullptr for a window that shows no forms.
FormHost* formHost(const QWidget* window);
// Whether the window is the loaded main window.
bool isMainWindow(const QWidget* window);
bool isDesignerWindow(const QWidget* window);

} // namespace korva
