/*
 * Keeps a list of the messages in gNetState.failedMails and turns button clicks into calls to the
 * queue's functions. The click handlers do not change the rows themselves: the queue reports
 * through its added, removed, errorChanged and resendRunning signals, and the methods connected to
 * them update the list. A row and its message are tied by the message id in the row's key, not by
 * position. The constructor connects the signals, then fills the list from the queue as it stands.
 */
#include "netwindows/FailedMailsPanel.h"

#include "base/LanguageTexts.h"
#include "dialogs/SmallServices.h"
#include "net/FailedMails.h"
#include "net/NetState.h"
#include "platform/ui/Ui.h"
#include "store/MenuImages.h"

#include <QBoxLayout>
#include <QLocale>
#include <QPainter>

namespace korva {

namespace {

// Starts each row's key and is also the picture's key in m_images. Message 12 has the row key
// "mail12", from which suKeyNumber reads the id back.
const QString mailRowPrefix = QStringLiteral("mail");

// Sub-item numbers, in the order of the constructor's captions and widths. Number 0, the server,
// is the text handed to AddItem.
enum FailedMailColumn : int16_t { FailedAtColumn = 1, FailedToColumn, FailedSubjectColumn, FailedFilesColumn, FailedErrorColumn };

void paintFailedMailIcon(QPainter& p)
{
    p.setPen(QPen(QColor(70, 90, 140), 1));
    p.setBrush(QColor(250, 246, 226));
    p.drawRect(QRectF(1.5, 3.5, 13, 9));
    p.drawPolyline(QPolygonF({ QPointF(1.5, 3.5), QPointF(8, 9), QPointF(14.5, 3.5) }));
}

// The date takes the default locale's short form, while the time is 24-hour with seconds in every
// locale, such as 14:05:09.
QString mailFailureTimeText(const QDateTime& at)
{
    const QLocale locale;
    return locale.toString(at.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + at.time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

FailedMailsPanel::FailedMailsPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MailsFrame"));
    m_images = new ui::ImageList(this);
    m_images->Add(smallIcon(paintFailedMailIcon), mailRowPrefix);

    MailsList = new ui::ListView(this);
    MailsList->setObjectName(QStringLiteral("MailsList"));
    MailsList->setSmallIcons(m_images);
    MailsList->setMultiSelect(true);
    constexpr double widths[] = { 1300, 1900, 1500, 1400, 600, 2400 };
    // Caption 0 of text 1865 names the tab in NetForm, so column k takes caption k + 1: the error
    // column, 5, takes caption 6.
    for (int16_t k = 0; k < 6; ++k)
        MailsList->AddColumn(txGetText(1865, int16_t(k + 1)), widths[k], k == 4 ? 1 : 0);

    PWFrame = new ui::Frame(this);
    PWFrame->setObjectName(QStringLiteral("PWFrame"));
    PWLab = new ui::Label(PWFrame);
    PWLab->setObjectName(QStringLiteral("PWLab"));
    PWLab->setCaption(txGetText(1700, 0));
    auto* waitLayout = new QHBoxLayout(PWFrame);
    waitLayout->addWidget(PWLab);
    PWFrame->hide();

    ResendAllButt = new ui::Button(this);
    ResendButt = new ui::Button(this);
    RemoveButt = new ui::Button(this);
    ResendAllButt->setObjectName(QStringLiteral("ResendAllButt"));
    ResendButt->setObjectName(QStringLiteral("ResendButt"));
    RemoveButt->setObjectName(QStringLiteral("RemoveButt"));
    ResendAllButt->setCaption(txGetText(1867, 0));
    ResendButt->setCaption(txGetText(1867, 1));
    RemoveButt->setCaption(txGetText(1867, 2));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ResendAllButt);
    buttons->addWidget(ResendButt);
    buttons->addWidget(RemoveButt);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MailsList, 1);
    layout->addWidget(PWFrame);
    layout->addLayout(buttons);

    ui::on(ResendAllButt, &ui::Button::Click, this, &FailedMailsPanel::ResendAllButt_Click);
    ui::on(ResendButt, &ui::Button::Click, this, &FailedMailsPanel::ResendButt_Click);
    ui::on(RemoveButt, &ui::Button::Click, this, &FailedMailsPanel::RemoveButt_Click);

