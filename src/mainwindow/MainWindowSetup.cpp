/*
 * Prepares the loaded main form: status labels, link cursor, captions, Charset menu, visible menu
 * items and the chart's interval list. The Charset menu comes from a text file under
 * gProgram.appPath, which must be set beforehand; readCharsetList turns it into entries and
 * buildCharsetMenu turns those into items. Each item's Tag carries the character-set number, which
 * the click handler and the check mark read later.
 */
#include "mainwindow/MainWindowSetup.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "dialogs/StatusHint.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowCaptions.h"
#include "mainwindow/UserButtonBars.h"

#include <QCursor>
#include <QFile>
#include <QPixmap>
#include <QTextStream>

namespace korva {

namespace {

constexpr int chartIntervals = 10;

void buildCharsetMenu(MainForm& form)
{
    const QString path = gProgram.appPath + QStringLiteral("data/charsets.ini");
    const QList<CharsetEntry> list = readCharsetList(path);
    // Without entries the menu stays as it was and only the log tells of it; start-up goes on.
    if (list.isEmpty()) {
        txWriteLogLine(QStringLiteral("The character-set list %1 is missing or holds no entry.").arg(path), QStringLiteral("error"));
        return;
    }
    for (int16_t i = 0; i < list.size(); ++i) {
        // An item that already exists is reused and only missing ones are loaded, so a second run
        // would relabel the menu, not extend it.
        ui::Menu* item = form.mnuCharSet2(i) ? form.mnuCharSet2(i) : form.mnuCharSet2.Load(i);
        item->setCaption(list[i].Caption);
        item->setTag(list[i].Number);
    }
}

void offerItems(MainForm& form)
{
    form.mnuDesigner(0)->setVisible(true);
    for (int16_t i = 8; i <= 11; ++i)
        form.mnuDesigner(i)->setVisible(false);
    for (int16_t i = 0; i <= 2; ++i)
        form.mnuFile2(i)->setVisible(true);
    form.mnuFile2(3)->setVisible(false);
    form.mnuQuit(1)->setVisible(true);
    form.mnuFile2(4)->setVisible(true);
    form.mnuFile2(6)->setVisible(false);
    // The help document is optional, so its item appears only when the file is there.
    form.mnuHelp2(1)->setVisible(QFile::exists(gProgram.appPath + QStringLiteral("KORVA/basics.pdf")));
    form.mnuHelp2(2)->setVisible(false);
    form.mnuDBOpt(2)->setVisible(true);
    form.mnPic->setVisible(false);
    // The remaining lines derive separators from the items around them. They read Visible(), so
    // they must stay below the calls that show or hide those items.
    form.mnuFile2(5)->setVisible(form.mnuFile2(4)->Visible() || form.mnuFile2(6)->Visible()
        || form.mnuImEx(0)->Visible() || form.mnuPrint->Visible());
    form.mnuHelp2(3)->setVisible(form.mnuHelp2(0)->Visible() || form.mnuHelp2(1)->Visible() || form.mnuHelp2(2)->Visible());
    form.mnuHelp2(6)->setVisible(form.mnuHelp2(4)->Visible() || form.mnuHelp2(5)->Visible());
}

} // namespace

QList<CharsetEntry> readCharsetList(const QString& path)
{
    QList<CharsetEntry> list;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return list;
    QTextStream in(&file);
    while (!in.atEnd() && list.size() < charsetListLimit) {
        const QString name = in.readLine().trimmed();
        // Ends the loop quietly on a blank last line.
        if (in.atEnd() && name.isEmpty())
            break;
        const QString number = in.readLine().trimmed();
        bool isNumber = false;
        number.toInt(&isNumber);
        // A rejected pair has still used up both its lines. The file must therefore have no blank
        // line between pairs, or names and numbers would be read out of step.
        if (name.isEmpty() || !isNumber)
            continue;
        // The lines "GREEK" and "161" give the caption "Greek" with the number "161".
        list.append({name.left(1) + name.mid(1).toLower(), number});
    }
    return list;
}

void suInitMainWindow()
{
    MainForm* form = MainForm::loaded();
    if (!form)
        return;
    form->mnuElPopup->setVisible(false);
    for (ui::Label* label : form->StatusLab.members()) {
        label->setBackColor(pvGetFaceColor());
        label->setTop(4 * gProgram.twipsPerPixelY);
        label->setHeight(form->MainStatus->Height() - 6 * gProgram.twipsPerPixelY);
    }
    // A missing or unreadable icon gives a null pixmap, and the standard pointing hand is used in
    // its place.
    const QPixmap linkCursor(gProgram.appPath + QStringLiteral("icons/www.ico"));
    form->RecLinkPic->setCursor(linkCursor.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(linkCursor));
    suSetCaptions();
    buildCharsetMenu(*form);
    offerItems(*form);

    paintStatusStrip(*form->PleaseWaitPic);
    ui::ComboBox* intervals = form->RootChartCombo(0);
    // Clearing first keeps the ten entries from doubling on a repeated call; the selection follows
    // once entry 0 exists.
    intervals->Clear();
    for (int16_t i = 0; i < chartIntervals; ++i)
        intervals->AddItem(txGetText(3445, i));
    intervals->setListIndex(0);
    paintStatusStrip(*form->MainStatus);
}

} // namespace korva
