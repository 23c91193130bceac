// Making the designer's element property panel: the page list, the six pages and the frame of a
// multi-selection, with their fixed captions, and wiring their events.
#include "reportdesigner/AreaForm.h"

#include "base/LanguageTexts.h"
#include "dialogs/DialogPanels.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "tableview/IconList.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace korva {

namespace {

// Places of the panel in the window (twips).
constexpr double panelListLeft = 3000, panelListTop = 360, panelListWidth = 2535, panelListHeight = 1815;
// The page area starts 105 twips right of the list, which ends at 5535, and both end at 2175 from
// the top. If you change one, adjust the other to keep them in line.
constexpr double panelPageLeft = 5640, panelPageTop = 120, panelPageWidth = 4815, panelPageHeight = 2055;
// Controls on the pages start at 360 or lower, which keeps them clear of this header strip.
constexpr double panelHeadHeight = 300;
// The border page's box of four sides: each side a strip this thick around a square.
constexpr double borderSideThickness = 150, borderBoxWidth = 900, borderBoxHeight = 600;

// The pages are laid on one another in the same rectangle and start hidden. ShowPropPage decides
// which is visible, so a new page must be added to its list of conditions or it will never appear.
ui::Frame* panelPage(AreaForm* form, const char* name)
{
    auto* page = ui::placeControl<ui::Frame>(
        form, name, panelPageLeft, panelPageTop, panelPageWidth, panelPageHeight);
    page->setBorderStyle(0);
    page->hide();
    return page;
}

ui::Label* panelLabel(
    QWidget* parent, const char* name, double left, double top, double width, const QString& caption)
{
    auto* label = ui::placeControl<ui::Label>(parent, name, left, top, width, 285);
    label->setCaption(caption);
    return label;
}

// The limits are set here, before a handler is connected, so a value adjusted to a new range
// cannot write a property. The height is 420 twips; a row that needs less must shrink the slider
// afterwards.
ui::Slider* panelSlider(
    QWidget* parent, const char* name, double left, double top, double width, int min, int max, int tick)
{
    auto* slider = ui::placeControl<ui::Slider>(parent, name, left, top, width, 420);
    slider->setOrientation(Qt::Horizontal);
    slider->setMin(min);
    slider->setMax(max);
    slider->setTickFrequency(tick);
    slider->setTickPosition(QSlider::TicksBelow);
    return slider;
}

ui::PictureBox* panelSwatch(QWidget* parent, const char* name, double left, double top)
{
    auto* swatch = ui::placeControl<ui::PictureBox>(parent, name, left, top, 720, 300);
    swatch->setAutoRedraw(true);
    swatch->setBorderStyle(1);
    return swatch;
}

// The picture of an alignment button: a guide line on the aligned edge (or centre) and two bars
// of different lengths lined up on it.
QIcon alignButtonIcon(const QString& tag)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // A tag is "a", the axis letter and the edge mark, such as "ax1" or "ayc". The edge is read at
    // position 2, so the tag must have at least three characters.
    const bool vertical = tag.startsWith(u"ay");
    if (vertical) {
        // One drawing serves both axes. The turn sends a point (x, y) to (20 - y, x), so a guide
        // at the left becomes one at the top and a guide at the right one at the bottom. Without
        // the shift by 20 the turned picture would fall outside the pixmap.
        p.translate(20, 0);
        p.rotate(90);
    }
    const QChar edge = tag.at(2);
    p.setPen(QColor(0, 0, 160));
    // Mark 2 puts the guide at the right, c in the middle, and 1 and 3 both at the left.
    const int guide = edge == u'2' ? 17 : edge == u'c' ? 10 : 2;
    p.drawLine(guide, 1, guide, 18);
    // Mark 3 gets two bars of equal length, which is what tells its icon from that of mark 1.
    const int lengths[] = { edge == u'3' ? 15 : 12, edge == u'3' ? 15 : 7 };
    for (int bar = 0; bar < 2; ++bar) {
        const int w = lengths[bar];
        // Bars end at the guide, straddle it or start just after it. For mark 2 the bar of 12
        // starts at 17 - 12 = 5 and ends at 16; for c it starts at 10 - 6 = 4, and the bar of 7 at
        // 10 - 3 = 7.
        const int x = edge == u'2' ? guide - w : edge == u'c' ? guide - w / 2 : guide + 1;
        p.fillRect(QRect(x, 4 + bar * 7, w, 5), QColor(90, 90, 90));
    }
    return QIcon(pixmap);
}

} // namespace

