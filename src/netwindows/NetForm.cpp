/*
 * Builds the monitor window, fills its four panels and shows the one whose tab is selected. The
 * constructor only creates the controls and connects the handlers; sizes, captions, columns and
 * rows come with Form_Load, so the form has to be loaded before it is updated. The log grid copies
 * the rows from logWindowRows, both clients lists are rebuilt from gNetState.netClients, and the
 * activity log is read from gDbHead.Params, while the failed mails have a panel of their own. The
 * close box and CancelButt hide the window and leave it loaded, so updates go on reaching it.
 */
#include "netwindows/NetForm.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/Help.h"
#include "net/NetState.h"
#include "netwindows/FailedMailsPanel.h"
#include "netwindows/MonitorWindow.h"
#include "netwindows/ReadableLogLine.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "store/DbHead.h"
#include "store/MenuImages.h"
#include "store/NetMode.h"
#include "store/UserLookup.h"
#include "store/UsersGroups.h"
#include "tableview/IconList.h"
#include "tableview/ListGrids.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTreeWidgetItem>

#include <algorithm>

namespace korva {

namespace {

// The window's design, in twips.
constexpr int formWidth = 8400;
constexpr int formHeight = 5265;
constexpr double margin = 120;
constexpr double tabHeight = 4455;
constexpr double buttonWidth = 1215;
constexpr double buttonHeight = 375;
// The tab strip ends at 120 + 4455 = 4575, so these buttons start 165 twips below it and end at
// 5115, within the form's height of 5265.
constexpr double buttonsTop = 4740;
constexpr double panelButtonGap = 105; // between a panel's list and its button
constexpr int logTimeWidth = 1200;
constexpr int logTypeWidth = 1200;
constexpr double logRowFactor = 1.3;
constexpr double clientsRowFactor = 1.6;

// BuildTabs gives the tabs these keys and TabStrip1_Click compares them. Positions would not do,
// because the failed mails are the fourth tab or the second, depending on the sharing mode.
const QString logTabKey = QStringLiteral("log");
const QString clientsTabKey = QStringLiteral("clist");
const QString activityTabKey = QStringLiteral("alog");
const QString mailsTabKey = QStringLiteral("mails");
const QString clientImageKey = QStringLiteral("act_net");
const QString userImageKey = QStringLiteral("user");
const QString unknownUser = QStringLiteral("???");

// Client 7 has the key "clie7" in both clients lists; showClientActivity finds its row by it.
QString clientKey(int32_t clientId) { return QStringLiteral("clie") + QString::number(clientId); }

// A client: a screen on its stand with a link line.
void drawUserIcon(QPainter& p)
{
    const QColor colour(90, 140, 220);
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(colour);
    p.drawEllipse(QRectF(5.5, 1.5, 5, 5));
    // drawChord counts angles in sixteenths of a degree, so 180 * 16 is a half turn: the upper
    // half of the ellipse, closed by a straight line below the circle.
    p.drawChord(QRectF(3, 7, 10, 9), 0, 180 * 16);
}

QImage userImage() { return smallIcon(drawUserIcon); }

// A list or text box over the panel, with room below it for the panel's button when there is one.
void fillPanel(QWidget* control, const ui::PictureBox& panel, bool buttonBelow)
{
    // With a button the list gives up 375 + 105 = 480 twips, so a panel 4000 high leaves it 3520.
    // A panel lower than that gives height 0, not a negative one.
    const double height = panel.Height() - (buttonBelow ? buttonHeight + panelButtonGap : 0);
    control->setGeometry(0, 0, ui::pixelsFromTwips(panel.Width()), ui::pixelsFromTwips(std::max(height, 0.0)));
}

// Each shown column at least as wide as its caption, so that no header is cut; the widest column
// gives up what the others gained, so that the list keeps its width.
void fitColumnsToCaptions(grid::Grid& list)
{
    const QFontMetrics metrics(list.font());
    constexpr int captionPaddingPx = 16;
    // The caption is measured in pixels and column widths are in twips, so the sum is converted
    // before the two are compared.
    const auto needed = [&](int column) {
        return int(ui::twipsFromPixels(metrics.horizontalAdvance(list.columnCaption(column)) + captionPaddingPx));
    };
    int gained = 0;
    int widest = -1;
    for (int column = 0; column < list.columnCount(); ++column) {
        if (list.columnHidden(column) || list.columnCaption(column).isEmpty())
            continue;
        if (list.columnWidth(column) < needed(column)) {
            gained += needed(column) - list.columnWidth(column);
            list.setColumnWidth(column, needed(column));
        }
        // Compared after the widening above, so a column that has just grown can be the widest;
        // among equals the first one is kept.
        if (widest < 0 || list.columnWidth(column) > list.columnWidth(widest))
            widest = column;
    }
    // With widths 1000 and 3000 and captions needing 1200 and 900, the first column grows by 200
    // and the second shrinks to 2800. The widest never goes below its own caption, so the list can
    // still end up wider than before.
    if (widest >= 0 && gained > 0)
        list.setColumnWidth(widest, std::max(needed(widest), list.columnWidth(widest) - gained));
}

} // namespace

NetForm::NetForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("NetForm"));
    // CustomizeWindowHint drops the default title bar buttons; only the title and the close box
    // are asked for, with none to minimize or maximize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::pixelsFromTwips(formWidth), ui::pixelsFromTwips(formHeight));

    TabStrip1 = ui::placeControl<ui::TabStrip>(this, "TabStrip1", margin, margin, formWidth - 2 * margin, tabHeight);
    LogFrame = ui::placeControl<ui::PictureBox>(this, "LogFrame", 0, 0);
    ClientsFrame = ui::placeControl<ui::PictureBox>(this, "ClientsFrame", 0, 0);
    ALogFrame = ui::placeControl<ui::PictureBox>(this, "ALogFrame", 0, 0);
    MailsFrame = ui::placeControl<ui::PictureBox>(this, "MailsFrame", 0, 0);

    logList = new grid::Grid(LogFrame);
    logList->setObjectName(QStringLiteral("logList"));
    CopyButt = ui::placeControl<ui::Button>(LogFrame, "CopyButt", 0, 0, buttonWidth, buttonHeight);

    cList2 = new grid::Grid(ClientsFrame);
    cList2->setObjectName(QStringLiteral("cList2"));
    CList = new ui::ListView(ClientsFrame);
    CList->setObjectName(QStringLiteral("CList"));
    CList->hide();

    ALogText = ui::placeControl<ui::TextBox>(ALogFrame, "ALogText", 0, 0);
    ALogText->setMultiLine(true);
    ALogText->setScrollBars(3);
    ALogText->setLocked(true);
    ALogText->setFontName(QStringLiteral("Liberation Mono"));
    ALogText->setFontSize(9.75);
    ALogButt = ui::placeControl<ui::Button>(ALogFrame, "ALogButt", 0, 0, buttonWidth + 600, buttonHeight);

    MailsPanel = new FailedMailsPanel(MailsFrame);
    MailsPanel->setObjectName(QStringLiteral("MailsPanel"));

    HelpButt = ui::placeControl<ui::Button>(this, "HelpButt", margin, buttonsTop, buttonWidth, buttonHeight);
    CancelButt = ui::placeControl<ui::Button>(
        this, "CancelButt", formWidth - margin - buttonWidth, buttonsTop, buttonWidth, buttonHeight);
    CancelButt->setCancel(true);

    NetImages = new ui::ImageList(this);
    NetImages->setObjectName(QStringLiteral("NetImages"));
    NetImages->Add(userImage(), userImageKey);

    ui::on(this, &ui::Form::Load, this, &NetForm::Form_Load);
    ui::on(this, &ui::Form::QueryUnload, this, &NetForm::Form_QueryUnload);
    ui::on(TabStrip1, &ui::TabStrip::Click, this, &NetForm::TabStrip1_Click);
    ui::on(CopyButt, &ui::Button::Click, this, &NetForm::CopyButt_Click);
    ui::on(ALogButt, &ui::Button::Click, this, &NetForm::ALogButt_Click);
    ui::on(HelpButt, &ui::Button::Click, this, &NetForm::HelpButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &NetForm::CancelButt_Click);
}

