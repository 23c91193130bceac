// The wizard's connect page (mode 6): the server's address and port, the login and the
// database password; Finish connects as a client. The page also writes connection files, and
// opening one brings the page back filled in and connecting at once.
#include "wizard/WizardForm.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "common/WinServices.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/Help.h"
#include "dialogs/RecentFiles.h"
#include "net/ShareClient.h"
#include "net/ShareProtocol.h"
#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/Placement.h"
#include "store/OpenDatabaseFile.h"
#include "wizard/ServerAddresses.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

enum ConnectLabel : int16_t { AddressLab = 0, PasswordLab = 1, LoginLab = 2, LoginHeadingLab = 3, PortLab = 4 };
enum ConnectCombo : int16_t { AddressCombo = 0, PortCombo = 1 };
enum ConnectText : int16_t { PasswordText = 0, LoginText = 1 };

constexpr double connectLeft = 120;
constexpr double connectPortLeft = 3600;
constexpr double connectPasswordLeft = 2640;
constexpr double connectLabelHeight = 225;
constexpr double connectBoxHeight = 315;
constexpr int32_t connectLinkColor = ui::rgb(0, 0, 204);
constexpr int extraPorts = 4; // the port lists offer the default and the four after it

// The labels' places (left, top, width), by index.
struct ConnectPlace {
    double left;
    double top;
    double width;
};
constexpr ConnectPlace connectLabelPlaces[] = { { connectLeft, 480, 3375 }, { connectPasswordLeft, 1680, 2415 },
    { connectLeft, 1680, 2415 }, { connectLeft, 1320, 4935 }, { connectPortLeft, 480, 1455 } };

ui::Label* makeLink(QWidget* page, const char* name, double top)
{
    auto* link = ui::placeControl<ui::Label>(page, name, connectLeft, top, 4935, connectLabelHeight);
    link->setBackStyle(0);
    link->setUseMnemonic(false);
    link->setForeColor(connectLinkColor);
    link->setFontUnderline(true);
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

// The port box's number, rounded to a whole number (0 for no number).
int32_t portOf(const ui::ComboBox& box)
{
    return int32_t(std::lround(std::clamp(mathSafeVal(box.Text(), true), -2147483648.0, 2147483647.0)));
}

} // namespace

void WizardForm::FillPortList(ui::ComboBox& box)
{
    box.Clear();
    for (int port = netDefaultPort; port <= netDefaultPort + extraPorts; ++port)
        box.AddItem(QString::number(port));
    box.setText(QString::number(netDefaultPort));
}

void WizardForm::createConnectPage()
{
    QWidget* page = NetCFrame;
    netCLab(0)->setParent(page);
    netCCombo(0)->setParent(page);
    NetCText(0)->setParent(page);
    for (int16_t i = 1; i <= PortLab; ++i)
        netCLab.Load(i);
    netCCombo.Load(PortCombo);
    NetCText.Load(LoginText);
    for (ui::Label* label : netCLab.members()) {
        const ConnectPlace& place = connectLabelPlaces[label->Index()];
        label->Move(place.left, place.top, place.width, connectLabelHeight);
        label->setBackStyle(0);
        label->setUseMnemonic(false);
        label->show();
    }
    netCLab(LoginHeadingLab)->setFontBold(true);
    netCCombo(AddressCombo)->Move(connectLeft, 720, 3375, connectBoxHeight);
    netCCombo(PortCombo)->Move(connectPortLeft, 720, 1455, connectBoxHeight);
    for (ui::ComboBox* box : netCCombo.members()) {
        box->setStyle(0);
        box->show();
    }
    NetCText(LoginText)->Move(connectLeft, 1920, 2415, connectBoxHeight);
    NetCText(PasswordText)->Move(connectPasswordLeft, 1920, 2415, connectBoxHeight);
    NetCText(PasswordText)->setPasswordChar(QStringLiteral("*"));
    for (ui::TextBox* box : NetCText.members())
        box->show();
    netSaveButt = makeLink(page, "netSaveButt", 2520);
    NetCHelpLab = makeLink(page, "NetCHelpLab", 2820);
    NetCLogLab = ui::placeControl<ui::Label>(page, "NetCLogLab", connectLeft, 3300, 4935, connectLabelHeight);
    NetCLogLab->setBackStyle(0);
    NetCLogLab->setUseMnemonic(false);
    NetCLogLab->setFontBold(true);
    NetCLogLab->hide();

    ui::on(netSaveButt, &ui::Label::Click, this, &WizardForm::netSaveButt_Click);
    ui::on(NetCHelpLab, &ui::Label::Click, this, &WizardForm::NetCHelpLab_Click);
}