void AreaForm::buildPanel()
{
    // The list pointer doubles as the mark that the panel exists. A second run would create every
    // control again and connect each handler twice. The pointer is set early, so a call made
    // during building also returns here, with later controls still unset.
    if (ElPropList2)
        return; // made once, whoever asks first

    ArPropLab = ui::placeControl<ui::Label>(this, "ArPropLab", panelListLeft, 100, panelListWidth, 240);
    ArPropLab->setCaption(txGetText(1601, 1));
    ElPropList2 = new grid::Grid(this);
    ElPropList2->setObjectName(QStringLiteral("ElPropList2"));
    // The grid takes pixels while the constants are twips, so they are divided by 15: 200, 24, 169
    // and 121.
    ElPropList2->setGeometry(
        int(panelListLeft / 15), int(panelListTop / 15), int(panelListWidth / 15), int(panelListHeight / 15));
    tsSetupIconList(*ElPropList2, 1.35, QString());
    // ShowPropPage finds the page by these keys, and the frame numbers do not follow them: prop0
    // is PubPFrame or MultiElFrame, prop1 PubPFrame4, prop2 PubPFrame3, prop3 PubPFrame5, prop4
    // PubPFrame2 and prop5 PubPFrame6. Text 1604 must keep the same order, as it names the rows.
    for (int16_t i = 0; i <= 5; ++i)
        tsAddIconListRow(
            *ElPropList2, QStringLiteral("prop%1").arg(i), txGetText(1604, i), QStringLiteral("prop"));
    ElPropList2->refresh();
    // Row 1 is the first page. It is chosen before selectionChanged is connected at the end, so
    // ShowPropPage cannot run while the frames are still null.
    ElPropList2->setCurrentRow(1);

    PubPFrame = panelPage(this, "PubPFrame");
    PubPFrame2 = panelPage(this, "PubPFrame2");
    PubPFrame3 = panelPage(this, "PubPFrame3");
    PubPFrame4 = panelPage(this, "PubPFrame4");
    PubPFrame5 = panelPage(this, "PubPFrame5");
    PubPFrame6 = panelPage(this, "PubPFrame6");
    NoTextFrame = panelPage(this, "NoTextFrame");
    MultiElFrame = panelPage(this, "MultiElFrame");
    // These frames get a header whose title ShowPropPage rewrites to the chosen row's text.
    // MultiElFrame is left out because its own header has a fixed title.
    ui::Frame* headed[]
        = { PubPFrame, PubPFrame2, PubPFrame3, PubPFrame4, PubPFrame5, PubPFrame6, NoTextFrame };
    PageHeadPic
        = std::make_unique<ui::ControlArray<ui::PictureBox>>(headed[0], QStringLiteral("PageHeadPic"));
    // The count must match the number of frames in headed. The control array is created on the
    // first frame, but each header is placed on its own one.
    for (int16_t i = 0; i < 7; ++i) {
        ui::PictureBox* head
            = ui::placeMember(*PageHeadPic, i, headed[i], 0, 0, panelPageWidth, panelHeadHeight);
        head->setAutoRedraw(true);
    }

    // Text page.
    taLabel6 = panelLabel(PubPFrame4, "taLabel6", 120, 420, 1300, txGetText(175, 0));
    // The position in this list is what the talign key stores, so the order of the items is part
    // of the saved data. Text 0 is the label and texts 1 to 4 become items 0 to 3.
    taAlignCombo = ui::placeControl<ui::ComboBox>(PubPFrame4, "taAlignCombo", 1500, 390, 2000);
    taAlignCombo->setStyle(2);
    for (int16_t i = 1; i <= 4; ++i)
        taAlignCombo->AddItem(txGetText(175, i));
    taLabel5 = panelLabel(PubPFrame4, "taLabel5", 120, 810, 1300, txGetText(210, 0));
    taFontButt = ui::placeControl<ui::Button>(PubPFrame4, "taFontButt", 1500, 780, 2000, 330);
    taFontButt->setCaption(txGetText(320, 1));
    taLabel8 = panelLabel(PubPFrame4, "taLabel8", 120, 1200, 1300, txGetText(1619, 0));
    taLineSpace = ui::placeControl<ui::TextBox>(PubPFrame4, "taLineSpace", 1500, 1170, 900, 300);
    taLabel8a = panelLabel(PubPFrame4, "taLabel8a", 120, 1590, 1300, txGetText(1619, 1));
    taColPic = panelSwatch(PubPFrame4, "taColPic", 1500, 1560);
    taCRButt = ui::placeControl<ui::Button>(PubPFrame4, "taCRButt", 2320, 1560, 900, 300);
    taCRButt->setCaption(QStringLiteral("<=>"));

    // Background page.
    taLabel1 = panelLabel(PubPFrame3, "taLabel1", 120, 420, 1300, txGetText(1617, 1));
    taColBkPic = panelSwatch(PubPFrame3, "taColBkPic", 1500, 390);
    taBkXButt = ui::placeControl<ui::Button>(PubPFrame3, "taBkXButt", 2270, 390, 330, 300);
    taBkXButt->setCaption(QStringLiteral("X"));
    taBkXButt->setToolTip(txGetText(1430, 0));
    taLabel4 = panelLabel(PubPFrame3, "taLabel4", 120, 810, 1300, txGetText(1617, 2));
    taPicButt = ui::placeControl<ui::Button>(PubPFrame3, "taPicButt", 1500, 780, 1500, 330);
    taPicButt->setCaption(txGetText(320, 1));
    taPicXButt = ui::placeControl<ui::Button>(PubPFrame3, "taPicXButt", 3050, 780, 330, 330);
    taPicXButt->setCaption(QStringLiteral("X"));
    taPicXButt->setToolTip(txGetText(1430, 1));
    taPicCheck = ui::placeControl<ui::CheckBox>(PubPFrame3, "taPicCheck", 120, 1200, 4500, 300);
    taPicCheck->setCaption(txGetText(1617, 3));
    taLabel9 = panelLabel(PubPFrame3, "taLabel9", 120, 1620, 1300, txGetText(1617, 4));
    // Both scales run from 30 to 300, which includes the 100 that taPicCheck_Click writes as the
    // reset value.
    taPicXSl = panelSlider(PubPFrame3, "taPicXSl", 1500, 1560, 1550, 30, 300, 30);
    taPicYSl = panelSlider(PubPFrame3, "taPicYSl", 3150, 1560, 1550, 30, 300, 30);

    // Border page.
    taLabel2 = std::make_unique<ui::ControlArray<ui::Label>>(PubPFrame5, QStringLiteral("taLabel2"));
    // The label with index 2 belongs to the box of sides; ShowElProps greys it for a figure.
    for (int16_t i = 0; i < 3; ++i) {
        ui::Label* label = ui::placeMember(*taLabel2, i, PubPFrame5, 120, 420 + i * 480, 1300, 285);
        label->setCaption(txGetText(1622, i));
    }
    taLineWSlider = panelSlider(PubPFrame5, "taLineWSlider", 1500, 360, 1500, 0, 3, 1);
    taBorderPic = panelSwatch(PubPFrame5, "taBorderPic", 1500, 870);
    BorderPartPic
        = std::make_unique<ui::ControlArray<ui::PictureBox>>(PubPFrame5, QStringLiteral("BorderPartPic"));
    BorderLine = std::make_unique<ui::ControlArray<ui::Shape>>(PubPFrame5, QStringLiteral("BorderLine"));
    const double borderBoxLeft = 1500, borderBoxTop = 1320;
    // The order is top, right, bottom, left. The index goes into the border_skip_part key and its
    // parity tells ShowElProps which way the line runs, so the order must not change. The strips
    // leave the corners free: the top one is 600 by 150 at (1650, 1320), the right one 150 by 300
    // at (2250, 1470).
    const struct {
        double left, top, width, height;
    } sides[] = {
        { borderBoxLeft + borderSideThickness, borderBoxTop, borderBoxWidth - 2 * borderSideThickness,
            borderSideThickness },
        { borderBoxLeft + borderBoxWidth - borderSideThickness, borderBoxTop + borderSideThickness,
            borderSideThickness, borderBoxHeight - 2 * borderSideThickness },
        { borderBoxLeft + borderSideThickness, borderBoxTop + borderBoxHeight - borderSideThickness,
            borderBoxWidth - 2 * borderSideThickness, borderSideThickness },
        { borderBoxLeft, borderBoxTop + borderSideThickness, borderSideThickness,
            borderBoxHeight - 2 * borderSideThickness },
    };
    for (int16_t i = 0; i < 4; ++i) {
        ui::PictureBox* part = ui::placeMember(
            *BorderPartPic, i, PubPFrame5, sides[i].left, sides[i].top, sides[i].width, sides[i].height);
        part->setBackColor(0xFFFFFF);
        // The line is a child of its strip, so its place is relative to the strip. It fills the
        // strip until ShowElProps gives it its thickness.
        ui::Shape* line = ui::placeMember(*BorderLine, i, part, 0, 0, sides[i].width, sides[i].height);
        line->setBorderStyle(0);
        line->setFillStyle(0);
        // Only the strip has a mouse handler. Without this the line would take clicks on itself,
        // and the middle of the side would not respond.
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    BorderPartPic->onEachMember([this](ui::PictureBox* part) {
        // The index is copied into the handler, which then needs neither the strip nor the mouse
        // position to say which side was clicked.
        const int16_t index = part->Index();
        ui::on(part->events(), &ui::ControlEvents::MouseUp, this,
            [index](
                AreaForm* form, int16_t, int16_t, double, double) { form->BorderPartPic_MouseUp(index); });
    });

    // Position page (its rules are PositionRules.cpp's).
    // One switch a row: the alignment switches' captions grow by their target's name.
    const double checkWidth = panelPageWidth - 240;
    // The five switches stand 270 apart, from 360 to 1440, so the last ends at 1710 where the two
    // buttons begin. Those end at 2040 in a page 2055 high, so a further row needs a new layout.
    VarXCheck = ui::placeControl<ui::CheckBox>(PubPFrame2, "VarXCheck", 120, 360, checkWidth, 270);
    VarXCheck->setCaption(txGetText(1615, 0));
    VarYCheck = ui::placeControl<ui::CheckBox>(PubPFrame2, "VarYCheck", 120, 630, checkWidth, 270);
    VarYCheck->setCaption(txGetText(1615, 1));
    // The two alignment switches get no caption here, because it includes the linked element and
    // is set by ShowElProps on each load.
    ElAlignXCheck = ui::placeControl<ui::CheckBox>(PubPFrame2, "ElAlignXCheck", 120, 900, checkWidth, 270);
    ElAlignYCheck = ui::placeControl<ui::CheckBox>(PubPFrame2, "ElAlignYCheck", 120, 1170, checkWidth, 270);
    ElFixPosCheck = ui::placeControl<ui::CheckBox>(PubPFrame2, "ElFixPosCheck", 120, 1440, checkWidth, 270);
    ElFixPosCheck->setCaption(txGetText(1668, 0));
    arPosUp = ui::placeControl<ui::Button>(PubPFrame2, "arPosUp", 120, 1710, 2000, 330);
    arPosUp->setCaption(txGetText(1620, 1));
    arPosDown = ui::placeControl<ui::Button>(PubPFrame2, "arPosDown", 2200, 1710, 2000, 330);
    arPosDown->setCaption(txGetText(1620, 2));
    // This label covers the same area as the first switches, from 420 to 1020, so it has to start
    // hidden.
    NoMultiPosLab = ui::placeControl<ui::Label>(PubPFrame2, "NoMultiPosLab", 120, 420, 4575, 600);
    NoMultiPosLab->setCaption(txGetText(1653, 1));
    NoMultiPosLab->hide();

    // Margins page.
    taMarLab = std::make_unique<ui::ControlArray<ui::Label>>(PubPFrame6, QStringLiteral("taMarLab"));
    taMarText = std::make_unique<ui::ControlArray<ui::TextBox>>(PubPFrame6, QStringLiteral("taMarText"));
    for (int16_t i = 0; i < 4; ++i) {
        // The labels stay without a caption until ShowElProps fills them, since their text
        // includes the current unit of measure.
        ui::placeMember(*taMarLab, i, PubPFrame6, 120, 420 + i * 390, 2000, 285);
        ui::placeMember(*taMarText, i, PubPFrame6, 2200, 390 + i * 390, 1200, 300);
    }

    // The frame of a multi-selection: the alignment buttons.
    MultiHeadPic = ui::placeControl<ui::PictureBox>(
        MultiElFrame, "MultiHeadPic", 0, 0, panelPageWidth, panelHeadHeight);
    MultiHeadPic->setAutoRedraw(true);
    // The title does not depend on the chosen row, so it is drawn once here and ShowPropPage
    // leaves it alone.
    SetSeparator(*MultiHeadPic, txGetText(1605, 0), false, true, true, QString(), -1);
    mLabel1 = panelLabel(MultiElFrame, "mLabel1", 120, 420, 2300, txGetText(1606, 0));
    mLabel2 = panelLabel(MultiElFrame, "mLabel2", 2580, 420, 2300, txGetText(1606, 1));
    AlignButt2 = std::make_unique<ui::ControlArray<ui::Button>>(MultiElFrame, QStringLiteral("AlignButt2"));
    // The first four tags are for the x axis and fill the left group; the last four are for y and
    // fill the right one. The loop below depends on this split.
    const char* alignTags[] = { "ax1", "ax2", "axc", "ax3", "ay1", "ay2", "ayc", "ay3" };
    for (int16_t i = 0; i < 8; ++i) {
        // Each group counts from its own left edge: button 5 stands at 2580 + 1 * 540 = 3120.
        const double left = (i < 4 ? 120 : 2580) + (i % 4) * 540;
        ui::Button* button = ui::placeMember(*AlignButt2, i, MultiElFrame, left, 750, 480, 480);
        // The tag has to be set before the icon, which is drawn from it.
        button->setTag(QString::fromLatin1(alignTags[i]));
        button->setIcon(alignButtonIcon(button->Tag()));
    }

    // The notice in place of a page that does not apply.
    NoTextLab = ui::placeControl<ui::Label>(NoTextFrame, "NoTextLab", 120, 700, panelPageWidth - 240, 600);
    NoTextLab->setAlignment(2);
    // The button is centred: (4815 - 2000) / 2 puts its left edge at 1407.5.
    NoTextButt = ui::placeControl<ui::Button>(
        NoTextFrame, "NoTextButt", (panelPageWidth - 2000) / 2, 1400, 2000, 400);
    NoTextButt->setCaption(txGetText(1451, 0));

    // Needs PubPFrame to exist, as it becomes the parent of the content controls. That method
    // connects its own controls' events.
    buildContentPage();

    // Events are connected after the controls here have their ranges, items and first row, so
    // building the panel cannot reach the handlers. Later changes made by code rely on ElAutoSet
    // instead.
    ui::on(ElPropList2, &grid::Grid::selectionChanged, this, &AreaForm::ShowPropPage);
    ui::on(taAlignCombo, &ui::ComboBox::Click, this, &AreaForm::taAlignCombo_Click);
    ui::on(taFontButt, &ui::Button::Click, this, &AreaForm::taFontButt_Click);
    ui::on(taLineSpace, &ui::TextBox::Change, this, &AreaForm::taLineSpace_Change);
    ui::on(taColPic, &ui::PictureBox::Click, this, &AreaForm::taColPic_Click);
    ui::on(taCRButt, &ui::Button::Click, this, &AreaForm::taCRButt_Click);
    ui::on(taColBkPic, &ui::PictureBox::Click, this, &AreaForm::taColBkPic_Click);
    ui::on(taBkXButt, &ui::Button::Click, this, &AreaForm::taBkXButt_Click);
    ui::on(taPicButt, &ui::Button::Click, this, &AreaForm::taPicButt_Click);
    ui::on(taPicXButt, &ui::Button::Click, this, &AreaForm::taPicXButt_Click);
    ui::on(taPicCheck, &ui::CheckBox::Click, this, &AreaForm::taPicCheck_Click);
    ui::on(taPicXSl, &ui::Slider::Change, this, &AreaForm::taPicXSl_Change);
    ui::on(taPicYSl, &ui::Slider::Change, this, &AreaForm::taPicYSl_Change);
    ui::on(taLineWSlider, &ui::Slider::Change, this, &AreaForm::taLineWSlider_Change);
    ui::on(taBorderPic, &ui::PictureBox::Click, this, &AreaForm::taBorderPic_Click);
    ui::on(VarXCheck, &ui::CheckBox::Click, this, &AreaForm::VarXCheck_Click);
    ui::on(VarYCheck, &ui::CheckBox::Click, this, &AreaForm::VarYCheck_Click);
    ui::on(ElAlignXCheck, &ui::CheckBox::Click, this, &AreaForm::ElAlignXCheck_Click);
    ui::on(ElAlignYCheck, &ui::CheckBox::Click, this, &AreaForm::ElAlignYCheck_Click);
    ui::on(ElFixPosCheck, &ui::CheckBox::Click, this, &AreaForm::ElFixPosCheck_Click);
    // The two order buttons on the position page call the form's own commands directly, without a
    // handler of their own.
    ui::on(arPosUp, &ui::Button::Click, this, &AreaForm::BringToFront);
    ui::on(arPosDown, &ui::Button::Click, this, &AreaForm::SendToBack);
    taMarText->on(&ui::TextBox::Change, this, &AreaForm::taMarText_Change);
    AlignButt2->on(&ui::Button::Click, this, &AreaForm::AlignButt2_Click);
    // The button of the notice shares its handler with MRConfig on the content page and carries
    // the same text, so both must keep the same meaning.
    ui::on(NoTextButt, &ui::Button::Click, this, &AreaForm::MRConfig_Click);
}

void AreaForm::buildContentPage()
{
    // The controls for the different kinds of content share this one page and overlap on purpose:
    // taFieldButt, taMathButt, taSpecCombo and taFigCombo all start at (120, 630). They cannot be
    // shown together, so each load has to settle which of them are visible.
    QWidget* page = PubPFrame;
    taLabel3 = panelLabel(page, "taLabel3", 120, 360, 4575, QString());
    taTextText = ui::placeControl<ui::TextBox>(page, "taTextText", 120, 660, 4575, 1300);
    taTextText->setMultiLine(true);

    taFieldButt = ui::placeControl<ui::Button>(page, "taFieldButt", 120, 630, 2900, 330);
    MRConfig = ui::placeControl<ui::Button>(page, "MRConfig", 3100, 630, 1600, 330);
    MRConfig->setCaption(txGetText(1451, 0));
    taRecLab = panelLabel(page, "taRecLab", 120, 1080, 1500, txGetText(1501, 0));
    taRecCombo = ui::placeControl<ui::ComboBox>(page, "taRecCombo", 1700, 1050, 3000);
    taRecCombo->setStyle(2);
    // Text 0 is the label beside the list, so text i becomes item i - 1.
    for (int16_t i = 1; i <= 3; ++i)
        taRecCombo->AddItem(txGetText(1501, i));

    taMathButt = ui::placeControl<ui::Button>(page, "taMathButt", 120, 630, 4575, 330);

    taSpecCombo = ui::placeControl<ui::ComboBox>(page, "taSpecCombo", 120, 630, 4575);
    taSpecCombo->setStyle(2);
    // The texts carry one extra character in front, which is cut off for display. Since the loop
    // starts at 0, the item's position equals its text number, from 0 to 14.
    for (int16_t i = 0; i <= 14; ++i)
        taSpecCombo->AddItem(txGetText(1505, i).mid(1));
    taLabel3b = panelLabel(page, "taLabel3b", 120, 1020, 1500, QString());
    taSpecName = ui::placeControl<ui::TextBox>(page, "taSpecName", 1700, 990, 3000, 300);
    // Shares its place with taSpecName, and with a height of 600 it reaches down to 1590, over the
    // row of taSpecText. It stops at 4250 to leave room for its button.
    taVarText = ui::placeControl<ui::TextBox>(page, "taVarText", 1700, 990, 2550, 600);
    taVarText->setMultiLine(true);
    taVarButt = ui::placeControl<ui::Button>(page, "taVarButt", 4300, 990, 400, 300);
    taVarButt->setCaption(QStringLiteral("..."));
    taLabel3a = panelLabel(page, "taLabel3a", 120, 1380, 1500, QString());
    taSpecText = ui::placeControl<ui::TextBox>(page, "taSpecText", 1700, 1350, 3000, 300);

    // The format row ends at 1980, just inside the page, but lies over the lower part of the tall
    // text box at the top.
    taLabel3f = panelLabel(page, "taLabel3f", 120, 1710, 1500, QString());
    taFormatText = ui::placeControl<ui::TextBox>(page, "taFormatText", 1700, 1680, 2550, 300);
    taFormatButt = ui::placeControl<ui::Button>(page, "taFormatButt", 4300, 1680, 400, 300);
    taFormatButt->setCaption(QStringLiteral("..."));

    StatIButt = ui::placeControl<ui::Button>(page, "StatIButt", 120, 660, 2500, 400);
    StatIButt->setCaption(txGetText(1656, 1));

    taFigCombo = ui::placeControl<ui::ComboBox>(page, "taFigCombo", 120, 630, 2500);
    taFigCombo->setStyle(2);
    for (int16_t i = 0; i <= 4; ++i)
        taFigCombo->AddItem(txGetText(1655, i));
    taFigPic = ui::placeControl<ui::PictureBox>(page, "taFigPic", 120, 990, 4575, 1020);
    taFigPic->setBorderStyle(0);
    // The labels are children of taFigPic, as are the sliders, so showing or hiding that box takes
    // the whole group with it.
    FigLab = std::make_unique<ui::ControlArray<ui::Label>>(taFigPic, QStringLiteral("FigLab"));
    for (int16_t row = 0; row < 3; ++row) {
        // Names take the even indices and values the odd ones: row 1 has its name at 2 and its
        // value at 3. The names are texts 2 to 4, because text 1 belongs to StatIButt. Value
        // labels stay empty here.
        ui::Label* name = ui::placeMember(*FigLab, int16_t(2 * row), taFigPic, 0, 60 + row * 330, 1300, 285);
        name->setCaption(txGetText(1656, int16_t(2 + row)));
        ui::placeMember(*FigLab, int16_t(2 * row + 1), taFigPic, 4000, 60 + row * 330, 575, 285);
    }
    // The ranges set here are the limits a user can choose: 0 to 360 with a tick every 30, 3 to
    // 12, and 1 to 10. The tops follow the label rows, 330 apart.
    RotSlider = panelSlider(taFigPic, "RotSlider", 1400, 0, 2500, 0, 360, 30);
    VertexSlider = panelSlider(taFigPic, "VertexSlider", 1400, 330, 2500, 3, 12, 1);
    StarSlider = panelSlider(taFigPic, "StarSlider", 1400, 660, 2500, 1, 10, 1);
    // 22 pixels are 330 twips, exactly one row. The usual 420 would be 28 pixels and would cover
    // the top of the next slider. It also keeps the last one, ending at 990, inside the box of
    // 1020.
    for (ui::Slider* slider : { RotSlider, VertexSlider, StarSlider })
        slider->setFixedHeight(22);
    // Starts at the same point as taFigPic, so it is an alternative to that box and not an
    // addition.
    LinePic = ui::placeControl<ui::PictureBox>(page, "LinePic", 120, 990, 4575, 420);
    LinePic->setBorderStyle(0);
    // An array with the single index 0.
    LineLab = std::make_unique<ui::ControlArray<ui::Label>>(LinePic, QStringLiteral("LineLab"));
    ui::placeMember(*LineLab, 0, LinePic, 0, 60, 1700, 285)->setCaption(txGetText(1627, 0));
    LinePosButt = ui::placeControl<ui::Button>(LinePic, "LinePosButt", 1800, 0, 2700, 360);

    ChartPic = ui::placeControl<ui::PictureBox>(page, "ChartPic", 120, 660, 4575, 420);
    ChartPic->setBorderStyle(0);
    ChartButt = std::make_unique<ui::ControlArray<ui::Button>>(ChartPic, QStringLiteral("ChartButt"));
    // Two buttons of 2200 with a gap of 100 end at 4500, inside the box of 4575. Their texts are 1
    // and 2 for indices 0 and 1.
    for (int16_t i = 0; i < 2; ++i)
        ui::placeMember(*ChartButt, i, ChartPic, i * 2300, 0, 2200, 400)
            ->setCaption(txGetText(1870, int16_t(i + 1)));

    ui::on(taTextText, &ui::TextBox::Change, this, &AreaForm::taTextText_Change);
    ui::on(taFieldButt, &ui::Button::Click, this, &AreaForm::taFieldButt_Click);
    ui::on(taRecCombo, &ui::ComboBox::Click, this, &AreaForm::taRecCombo_Click);
    ui::on(MRConfig, &ui::Button::Click, this, &AreaForm::MRConfig_Click);
    ui::on(taMathButt, &ui::Button::Click, this, &AreaForm::taMathButt_Click);
    ui::on(taFormatText, &ui::TextBox::Change, this, &AreaForm::taFormatText_Change);
    ui::on(taFormatButt, &ui::Button::Click, this, &AreaForm::taFormatButt_Click);
    ui::on(taSpecCombo, &ui::ComboBox::Click, this, &AreaForm::taSpecCombo_Click);
    ui::on(taSpecText, &ui::TextBox::Change, this, &AreaForm::taSpecText_Change);
    ui::on(taSpecName, &ui::TextBox::Change, this, &AreaForm::taSpecName_Change);
    ui::on(taVarText, &ui::TextBox::Change, this, &AreaForm::taVarText_Change);
    ui::on(taVarButt, &ui::Button::Click, this, &AreaForm::taVarButt_Click);
    ui::on(StatIButt, &ui::Button::Click, this, &AreaForm::StatIButt_Click);
    ui::on(taFigCombo, &ui::ComboBox::Click, this, &AreaForm::taFigCombo_Click);
    // One handler serves the three sliders, so each connection carries its own slider. The pointer
    // is captured by value, because the loop variable is gone by the time the event arrives.
    for (ui::Slider* slider : { RotSlider, VertexSlider, StarSlider }) {
        const auto moved = [slider](AreaForm* form) { form->FigSlider_Change(slider); };
        ui::on(slider, &ui::Slider::Change, this, moved);
        // Scroll leads to the same code as Change, so FigSlider_Change must cope with being called
        // more than once for one movement.
        ui::on(slider, &ui::Slider::Scroll, this, moved);
    }
    ui::on(LinePosButt, &ui::Button::Click, this, &AreaForm::LinePosButt_Click);
    // Connected on the array, so both chart buttons reach the same handler.
    ChartButt->on(&ui::Button::Click, this, &AreaForm::ChartButt_Click);
}

} // namespace korva
