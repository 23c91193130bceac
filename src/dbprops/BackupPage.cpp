/*
 * Shows and edits the automatic backup settings, and holds the periodic copy back while the window
 * is shown. setUp loads the controls from gDbHead, and the handlers write a changed setting
 * straight back there and tell the window. enableControls then greys out what the check boxes rule
 * out. The interval is stored as it is typed; an entry not taken as it stands is remembered until
 * the field loses focus, when the stored value replaces it and the user is told.
 */
#include "dbprops/BackupPage.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Paths.h"
#include "base/ProgramFolders.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dbprops/DBProps.h"
#include "dbprops/DbPropsPages.h"
#include "dbprops/PagePanel.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/FileDialogs.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "store/AutoBackup.h"
#include "store/DbHead.h"

#include <QEvent>
#include <QLocale>

#include <utility>

namespace korva {

namespace {

const QString backupKeyOn = QStringLiteral("rbackup");
const QString backupKeyMinutes = QStringLiteral("rbackup_time");
const QString backupKeyUseFolder = QStringLiteral("rbackup_folder_use");
const QString backupKeyFolder = QStringLiteral("rbackup_folder");
const QString backupKeyLast = QStringLiteral("rbackup_last");

constexpr int backupFolderCaptionLength = 100;

constexpr double backupLeft = 240;
constexpr double backupInnerWidth = 8400;
constexpr double backupRowHeight = 300;

// Reads anything but a stored 1 as 0, so a check box gets just 0 or 1.
int16_t backupFlag(const QString& key)
{
    return ParGetNum(gDbHead.Params, key) == 1 ? 1 : 0;
}

} // namespace

// The interval's presence marks the database as set up, so an empty folder next to a stored
// interval stays empty.
void setBackupDefaults()
{
    if (!ParGet(gDbHead.Params, backupKeyMinutes).isEmpty())
        return;
    ParSet(gDbHead.Params, backupKeyMinutes, QStringLiteral("60"));
    ParSet(gDbHead.Params, backupKeyFolder, suUserDocumentsFolder());
}

std::unique_ptr<DbPropsPage> createBackupPage(DBProps& window)
{
    return std::make_unique<BackupPage>(window);
}

BackupPage::BackupPage(DBProps& window)
    : QObject(&window)
    , CodeFrame(makePagePanel(window, "CodeFrame"))
    , BackupPic(CodeFrame, QStringLiteral("BackupPic"))
    , BackupCheck(CodeFrame, QStringLiteral("BackupCheck"))
    , BackupLab(CodeFrame, QStringLiteral("BackupLab"))
    , BackupText(CodeFrame, QStringLiteral("BackupText"))
    , BackupButt(CodeFrame, QStringLiteral("BackupButt"))
{
    setObjectName(QStringLiteral("BackupPage"));
    // Load adds the members after 0; member 0 of each array is used without it.
    BackupPic.Load(1);
    BackupCheck.Load(1);
    BackupCheck.Load(2);
    BackupLab.Load(1);
    BackupLab.Load(2);
    // Before opening.
    BackupPic(0)->Move(60, 120, backupInnerWidth + 300, backupRowHeight);
    BackupCheck(0)->Move(backupLeft, 540, backupInnerWidth, backupRowHeight);
    BackupLab(0)->Move(backupLeft + 300, 900, backupInnerWidth - 300, 480);
    // Periodic.
    BackupPic(1)->Move(60, 1560, backupInnerWidth + 300, backupRowHeight);
    BackupCheck(1)->Move(backupLeft, 1980, backupInnerWidth, backupRowHeight);
    BackupText(0)->Move(backupLeft + 300, 2370, 1200, 315);
    BackupLab(1)->Move(backupLeft + 1620, 2400, 3000, 255);
    BackupCheck(2)->Move(backupLeft + 300, 2820, backupInnerWidth - 300, backupRowHeight);
    BackupButt(0)->Move(backupLeft + 600, 3210, backupInnerWidth - 600, 375);
    BackupLab(2)->Move(backupLeft, 3840, backupInnerWidth, 255);
    for (ui::PictureBox* header : BackupPic.members())
        header->setBorderStyle(0);
    for (ui::Label* label : BackupLab.members()) {
        label->setBackStyle(0);
        label->setWordWrap(true);
    }
    const auto showAll = [](auto& array) {
        for (auto* member : array.members())
            member->show();
    };
    showAll(BackupPic);
    showAll(BackupCheck);
    showAll(BackupLab);
    showAll(BackupText);
    showAll(BackupButt);

    BackupCheck.on(&ui::CheckBox::Click, this, &BackupPage::BackupCheck_Click);
    BackupText.on(&ui::TextBox::Change, this, &BackupPage::BackupText_Change);
    ui::on(BackupText(0)->events(), &ui::ControlEvents::LostFocus, this, &BackupPage::BackupText_LostFocus);
    BackupButt.on(&ui::Button::Click, this, &BackupPage::BackupButt_Click);
    // The filter sits on the window, not on the panel, because the hold has to last while other
    // tabs are in view.
    window.installEventFilter(this);
}

// The constructor makes the window the QObject parent; the cast holds as long as that parent is
// not changed.
DBProps& BackupPage::window() const { return *static_cast<DBProps*>(parent()); }

// A page destroyed while the window is shown gets no later Hide event, so the hold is released
// here.
BackupPage::~BackupPage()
{
    if (m_holding)
        holdAutoBackup(false);
}

bool BackupPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        m_holding = event->type() == QEvent::Show;
        holdAutoBackup(m_holding);
    }
    return QObject::eventFilter(watched, event);
}