// Every loading starts from the log rows kept now (none after an unloading) and builds the tabs
// for the sharing mode of that moment.
void NetForm::Form_Load()
{
    // The panels must be placed first: fillPanel and the buttons' position below are worked out
    // from the panels' sizes.
    for (ui::PictureBox* panel : { MailsFrame, ClientsFrame, LogFrame, ALogFrame })
        glPlaceTabPanel(*panel, *TabStrip1);
    fillPanel(logList, *LogFrame, true);
    fillPanel(cList2, *ClientsFrame, false);
    fillPanel(ALogText, *ALogFrame, true);
    fillPanel(MailsPanel, *MailsFrame, false);
    const double buttonTop = LogFrame->Height() - buttonHeight;
    CopyButt->Move(0, buttonTop);
    ALogButt->Move(0, buttonTop);

    setCaption(txGetText(2120, 2));
    CopyButt->setCaption(txGetText(2121, 0));

    tsSetupPlainList(*logList, logRowFactor);
    logList->setHeaderRowCount(1);
    logList->setSelectionMode(grid::SelectionMode::Multiple);
    const char* columnKeys[] = { "Time", "Type", "Desc" };
    for (int16_t i = 0; i < 3; ++i)
        logList->addColumn(QString::fromLatin1(columnKeys[i]), txGetText(2124, i));
    // The added columns count from 1: time, kind and text are 1, 2 and 3, the numbers
    // CopyButt_Click reads them by.
    logList->setColumnWidth(1, logTimeWidth);
    logList->setColumnWidth(2, logTypeWidth);
    const QList<LogRow>& rows = logWindowRows();
    // The kept rows run from oldest to newest. Going through them backwards and adding each at the
    // end puts the newest on top, where AddLine also inserts.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        putLogRow(*row, -1);

    // The strip and the panels are siblings that overlap; at the bottom of the stack the strip
    // cannot cover them.
    TabStrip1->lower();

    CList->setSmallIcons(NetImages);
    tsSetupIconList(*cList2, clientsRowFactor, clientsTabKey);
    fitColumnsToCaptions(*cList2);

    CancelButt->setCaption(txGetText(8, 0));
    HelpButt->setCaption(txGetText(5, 0));
    // The form can be loaded again after an unloading, and the five columns would otherwise be
    // added a second time.
    CList->ClearColumns();
    for (int16_t i = 0; i < 5; ++i)
        CList->AddColumn(txGetText(1856, i));

    // Comes after the columns are set up, because it also fills both clients lists.
    BuildTabs();
    MailsPanel->UpdateMailButts();
    // Called directly so that the panel of the selected tab shows and the others hide before any
    // click.
    TabStrip1_Click();
}

