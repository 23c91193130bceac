/*
 * Lays out, fills and reads back the settings page on which one user function is edited. The
 * constructor places the controls, setup writes the captions and adds the tab, and load and store
 * carry values between the controls and the function's Name and Params. The launcher at the end
 * joins them: it loads a free window, runs the dialog and stores after a confirmed close. Nothing
 * is written to the function before that store, so a cancelled dialog needs no undo.
 */
#include "options/UserFunctionPage.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "dialogs/FormActivation.h"
#include "options/FreeOptionsForm.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TabStrip.h"
#include "store/Database.h"
#include "store/Timers.h"


#include <algorithm>

namespace korva {

namespace {

// The page's layout, in twips of UFFrame.
constexpr double ufLabelLeft = 120;
constexpr double ufBoxLeft = 1440;
constexpr double ufNameWidth = 4800;
constexpr double ufParNameWidth = 1800;
constexpr double ufDescLeft = 3360;
constexpr double ufDescWidth = 2880;
constexpr double ufBoxHeight = 315;
constexpr double ufLabelHeight = 255;
constexpr double ufHeadingTop = 510;
constexpr double ufFirstRowTop = 780;
constexpr double ufRowStep = 390;
// Derived from the row count, here 780 + 3 * 390 + 90 = 2040, so that a further parameter slot
// pushes the return row and the note below it down.
constexpr double ufReturnTop = ufFirstRowTop + userFunctionParamSlots * ufRowStep + 90;
constexpr double ufReturnCheckWidth = 2040;
constexpr double ufNoteTop = ufReturnTop + 450;

QString ufParKey(const char* name, int index) { return QLatin1String(name) + QString::number(index); }

} // namespace

UserFunctionPage::UserFunctionPage(OptionsForm& form)
    : QObject(&form)
    , ufLab(form.UFFrame, QStringLiteral("ufLab"))
    , ufParLab(form.UFFrame, QStringLiteral("ufParLab"))
    , ufParText(form.UFFrame, QStringLiteral("ufParText"))
    , ufParDescText(form.UFFrame, QStringLiteral("ufParDescText"))
    , m_form(form)
{
    setObjectName(QStringLiteral("UserFunctionPage"));
    ui::PictureBox* frame = form.UFFrame;
    ufNameText = ui::placeControl<ui::TextBox>(frame, "ufNameText", ufBoxLeft, 90, ufNameWidth, ufBoxHeight);
    // Element 0 comes with the control array itself; the others must be loaded before they can be
    // moved or captioned. The parameter arrays below follow the same rule.
    for (int16_t i = 1; i <= 3; ++i)
        ufLab.Load(i);
    ufLab(0)->Move(ufLabelLeft, 120, ufBoxLeft - ufLabelLeft, ufLabelHeight);
    ufLab(1)->Move(ufBoxLeft, ufHeadingTop, ufParNameWidth, ufLabelHeight);
    ufLab(2)->Move(ufDescLeft, ufHeadingTop, ufDescWidth, ufLabelHeight);
    for (int16_t i = 0; i < userFunctionParamSlots; ++i) {
        if (i > 0) {
            ufParLab.Load(i);
            ufParText.Load(i);
            ufParDescText.Load(i);
        }
        const double top = ufFirstRowTop + i * ufRowStep;
        ufParLab(i)->Move(ufLabelLeft, top + 30, ufBoxLeft - ufLabelLeft, ufLabelHeight);
        ufParLab(i)->setCaption(QStringLiteral("Arg %1:").arg(i + 1));
        ufParLab(i)->setBackStyle(0);
        ufParText(i)->Move(ufBoxLeft, top, ufParNameWidth, ufBoxHeight);
        ufParDescText(i)->Move(ufDescLeft, top, ufDescWidth, ufBoxHeight);
    }
    ufRetCheck = ui::placeControl<ui::CheckBox>(frame, "ufRetCheck", ufLabelLeft, ufReturnTop, ufReturnCheckWidth, ufBoxHeight);
    // The text box takes what the check box leaves of the row: it starts at 120 + 2040 + 60 = 2220
    // and is 1440 + 4800 - 2220 = 4020 wide, ending at 6240 like the name box and the description
    // column.
    const double returnTextLeft = ufLabelLeft + ufReturnCheckWidth + 60;
    ufRetText = ui::placeControl<ui::TextBox>(
        frame, "ufRetText", returnTextLeft, ufReturnTop, ufBoxLeft + ufNameWidth - returnTextLeft, ufBoxHeight);
    ufLab(3)->Move(ufLabelLeft, ufNoteTop, ufBoxLeft + ufNameWidth - ufLabelLeft, 3 * ufLabelHeight);
    ufLab(3)->setWordWrap(true);
    for (ui::Label* label : ufLab.members()) {
        label->setBackStyle(0);
        label->show();
    }
    for (int16_t i = 0; i < userFunctionParamSlots; ++i) {
        ufParLab(i)->show();
        ufParText(i)->show();
        ufParDescText(i)->show();
    }
}

// Touches captions, the tool tip and the tab but no values, so it does not disturb what load has
// put into the controls.
void UserFunctionPage::setup()
{
    m_form.setCaption(txGetText(2210, 0));
    m_form.MainTab->AddTab(txGetText(2210, 1), QStringLiteral("ufprops"));
    for (int16_t i = 0; i <= 2; ++i)
        ufLab(i)->setCaption(txGetText(2201, int16_t(i + 1)));
    ufLab(3)->setCaption(txGetText(2203, 0));
    ufRetCheck->setCaption(txGetText(2203, 1));
    ufRetText->setToolTip(txGetText(2203, 2));
}

void UserFunctionPage::load(const UserFunction& function)
{
    ufNameText->setText(function.Name);
    // Any number other than 0 ticks the box; store writes the box's own value back.
    ufRetCheck->setValue(ParGetNum(function.Params, QStringLiteral("retval")) != 0 ? 1 : 0);
    ufRetText->setText(ParGet(function.Params, QStringLiteral("retdesc")));
    // A stored count beyond the page's rows shows the first three parameters.
    const int count = std::clamp<int>(ParGetNum(function.Params, QStringLiteral("parn")), 0, userFunctionParamSlots);
    // Rows from count on are emptied, since store takes every named row as a parameter and a
    // leftover name would be saved with this function.
    for (int16_t i = 0; i < userFunctionParamSlots; ++i) {
        ufParText(i)->setText(i < count ? ParGet(function.Params, ufParKey("parname", i)) : QString());
        ufParDescText(i)->setText(i < count ? ParGet(function.Params, ufParKey("pardesc", i)) : QString());
    }
}

void UserFunctionPage::store(UserFunction& function) const
{
    function.Name = ufNameText->Text();
    ParSet(function.Params, QStringLiteral("retval"), QString::number(ufRetCheck->Value()));
    ParSet(function.Params, QStringLiteral("retdesc"), ufRetText->Text());
    // Both the next free parameter number and, at the end, the count. Rows "A", blank and " B "
    // give parname0 "a", parname1 "b" and parn 2. A key left over from a higher number does no
    // harm, because load reads no further than parn.
    int kept = 0;
    for (int16_t i = 0; i < userFunctionParamSlots; ++i) {
        const QString name = ufParText(i)->Text().trimmed();
        if (name.isEmpty())
            continue;
        ParSet(function.Params, ufParKey("parname", kept), name.toLower());
        ParSet(function.Params, ufParKey("pardesc", kept), ufParDescText(i)->Text().trimmed());
        ++kept;
    }
    ParSet(function.Params, QStringLiteral("parn"), QString::number(kept));
}

void suEditUserFunctionProps(int16_t index)
{
    // The index must lie below both the declared count and the real size of the table, as the two
    // may differ.
    if (index < 0 || index >= std::min<int>(gDatabase.userFuncCount, int(gDatabase.userFuncs.size())))
        return;
    OptionsForm* window = takeFreeOptionsForm();
    if (!window)
        return;
    // The controls are filled before the dialog is activated, because activation returns when the
    // user has finished with it.
    window->userFunction->load(gDatabase.userFuncs[size_t(index)]);
    // Two ways to end without a change: the dialog was not shown or confirmed, or the Cancel
    // button carries the tag "1".
    if (!suActivateForm(*window, optionsUserFunctionMode) || window->CancelButt->Tag() == QLatin1String("1"))
        return;
    // The dialog is modal, but the function is looked up again in case the table changed.
    if (index < int(gDatabase.userFuncs.size()))
        window->userFunction->store(gDatabase.userFuncs[size_t(index)]);
}

} // namespace korva
