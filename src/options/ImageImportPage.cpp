/*
 * Builds the image import controls by code, fills them from an element's parameter string and
 * writes the choices back. The constructor lays out two panels of three options, setup adds the
 * tab and the captions, and load selects the options, which fills the panel Tags that store reads
 * later. suEditImageImport runs load, activation and store in that order, so the caller's string
 * stays untouched until the dialog is confirmed.
 */
#include "options/ImageImportPage.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/FormActivation.h"
#include "dialogs/NumericBoxFilter.h"
#include "options/FreeOptionsForm.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

namespace korva {

namespace {

// The page's layout, in twips of ImageFieldFrame.
constexpr double imPanelLeft = 60;
constexpr double imPanelWidth = 6240;
constexpr double imHeadHeight = 300;
constexpr double imOptionLeft = 240;
constexpr double imOptionTop = 390;
constexpr double imOptionStep = 1980; // from one option to the next, left to right
constexpr double imOptionWidth = 1860;
constexpr double imOptionHeight = 255;
// 390 down to the options, 255 for the options and 90 below them make a row of 735 twips.
constexpr double imRowHeight = imOptionTop + imOptionHeight + 90;
constexpr double imSizeMin = 10;
constexpr double imSizeMax = 2000;
constexpr int16_t imChoices = 3;
const QString imDefaultSide = QStringLiteral("800"); // an element that never chose a size
// Where each choice (0 ask, 1 never, 2 always) stands in its row: ask, always, never.
constexpr int16_t imPlace[imChoices] = {0, 2, 1};

// A stored choice as an option: 0 ask, 1 never, 2 always; anything else acts as never.
int16_t storedChoice(const QString& params, const QString& key)
{
    const QString value = ParGet(params, key);
    if (value.isEmpty())
        return 0;
    const int32_t n = ParGetNum(params, key);
    // The text must equal the number as well as lie in range, so "02" and "7" both give 1, while
    // "2" gives 2.
    return n >= 0 && n < imChoices && value == QString::number(n) ? int16_t(n) : int16_t(1);
}

} // namespace

ImageImportPage::ImageImportPage(OptionsForm& form)
    : QObject(&form)
    , ImPic(form.ImageFieldFrame, QStringLiteral("ImPic"))
    , ImHead(form.ImageFieldFrame, QStringLiteral("ImHead"))
    , JPEGOption(form.ImageFieldFrame, QStringLiteral("JPEGOption"))
    , SizeOption(form.ImageFieldFrame, QStringLiteral("SizeOption"))
    , ImLabel(form.ImageFieldFrame, QStringLiteral("ImLabel"))
    , m_form(form)
{
    setObjectName(QStringLiteral("ImageImportPage"));
    ImPic.Load(1);
    ImPic(0)->Move(imPanelLeft, 60, imPanelWidth, imRowHeight);
    // The second panel starts 120 below the first, at 915, and is 420 higher, which leaves room
    // for the size label and box under its options.
    ImPic(1)->Move(imPanelLeft, 60 + imRowHeight + 120, imPanelWidth, imRowHeight + 420);
    for (int16_t group = 0; group < 2; ++group) {
        ui::PictureBox* panel = ImPic(group);
        panel->setBorderStyle(0);
        ui::PictureBox* head = group == 0 ? ImHead(0) : ImHead.Load(1);
        head->setParent(panel);
        head->Move(0, 0, imPanelWidth, imHeadHeight);
        head->setBorderStyle(0);
        ui::ControlArray<ui::OptionButton>& options = group == 0 ? JPEGOption : SizeOption;
        for (int16_t i = 0; i < imChoices; ++i) {
            ui::OptionButton* option = i == 0 ? options(0) : options.Load(i);
            option->setParent(panel);
            // The array index stays the stored choice and imPlace only picks the column: choice 1
            // stands at 240 + 2 * 1980 = 4200, choice 2 at 2220.
            option->Move(imOptionLeft + imPlace[i] * imOptionStep, imOptionTop, imOptionWidth, imOptionHeight);
            option->show();
        }
        head->show();
        panel->show();
    }
    ImLabel(0)->setParent(ImPic(1));
    const double sizeTop = imRowHeight;
    ImLabel(0)->Move(imOptionLeft + 240, sizeTop + 45, 2640, imOptionHeight);
    ImLabel(0)->setBackStyle(0);
    ImLabel(0)->show();
    ImSizeText = ui::placeControl<ui::TextBox>(ImPic(1), "ImSizeText", imOptionLeft + 2940, sizeTop, 900, 315);
    ImSizeText->show();

    // The handlers are connected once ImSizeText exists, because two of them use it without a
    // check.
    JPEGOption.on(&ui::OptionButton::Click, this, &ImageImportPage::JPEGOption_Click);
    SizeOption.on(&ui::OptionButton::Click, this, &ImageImportPage::SizeOption_Click);
    ui::on(ImSizeText, &ui::TextBox::Change, this, &ImageImportPage::ImSizeText_Change);
}

void ImageImportPage::setup()
{
    m_form.setCaption(txGetText(152, 0));
    m_form.MainTab->AddTab(txGetText(152, 1), QStringLiteral("imf_props"));
    for (int16_t i = 0; i < imChoices; ++i) {
        // Captions are taken by choice number, not by place on the row.
        glSetCaptionOnPanel(*JPEGOption(i), txGetText(153, i));
        glSetCaptionOnPanel(*SizeOption(i), txGetText(153, i));
    }
    for (int16_t group = 0; group < 2; ++group)
        SetSeparator(*ImHead(group), txGetText(152, int16_t(2 + group)), false, false, false, QStringLiteral("arsel"), -1);
    ImLabel(0)->setCaption(txGetText(152, 4));
}

void ImageImportPage::load(const QString& elementParams)
{
    // Selecting by code raises the Click, so the Tags always match the selected buttons.
    const int16_t jpeg = storedChoice(elementParams, QStringLiteral("imjpeg"));
    const int16_t size = storedChoice(elementParams, QStringLiteral("imresize"));
    JPEGOption(jpeg)->setValue(true);
    // The direct call sets the Tag even if the option was selected already. Running the handler
    // twice just writes the same value again.
    JPEGOption_Click(jpeg);
    SizeOption(size)->setValue(true);
    SizeOption_Click(size);
    const QString side = ParGet(elementParams, QStringLiteral("imresizeto"));
    // The default is shown for a missing side, and store then writes it, so confirming records 800
    // even when the pictures are not to be resized.
    ImSizeText->setText(side.isEmpty() ? imDefaultSide : side);
}

void ImageImportPage::store(QString& elementParams) const
{
    ParSet(elementParams, QStringLiteral("imjpeg"), ImPic(0)->Tag());
    ParSet(elementParams, QStringLiteral("imresize"), ImPic(1)->Tag());
    ParSet(elementParams, QStringLiteral("imresizeto"), ImSizeText->Text());
}

void ImageImportPage::JPEGOption_Click(int16_t index) { ImPic(0)->setTag(QString::number(index)); }

void ImageImportPage::SizeOption_Click(int16_t index)
{
    ImPic(1)->setTag(QString::number(index));
    const bool always = index == 2;
    ImSizeText->setEnabled(always);
    // load runs before the dialog is activated, when the box may not be visible yet, so the focus
    // moves only if it is.
    if (always && ImSizeText->isVisible())
        ImSizeText->setFocus();
}

void ImageImportPage::ImSizeText_Change() { glFilterNumericBox(*ImSizeText, true, imSizeMin, imSizeMax); }

bool suEditImageImport(QString& elementParams)
{
    OptionsForm* window = takeFreeOptionsForm();
    if (!window)
        return false;
    window->imageImport->load(elementParams);
    // A failed activation and a cancel mark of "1" both leave elementParams as it was.
    if (!suActivateForm(*window, optionsImageImportMode) || window->CancelButt->Tag() == QLatin1String("1"))
        return false;
    window->imageImport->store(elementParams);
    return true;
}

} // namespace korva
