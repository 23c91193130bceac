#include "wizard/WizardWindow.h"

#include "base/LanguageTexts.h"
#include "base/MainWindowLink.h"
#include "base/MsgBox.h"
#include "base/SessionState.h"
#include "common/NumberChecks.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/FormActivation.h"
#include "dialogs/WizardLaunch.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TextBox.h"
#include "wizard/WizardForm.h"
#include "wizard/WizardSteps.h"

#include <QApplication>
#include <QPointer>

#include <cmath>
#include <memory>

namespace korva {

namespace {

// A wizard opened from a shown one stands this far right of and below it (twips).
constexpr int32_t cascadeTwips = 400;

// A number handed over as text, as a 16-bit number (0 for no number or one out of range).
int16_t numberOf(const QString& text)
{
    return mathClampInt16(mathSafeVal(text, true));
}

// The area the first wizard is centred on (twips).
QRect centringArea()
{
    const QRect area = dialogCentringArea();
    return QRect(area.topLeft() * ui::twipsPerPixel, area.size() * ui::twipsPerPixel);
}

// The first wizard after program start is centred; each later one stands 400 twips right of
// and below the place the last one was given.
void placeWizard(WizardForm& wizard)
{
    if (gSession.WizardLeft == 0) {
        const QRect area = centringArea();
        gSession.WizardLeft = int32_t(std::lround((area.width() - wizard.Width()) / 2.0 + area.left()));
        gSession.WizardTop = int32_t(std::lround((area.height() - wizard.Height()) / 2.0 + area.top()));
    } else {
        gSession.WizardLeft += cascadeTwips;
        gSession.WizardTop += cascadeTwips;
    }
    wizard.Move(gSession.WizardLeft, gSession.WizardTop);
}

bool pageAvailable(int16_t page)
{
    if (wizardModeKnown(page))
        return true;
    suMsgBox(glFillPlaceholder(txGetText(3985, 2), page), MsgBoxExclamation);
    return false;
}

// Asks whether to make a template of the group for the record type; after one was made the
// export page opens again with the same arguments.
bool offerNewTemplate(int16_t group, int32_t formId, QString& params, QString& tag)
{
    const int32_t answer =
        suMsgBox(glFillPlaceholder(txGetText(3600, 3), txGetText(3650, group)), MsgBoxYesNoCancel | MsgBoxQuestion);
    if (answer != AnswerYes)
        return false;
    QString formText = QString::number(formId);
    QString groupText = QString::number(group);
    if (!suOpenWizardPage(wizardNewTemplatePage, formText, groupText))
        return false;
    return suOpenWizardPage(wizardExportPage, params, tag);
}

} // namespace

WizardForm& sharedWizard()
{
    static QPointer<WizardForm> form;
    if (!form) {
        form = new WizardForm;
        qAddPostRoutine([] { delete form; });
    }
    return *form;
}

bool openWizardWindow(int16_t page, QString& params, QString& tag)
{
    if (!pageAvailable(page))
        return false;
    std::unique_ptr<WizardForm> nested;
    if (sharedWizard().isVisible())
        nested = std::make_unique<WizardForm>();
    WizardForm& wizard = nested ? *nested : sharedWizard();

    switch (page) {
    case wizardParserFieldPage:
        wizard.psParSS = params;
        wizard.psFieldI = numberOf(tag);
        break;
    case wizardSummaryPage:
        wizard.tsGroupI = numberOf(params);
        break;
    case wizardExportPage:
    case wizardNewTemplatePage:
        wizard.toGroupNowI = numberOf(tag);
        break;
    case wizardNewParserPage:
        wizard.psSourceTypeI = numberOf(params);
        break;
    default:
        break;
    }
    wizard.actText->setTag(QString::number(page));
    wizard.WizPic->setTag(params);
    wizard.setTag(tag);
    wizard.load();
    placeWizard(wizard);
    // The box's change event sets the window up, so the stamp must differ from what it holds.
    QString stamp = activationStamp();
    if (stamp == wizard.actText->Text())
        stamp += QLatin1Char('0');
    wizard.actText->setText(stamp);
    // An export page with no template to offer is not shown: the user may make one first.
    if (page == wizardExportPage && wizard.toCombo(2)->ListCount() == 0) {
        const int16_t group = wizard.toGroupNowI;
        const ui::ComboBox& types = *wizard.toCombo(1);
        const int32_t formId = types.ListIndex() >= 0 ? types.ItemData(types.ListIndex()) : 0;
        if (nested)
            nested->unload();
        gSession.WizardLeft -= cascadeTwips;
        gSession.WizardTop -= cascadeTwips;
        return offerNewTemplate(group, formId, params, tag);
    }
    // Kept above the window it was opened over.
    QWidget* owner = QApplication::activeWindow() ? QApplication::activeWindow() : mainWindowLink().window();
    wizard.Show(true, nested ? static_cast<QWidget*>(&sharedWizard()) : owner);

    const bool confirmed = wizard.CancelButt->Tag() != QLatin1String("1");
    if (nested)
        nested->unload();
    gSession.WizardLeft -= cascadeTwips;
    gSession.WizardTop -= cascadeTwips;
    return confirmed;
}

void installWizardWindow()
{
    setWizardWindow(openWizardWindow);
}

} // namespace korva
