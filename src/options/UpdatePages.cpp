// The update package pages: the title of an update file and its version rules, and what the
// update contains. The task wizard opens them when it saves a merge as an update file and reads
// the pages when they are confirmed.
#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "dialogs/DialogPanels.h"
#include "options/OptionsForm.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TabStrip.h"

namespace korva {

void OptionsForm::createUpdatePages()
{
    ui::PictureBox* rules = UpdateFrame(0);
    UpdLab(0)->setParent(rules);
    UpdLab(0)->Move(120, 180, 1500, 255);
    UpdText(0)->setParent(rules);
    UpdText(0)->Move(1680, 120, 4575, 315);
    UpdCheck(0)->setParent(rules);
    UpdCheck(0)->Move(120, 660, 6135, 315);
    UpdText.Load(1)->Move(480, 1080, 2400, 315);
    UpdCheck.Load(1)->Move(120, 1620, 6135, 315);
    UpdText.Load(2)->Move(480, 2040, 2400, 315);

    ui::PictureBox* content = UpdateFrame(1);
    UpdLab.Load(1)->setParent(content);
    UpdLab(1)->Move(120, 120, 6135, 255);
    UpdContentText = ui::placeControl<ui::TextBox>(content, "UpdContentText", 120, 420, 6135, 2475);
    UpdContentText->setMultiLine(true);
    UpdContentText->setScrollBars(2);
    UpdContentText->setLocked(true);

    for (auto* label : UpdLab.members()) {
        label->setBackStyle(0);
        label->show();
    }
    for (auto* box : UpdText.members())
        box->show();
    for (auto* check : UpdCheck.members())
        check->show();
    UpdCheck.on(&ui::CheckBox::Click, this, &OptionsForm::UpdCheck_Click);
}

// Once per loaded window: the captions of the pages.
void OptionsForm::loadUpdatePageTexts()
{
    UpdLab(0)->setCaption(txGetText(2862, 0));
    UpdLab(1)->setCaption(txGetText(2862, 4));
    glSetCaptionOnPanel(*UpdCheck(0), txGetText(2862, 1));
    glSetCaptionOnPanel(*UpdCheck(1), txGetText(2862, 2));
}

// Mode 17: the default title, both version rules off and their versions empty. The content box
// keeps what the caller put there.
void OptionsForm::setupUpdateMode()
{
    setCaption(txGetText(2850, 0));
    OkButt->setCaption(txGetText(2862, 3));
    MainTab->AddTab(txGetText(2850, 1), QStringLiteral("update0"));
    MainTab->AddTab(txGetText(2850, 2), QStringLiteral("update1"));
    UpdText(0)->setText(txGetText(2855, 0));
    for (int16_t rule : { 0, 1 }) {
        UpdCheck(rule)->setValue(0);
        UpdCheck_Click(rule);
        UpdText(int16_t(rule + 1))->setText(QString());
    }
}

// A version rule's box takes input only while the rule is ticked; it keeps its text meanwhile.
void OptionsForm::UpdCheck_Click(int16_t Index)
{
    UpdText(int16_t(Index + 1))->setEnabled(UpdCheck(Index)->Value() == 1);
}

QString OptionsForm::updatePackageSettings() const
{
    QString settings;
    ParSet(settings, QStringLiteral("update_title"), UpdText(0)->Text());
    ParSet(settings, QStringLiteral("update_from_ver"), UpdCheck(0)->Value() == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    ParSet(settings, QStringLiteral("update_from_ver_val"), UpdText(1)->Text());
    ParSet(settings, QStringLiteral("update_to_ver"), UpdCheck(1)->Value() == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    ParSet(settings, QStringLiteral("update_to_ver_val"), UpdText(2)->Text());
    return settings;
}

} // namespace korva