// Every opening, in every mode: the settings shown (and first set when the database has none).
void BackupPage::setUp(int16_t)
{
    SetSeparator(*BackupPic(0), txGetText(4150, 0), false, false, false, QStringLiteral("arsel"), -1);
    SetSeparator(*BackupPic(1), txGetText(4155, 0), false, false, false, QStringLiteral("arsel"), -1);
    glSetCaptionOnPanel(*BackupCheck(0), txGetText(4150, 1));
    BackupLab(0)->setCaption(txGetText(4150, 2));
    glSetCaptionOnPanel(*BackupCheck(1), txGetText(4155, 1));
    BackupLab(1)->setCaption(txGetText(4155, 2));
    glSetCaptionOnPanel(*BackupCheck(2), txGetText(4155, 3));

    // Comes before the reads below, so a database set up for the first time already shows 60
    // minutes and a folder.
    setBackupDefaults();
    BackupCheck(0)->setValue(gDbHead.BackupBeforeOpen == 1 ? 1 : 0);
    BackupCheck(1)->setValue(backupFlag(backupKeyOn));
    BackupCheck(2)->setValue(backupFlag(backupKeyUseFolder));
    BackupText(0)->setText(ParGet(gDbHead.Params, backupKeyMinutes));
    showFolder();
    BackupLab(2)->setCaption(txGetText(4160, 1) + QLatin1Char(' ') + ParGet(gDbHead.Params, backupKeyLast));
    // The boxes that kept their value fired no click: the controls follow the settings anyway.
    enableControls();
}

void BackupPage::showFolder()
{
    BackupButt(0)->setCaption(glPathForDisplay(ParGet(gDbHead.Params, backupKeyFolder), backupFolderCaptionLength));
}

// The interval and the own-folder box need the periodic copy switched on; the folder button needs
// both boxes ticked. Disabling leaves the tick and the text alone, so switching the copy on again
// brings the earlier choice back.
void BackupPage::enableControls()
{
    const bool periodic = BackupCheck(1)->Value() == 1;
    BackupText(0)->setEnabled(periodic);
    BackupCheck(2)->setEnabled(periodic);
    BackupButt(0)->setEnabled(periodic && BackupCheck(2)->Value() == 1);
}

// Box 0 belongs to a field of the head, boxes 1 and 2 to its Params; an unknown index leaves
// before a change is noted.
void BackupPage::BackupCheck_Click(int16_t Index)
{
    const int16_t value = BackupCheck(Index)->Value() == 1 ? 1 : 0;
    switch (Index) {
    case 0:
        gDbHead.BackupBeforeOpen = value;
        break;
    case 1:
        ParSet(gDbHead.Params, backupKeyOn, QString::number(value));
        break;
    case 2:
        ParSet(gDbHead.Params, backupKeyUseFolder, QString::number(value));
        break;
    default:
        return;
    }
    window().noteChange();
    enableControls();
}

// Any text gives an interval within the limits; a fraction is kept.
void BackupPage::BackupText_Change(int16_t Index)
{
    if (Index != 0)
        return;
    // The field is left alone while the user types: on the way to 15 it holds "1", which stores
    // the least interval, 2, and is remembered as not taken. At "15" entry and stored value agree
    // and the memory is cleared.
    const QString typed = BackupText(0)->Text();
    const double minutes = glClamp(typed, backupMinutesLeast, backupMinutesMost);
    ParSet(gDbHead.Params, backupKeyMinutes, cstr(minutes));
    window().noteChange();
    bool number = false;
    // The C locale reads a point as the decimal sign whatever the system's settings.
    const double read = QLocale::c().toDouble(typed.trimmed(), &number);
    if (number && read == minutes)
        m_minutesTyped.reset();
    else
        m_minutesTyped = typed;
}

// A text that was not taken as typed is named to the user with the interval it gave.
void BackupPage::BackupText_LostFocus()
{
    // Showing the stored value fires a change that reads it as typed: the entry is taken first.
    const std::optional<QString> typed = std::exchange(m_minutesTyped, std::nullopt);
    const QString stored = ParGet(gDbHead.Params, backupKeyMinutes);
    // The stored value is shown whether or not the entry was taken, so "1" turns into "2" here.
    BackupText(0)->setText(stored);
    if (!typed)
        return;
    QString text = txGetText(4160, 2);
    // The stored interval goes in first; in the other order a typed text that itself held "[*2]"
    // would be filled in too.
    glReplaceNoCase(text, QStringLiteral("[*2]"), stored, false);
    suMsgBox(glFillPlaceholder(text, *typed), MsgBoxOkOnly | MsgBoxExclamation);
}

// The folder is taken from a file chosen in it; the file name itself is not kept.
void BackupPage::BackupButt_Click(int16_t Index)
{
    if (Index != 0)
        return;
    // The folder and the suggested name are joined as they stand, so the stored folder has to end
    // in a separator.
    const QString chosen = suSaveFileDialog(QStringLiteral("*.*|*.*"), txGetText(4160, 0),
        ParGet(gDbHead.Params, backupKeyFolder) + QStringLiteral("backup"), true);
    if (chosen == QLatin1String("cancel") || chosen.isEmpty())
        return;
    ParSet(gDbHead.Params, backupKeyFolder, glFileDir(chosen));
    window().noteChange();
    showFolder();
}

} // namespace korva