// The clients and the activity log belong to the database on this computer: a client of a
// server shows only the log and the failed mails.
void NetForm::BuildTabs()
{
    TabStrip1->ClearTabs();
    TabStrip1->AddTab(txGetText(2122, 0), logTabKey);
    // Mode 2 is the client of a server; it gets two tabs instead of four.
    if (gNetMode != 2) {
        TabStrip1->AddTab(txGetText(1854, 1), clientsTabKey);
        TabStrip1->AddTab(txGetText(6200, 0), activityTabKey);
    }
    TabStrip1->AddTab(txGetText(1865, 0), mailsTabKey);
    ALogButt->setCaption(txGetText(6210, 0));
    UpdateClientsList(false);
}

QString NetForm::selectedTabKey() const
{
    const int selected = TabStrip1->SelectedIndex();
    // Tabs count from 1. The empty key matches no tab, so with none selected TabStrip1_Click hides
    // all four panels.
    return selected > 0 ? TabStrip1->TabKey(selected) : QString();
}

void NetForm::TabStrip1_Click()
{
    const QString key = selectedTabKey();
    ClientsFrame->setVisible(key == clientsTabKey);
    MailsFrame->setVisible(key == mailsTabKey);
    LogFrame->setVisible(key == logTabKey);
    ALogFrame->setVisible(key == activityTabKey);
    // Read again at every change of tab, so the activity log is current when its tab comes up.
    aLogTextRefresh();
}

// Each call brings in one row, so taking out at most one keeps the grid within logWindowRowLimit.
// Positions count from 0 with the header first: with 1 header row and 501 records, the last record
// is at 1 + 501 - 1 = 501.
void NetForm::AddLine(const LogRow& row)
{
    const int added = putLogRow(row, 0);
    // The oldest row, at the bottom, leaves as the kept rows do.
    if (logList->recordRowCount() > logWindowRowLimit)
        logList->removeRow(logList->rowAtPosition(logList->headerRowCount() + logList->recordRowCount() - 1));
    logList->ensureVisible(added);
}

