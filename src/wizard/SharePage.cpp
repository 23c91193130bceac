// The wizard's share page (mode 9): the port to serve the open database on, a backup copy
// first, and the addresses under which clients reach this computer. Finish starts serving.
#include "wizard/WizardForm.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/DatabaseToolLaunchers.h"
#include "dialogs/Help.h"
#include "net/ShareServer.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/Placement.h"
#include "store/BackupCopy.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/NetMode.h"


namespace korva {

namespace {

enum ShareCheck : int16_t { BackupCheck = 0, MonitorCheck = 1 };
enum ShareLink : int16_t { UsersLink = 0, HelpLink = 1 };

constexpr double shareLeft = 120;
constexpr double shareWidth = 4935;
constexpr double shareLabelHeight = 225;
constexpr int32_t shareLinkColor = ui::rgb(0, 0, 204);
constexpr int16_t usersPage = 1; // the users' page of the database properties

QString checkText(const ui::CheckBox& box) { return QString::number(box.Value() ? 1 : 0); }

} // namespace

void WizardForm::createSharePage()
{
    QWidget* page = NetSFrame;
    netSLab(0)->setParent(page);
    netSLab(0)->Move(shareLeft, 480, shareWidth, shareLabelHeight);
    netSLab(0)->setBackStyle(0);
    netSLab(0)->setUseMnemonic(false);
    netSLab(0)->show();
    netSPort = ui::placeControl<ui::ComboBox>(page, "netSPort", shareLeft, 720, 1455, 315);
    netSPort->setStyle(0);

    netSCheck(0)->setParent(page);
    netSCheck.Load(MonitorCheck);
    for (ui::CheckBox* box : netSCheck.members()) {
        box->Move(shareLeft, 1200 + 300 * box->Index(), shareWidth, 285);
        box->setBackColor(pageColor);
        box->show();
    }

    netSIPsLab(0)->setParent(page);
    netSIPsLab.Load(1);
    for (ui::Label* label : netSIPsLab.members()) {
        label->setBackStyle(0);
        label->setUseMnemonic(false);
        label->show();
    }
    // Two lines for the heading, which a translation may need ("... en esta dirección:").
    netSIPsLab(0)->Move(shareLeft, 1980, shareWidth, 2 * shareLabelHeight);
    netSIPsLab(0)->setFontBold(true);
    netSIPsLab(1)->Move(shareLeft, 1980 + 2 * shareLabelHeight + 15, shareWidth, 900 - shareLabelHeight - 15);
    netSIPsLab(1)->setAlignment(0);
    netSIPsLab(1)->setTextInteractionFlags(Qt::TextSelectableByMouse);

    NetSLinkLab(0)->setParent(page);
    NetSLinkLab.Load(HelpLink);
    for (ui::Label* link : NetSLinkLab.members()) {
        link->Move(shareLeft, 3180 + 240 * link->Index(), shareWidth, shareLabelHeight);
        link->setBackStyle(0);
        link->setUseMnemonic(false);
        link->setForeColor(shareLinkColor);
        link->setFontUnderline(true);
        link->setCursor(Qt::PointingHandCursor);
        link->show();
    }
    NetSLinkLab.on(&ui::Label::Click, this, &WizardForm::NetSLinkLab_Click);
}

void WizardForm::setupSharePage()
{
    netSLab(0)->setCaption(txGetText(1866, 1));
    netSCheck(BackupCheck)->setCaption(txGetText(1852, 1));
    netSCheck(MonitorCheck)->setCaption(txGetText(1852, 2));
    NetSLinkLab(UsersLink)->setCaption(txGetText(2550, 3));
    NetSLinkLab(HelpLink)->setCaption(txGetText(2550, 2));
    FillPortList(*netSPort);
    netSCheck(BackupCheck)->setValue(ParGetNum(gDbHead.Params, QStringLiteral("net_backup")) != 0 ? 1 : 0);
    // The server is watched in the program's own monitor window (its clients and its log).
    netSCheck(MonitorCheck)->setValue(ParGetNum(gDbHead.Params, QStringLiteral("net_monitor")) != 0 ? 1 : 0);
    netSCheck(MonitorCheck)->show();

    QString addresses = engine::ffGetComputerIPs().trimmed();
    addresses.replace(u'|', QStringLiteral("\r\n"));
    netSIPsLab(0)->setCaption(txGetText(1862, addresses.contains(QStringLiteral("\r\n")) ? 0 : 1));
    netSIPsLab(1)->setCaption(addresses);
}

// A port that is no whole number from 1 to 65535 is named to the user, who stays on the page;
// so does a start that fails (the reason was shown), so that another port can be tried.
void WizardForm::finishSharePage()
{
    bool whole = false;
    const int port = netSPort->Text().trimmed().toInt(&whole);
    if (!whole || port < 1 || port > 65535) {
        suMsgBox(glFillPlaceholder(txGetText(1866, 3), netSPort->Text()), MsgBoxExclamation);
        return;
    }
    if (netSCheck(BackupCheck)->Value())
        neMakeBackupCopy();
    ParSet(gDbHead.Params, QStringLiteral("net_backup"), checkText(*netSCheck(BackupCheck)));
    ParSet(gDbHead.Params, QStringLiteral("net_monitor"), checkText(*netSCheck(MonitorCheck)));
    gDatabase.netClientCount = 0;
    if (!netShareStart(port))
        return;
    Hide();
    if (netSCheck(MonitorCheck)->Value())
        suShowLogWindow();
}

void WizardForm::NetSLinkLab_Click(int16_t Index)
{
    if (Index == UsersLink)
        pvShowDatabaseProps(usersPage);
    else
        suShowHelp(QStringLiteral("net.htm"));
}

} // namespace korva