void WizardForm::FillAddressCombo()
{
    ui::ComboBox& box = *netCCombo(AddressCombo);
    box.Clear();
    const int count = std::clamp<int>(gProgram.netServerCount, 0, netServerSlots);
    for (int i = 0; i < count; ++i)
        box.AddItem(gProgram.netServers[size_t(i)]);
    box.setText(count > 0 ? gProgram.netServers[0] : QString());
}

void WizardForm::setupConnectPage()
{
    for (ui::Label* label : netCLab.members())
        label->setCaption(label->Index() == PortLab ? txGetText(1866, 0) : txGetText(1980, label->Index()));
    netSaveButt->setCaption(txGetText(1857, 2));
    NetCHelpLab->setCaption(txGetText(2550, 1));
    NetCLogLab->hide();
    FillPortList(*netCCombo(PortCombo));
    NetCText(LoginText)->setText(gProgram.netUserName);
    NetCText(PasswordText)->setText(QString());
    FillAddressCombo();
    // A connection file's line fills the address and port and connects as soon as the window
    // is up.
    const QString input = WizPic->Tag();
    if (input.isEmpty())
        return;
    if (const std::optional<ConnectionLine> line = readConnectionLine(input)) {
        netCCombo(AddressCombo)->setText(line->address);
        netCCombo(PortCombo)->setText(line->port);
        FinishOnActivate = true;
    }
}

void WizardForm::finishConnectPage()
{
    const QString address = netCCombo(AddressCombo)->Text().trimmed();
    // Without an address there is nothing to wait for: the user is asked for one.
    if (address.isEmpty()) {
        suMsgBox(txGetText(1858, 4), MsgBoxExclamation);
        setEnabled(true);
        suSafeSetFocus(netCCombo(AddressCombo));
        return;
    }
    // The address and the login are kept also when the connection then fails.
    pushRecentServerAddress(address);
    gProgram.netUserName = NetCText(LoginText)->Text();
    FillAddressCombo();
    netCCombo(AddressCombo)->setText(address);

    // Only Finish waits: the login dialog and the messages of the connect stand over the page.
    setEnabled(true);
    FinButt->setEnabled(false);
    NetCLogLab->setCaption(txGetText(2550, 0));
    NetCLogLab->show();
    repaint();
    ui::DoEvents();
    const int32_t port = portOf(*netCCombo(PortCombo));
    const bool connected
        = netConnect(address, port, gProgram.netUserName, NetCText(PasswordText)->Text(), false);
    NetCLogLab->hide();
    FinButt->setEnabled(true);
    if (!connected)
        return;
    // Host names do not depend on letter case: the entry is kept in lower case.
    suAddRecentFile((address + QStringLiteral("::") + QString::number(port)).toLower());
    Hide();
    gProgram.activateMainWindow = true;
}

void WizardForm::netSaveButt_Click()
{
    const QString path = suSaveFileDialog(gProgram.dbFileFilter, txGetText(1866, 2),
        winSpecialFolder(0) + QStringLiteral("/Remote DB"), false);
    if (path == QLatin1String("cancel"))
        return;
    // Connection files share the databases' extension: the open database is never written over.
    if (neIsOpenDatabaseFile(path)) {
        suMsgBox(glFillPlaceholder(txGetText(523, 0), path), MsgBoxExclamation);
        return;
    }
    QFile file(path);
    const QByteArray line
        = (connectionLineText(netCCombo(AddressCombo)->Text(), portOf(*netCCombo(PortCombo))) + QStringLiteral("\r\n"))
              .toUtf8();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(line) != line.size() || !file.flush()) {
        suMsgBox(file.errorString(), MsgBoxExclamation);
        return;
    }
    file.close();
    suMsgBox(txGetText(1857, 3), MsgBoxInformation);
}

void WizardForm::NetCHelpLab_Click()
{
    suShowHelp(QStringLiteral("net.htm"));
}

} // namespace korva