int NetForm::putLogRow(const LogRow& row, int index)
{
    // Lowered before the test below, so "Error" counts as well; the test looks for a part of the
    // kind, so a longer kind that contains "error" is red too.
    const QString kind = row.kind.toLower();
    const int added = logList->insertRow(index,
        { row.time.toLocalTime().toString(QStringLiteral("hh:mm:ss")), kind, readableLogLine(row.text) });
    if (kind.contains(QLatin1String("error"))) {
        grid::CellStyle red;
        red.foreColor = QColor(255, 0, 0);
        logList->setRowStyle(added, red);
    }
    return added;
}

void NetForm::UpdateClientsList(bool skipListSet)
{
    if (skipListSet)
        return;
    cList2->removeAllRows();
    CList->Clear();
    for (const NetClient& client : gNetState.netClients) {
        const UserDef* user = client.userIndex >= 0 ? userAtIndex(client.userIndex) : nullptr;
        const GroupDef* group = user ? groupAtIndex(user->GroupIndex) : nullptr;
        const QString userName = user ? user->Name : unknownUser;
        const QString cells[] = { user ? (group ? group->Name : QString()) : unknownUser, client.connectTime,
            client.lastActivity, QString::number(client.messageCount) };
        const QString key = clientKey(client.id);
        // This list takes the four cells as one text of four lines: group, connect time, last
        // activity and message count. CList gets the same values as separate columns after the
        // name.
        tsAddIconListRow(*cList2, key, userName, clientImageKey, QStringList(std::begin(cells), std::end(cells)).join(QStringLiteral("\r\n")));
        if (QTreeWidgetItem* item = CList->AddItem(key, userName, userImageKey))
            for (int i = 0; i < 4; ++i)
                ui::ListView::setSubItem(item, i + 1, cells[i]);
    }
}

void NetForm::showClientActivity(int32_t clientId)
{
    const int16_t index = netClientIndex(clientId);
    QTreeWidgetItem* item = CList->Item(clientKey(clientId));
    // The client may have left the table, or have no row yet; nothing is written then.
    if (index < 0 || !item)
        return;
    const NetClient& client = gNetState.netClients[size_t(index)];
    // UpdateClientsList puts cells[i] into sub-item i + 1, so the last activity, cells[2], is 3
    // and the message count, cells[3], is 4.
    ui::ListView::setSubItem(item, 3, client.lastActivity);
    ui::ListView::setSubItem(item, 4, QString::number(client.messageCount));
}

void NetForm::aLogTextRefresh()
{
    ALogText->setText(ParGet(gDbHead.Params, QStringLiteral("alog")));
}

void NetForm::CopyButt_Click()
{
    QString text;
    for (const grid::PositionRange& range : logList->selectedRanges()) {
        for (int position = range.first; position <= range.last; ++position) {
            // The selection is given in positions, while cells are read by row number. Header rows
            // that fall within a range are left out.
            const int row = logList->rowAtPosition(position);
            if (row == 0 || logList->rowKind(row) != grid::RowKind::Record)
                continue;
            // Takes the cells as shown: local time, kind in lower case and the text as
            // readableLogLine made it, not the kept row.
            text += copiedLogLine(logList->cellText(row, 1), logList->cellText(row, 2), logList->cellText(row, 3));
        }
    }
    // Cleared even when no record is selected, so the clipboard is then left empty rather than
    // holding an earlier copy.
    ui::Clipboard::Clear();
    if (!text.isEmpty())
        ui::Clipboard::SetText(text);
    ui::Beep();
}

void NetForm::ALogButt_Click()
{
    // No and Cancel both leave the activity log as it is.
    if (suMsgBox(txGetText(6210, 1), MsgBoxYesNoCancel) != AnswerYes)
        return;
    ParSet(gDbHead.Params, QStringLiteral("alog"), QString());
    aLogTextRefresh();
}

// The close box hides the window and keeps its log; the program's unloading goes on.
void NetForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode)
{
    if (UnloadMode != static_cast<int16_t>(ui::CloseReason::ControlMenu))
        return;
    // Stops the unloading, so the form stays loaded and loadedNetMonitor still finds it.
    Cancel = 1;
    Hide();
}

void NetForm::CancelButt_Click() { Hide(); }

void NetForm::HelpButt_Click() { suShowHelp(QStringLiteral("net.htm")); }

} // namespace korva