    FailedMailsSignals& queue = failedMailsSignals();
    connect(&queue, &FailedMailsSignals::added, this, &FailedMailsPanel::addRow);
    connect(&queue, &FailedMailsSignals::removed, this, &FailedMailsPanel::removeRow);
    connect(&queue, &FailedMailsSignals::errorChanged, this, &FailedMailsPanel::showError);
    connect(&queue, &FailedMailsSignals::resendRunning, this, &FailedMailsPanel::showResendRunning);

    for (const FailedMail& mail : gNetState.failedMails)
        addRow(mail.Id);
    // A resend may already be running when the panel is made, and its signal would then have been
    // missed.
    showResendRunning(mqResendRunning());
    UpdateMailButts();
}

void FailedMailsPanel::UpdateMailButts()
{
    const bool any = MailsList->ItemCount() > 0;
    ResendAllButt->setEnabled(any);
    ResendButt->setEnabled(any);
    RemoveButt->setEnabled(any);
}

// Gives ids rather than rows, so the result stays usable when rows come and go while the queue is
// worked on.
QSet<int32_t> FailedMailsPanel::selectedMailIds() const
{
    QSet<int32_t> ids;
    for (const QTreeWidgetItem* item : MailsList->selectedItems())
        ids.insert(suKeyNumber(ui::ListView::ItemKey(item)));
    return ids;
}

void FailedMailsPanel::ResendAllButt_Click() { mqResendEmails(true, selectedMailIds()); }

void FailedMailsPanel::ResendButt_Click() { mqResendEmails(false, selectedMailIds()); }

void FailedMailsPanel::RemoveButt_Click()
{
    // The buttons stay enabled during a resend, so this Tag is what keeps messages from being
    // removed under it.
    if (PWFrame->Tag() == QLatin1String("1")) {
        ui::Beep();
        return;
    }
    // Goes from the last row up, because removing a message takes its row out through removeRow
    // and moves the later ones up. With rows 2 and 3 selected, going down would remove 2, turn 3
    // into 2 and then pass over it.
    for (int row = MailsList->ItemCount(); row >= 1; --row) {
        const QTreeWidgetItem* item = MailsList->Item(row);
        if (item->isSelected())
            mqRemoveFailedMail(suKeyNumber(ui::ListView::ItemKey(item)));
    }
}

void FailedMailsPanel::addRow(int32_t id)
{
    const int32_t index = mqFindFailedMail(id);
    // The message may have left the queue already. The test must come before the cast below, which
    // would turn a negative index into a huge one.
    if (index < 0)
        return;
    const FailedMail& mail = gNetState.failedMails[size_t(index)];
    QTreeWidgetItem* item = MailsList->AddItem(mailRowPrefix + QString::number(id), mail.Server, mailRowPrefix);
    if (!item)
        return;
    ui::ListView::setSubItem(item, FailedAtColumn, mailFailureTimeText(mail.FailedAt));
    ui::ListView::setSubItem(item, FailedToColumn, mail.To);
    ui::ListView::setSubItem(item, FailedSubjectColumn, mail.Subject);
    ui::ListView::setSubItem(item, FailedFilesColumn, QString::number(mail.Attachments.size()));
    ui::ListView::setSubItem(item, FailedErrorColumn, mail.Error);
    UpdateMailButts();
}

void FailedMailsPanel::removeRow(int32_t id)
{
    // RemoveItem works by position, so the row is found by its key first; an id without a row
    // changes nothing.
    if (QTreeWidgetItem* item = MailsList->Item(mailRowPrefix + QString::number(id)))
        MailsList->RemoveItem(MailsList->ItemIndex(item));
    UpdateMailButts();
}

// Needs both the message and its row; when either is gone there is nothing to write.
void FailedMailsPanel::showError(int32_t id)
{
    const int32_t index = mqFindFailedMail(id);
    QTreeWidgetItem* item = MailsList->Item(mailRowPrefix + QString::number(id));
    if (index >= 0 && item)
        ui::ListView::setSubItem(item, FailedErrorColumn, gNetState.failedMails[size_t(index)].Error);
}

void FailedMailsPanel::showResendRunning(bool running)
{
    PWFrame->setTag(running ? QStringLiteral("1") : QString());
    PWFrame->setVisible(running);
    UpdateMailButts();
    // The resend holds the program's thread: the frame is laid out and painted before it starts.
    if (running && isVisible()) {
        layout()->activate();
        // repaint draws at once, where update would only queue a paint event that waits for the
        // event loop.
        repaint();
    }
}

} // namespace korva
