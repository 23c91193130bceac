/*
 * Shows an error and its report in one fixed-size modal window and reports back whether the user
 * chose to ignore the error. showErrorReport builds the window at its first call and uses it again
 * later: Init fills in the texts, the modal Show waits, and the Ignore button's tag then carries
 * the answer. Close, Ignore and the close box only hide the window, so that tag can still be read
 * afterwards. Saving writes what the two text boxes hold, so Init has to come first.
 */
#include "dialogs/ErrorReportForm.h"

#include "base/PrivateFile.h"
#include "base/ProgramFolders.h"
#include "base/Progress.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TextBox.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

namespace korva {

namespace {

// A twip is 1/1440 inch, so at 96 dpi, with 15 twips to a pixel, the client area is 567 by 311
// pixels.
constexpr int clientWidthTwips = 8505;
constexpr int clientHeightTwips = 4665;
const int32_t paleYellow = ui::rgb(255, 255, 192);

ui::Label* label(QWidget* parent, const char* name, const QString& caption, double left, double top, double width,
    double height)
{
    auto* lab = ui::placeControl<ui::Label>(parent, name, left, top, width, height);
    lab->setCaption(caption);
    return lab;
}

// The buttons share one row and differ only in their left edge. The callers step it by 2085, which
// leaves 270 between buttons 1815 wide; the last one, at 6495, ends at 8310, inside the client
// width of 8505.
ui::Button* button(QWidget* parent, const char* name, const QString& caption, double left)
{
    auto* butt = ui::placeControl<ui::Button>(parent, name, left, 4080, 1815, 375);
    butt->setCaption(caption);
    return butt;
}

} // namespace

mErrHandlerForm::mErrHandlerForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("mErrHandlerForm"));
    setCaption(QStringLiteral("Error"));
    // With CustomizeWindowHint the title bar gets just the parts named here, so there is no
    // minimise or maximise button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::pixelsFromTwips(clientWidthTwips), ui::pixelsFromTwips(clientHeightTwips));

    TitleLab = label(this, "TitleLab", QStringLiteral("Sorry, there is an error was found in the software:"), 120, 120, 8265, 285);
    TitleLab->setForeColor(ui::rgb(255, 0, 0));
    TitleLab->setFontBold(true);
    ErrorLab = label(this, "ErrorLab", QStringLiteral("Error:"), 120, 510, 900, 255);
    ErrorText = ui::placeControl<ui::TextBox>(this, "ErrorText", 1080, 465, 7305, 330);
    ErrorText->setLocked(true);
    ErrorText->setBackColor(paleYellow);
    ReportLab = label(this, "ReportLab", QStringLiteral("Report:"), 120, 930, 900, 255);
    ReportText = ui::placeControl<ui::TextBox>(this, "ReportText", 1080, 900, 7305, 2085);
    ReportText->setMultiLine(true);
    ReportText->setScrollBars(3);
    ReportText->setLocked(true);
    ReportText->setBackColor(paleYellow);

    AdviceLab = label(this, "AdviceLab",
        QStringLiteral("We are strongly recommending you to send this log file to the software development team, so they "
                       "can find the reason of this issue and fix it."),
        0, 3105, clientWidthTwips, 780);
    AdviceLab->setAlignment(2);
    AdviceLab->setWordWrap(true);
    AdviceLab->setFontBold(true);
    AdviceLab->setBackColor(ui::rgb(212, 212, 212));
    // The band starts where the advice ends (3105 + 780 = 3885) and fills the remaining 780 twips.
    // It is created before the buttons because later siblings lie on top in Qt; created after them
    // it would cover them.
    ButtonBand = label(this, "ButtonBand", QString(), 0, 3885, clientWidthTwips, clientHeightTwips - 3885);
    ButtonBand->setBackColor(ui::rgb(255, 255, 255));

    MoreInfoButt = button(this, "MoreInfoButt", QStringLiteral("More Information..."), 240);
    MoreInfoButt->setEnabled(false);
    SendButt = button(this, "SendButt", QStringLiteral("Send Report"), 2325);
    CloseButt = button(this, "CloseButt", QStringLiteral("Close"), 4410);
    IgnoreButt = button(this, "IgnoreButt", QStringLiteral("Ignore Error"), 6495);
    IgnoreButt->setCancel(true);

    ui::on(this, &ui::Form::Activate, this, &mErrHandlerForm::Form_Activate);
    ui::on(this, &ui::Form::QueryUnload, this, &mErrHandlerForm::Form_QueryUnload);
    ui::on(SendButt, &ui::Button::Click, this, &mErrHandlerForm::SendButt_Click);
    ui::on(CloseButt, &ui::Button::Click, this, &mErrHandlerForm::CloseButt_Click);
    ui::on(IgnoreButt, &ui::Button::Click, this, &mErrHandlerForm::IgnoreButt_Click);
}

void mErrHandlerForm::Init(const QString& errorText, const QString& reportText)
{
    ErrorText->setText(errorText);
    ReportText->setText(reportText);
    // The window is reused, so a "1" left from an earlier "Ignore Error" would make the next plain
    // close count as ignoring.
    IgnoreButt->setTag(QString());
}

QString mErrHandlerForm::SubmitReport()
{
    const QString folder = suGetUserDataFolder();
    // The time is written with underscores because Windows allows no colon in a file name.
    const QString name = QStringLiteral("korva_error_report_")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh_mm_ss")) + QStringLiteral(".txt");
    // Without a data folder no file is made, rather than one in the working directory, and the
    // missing file then counts as a failed save. Folder and name are joined as they are, so the
    // folder must end with its separator.
    const PrivateFile report = folder.isEmpty() ? PrivateFile{} : createPrivateFile(folder + name);
    const QString crlf = QStringLiteral("\r\n");
    // The flush is part of the test: write may only fill Qt's buffer, and a full disk would
    // otherwise show up after the user was told that the report is saved.
    const bool written = report.file
        && report.file->write((ErrorText->Text() + crlf + crlf + ReportText->Text() + crlf).toUtf8()) >= 0
        && report.file->flush();
    if (!written) {
        QMessageBox::warning(this, Caption(), QStringLiteral("The report could not be saved in ") + folder);
        return {};
    }
    QMessageBox::information(this, Caption(),
        QStringLiteral("The report was saved to this file. Please send it to the software development team:")
            + crlf + crlf + report.path);
    return report.path;
}

void mErrHandlerForm::Form_Activate() { suSafeSetFocus(SendButt); }

// The close box counts as "Close": the window hides and stays loaded.
void mErrHandlerForm::Form_QueryUnload(int16_t& cancel, int16_t unloadMode)
{
    // Only the close box is turned into hiding; for other unload reasons cancel stays as it came.
    if (unloadMode == static_cast<int16_t>(ui::CloseReason::ControlMenu)) {
        cancel = 1;
        Hide();
    }
}

// The window stays open after saving, so the user still chooses between Close and Ignore.
void mErrHandlerForm::SendButt_Click() { SubmitReport(); }

void mErrHandlerForm::CloseButt_Click() { Hide(); }

void mErrHandlerForm::IgnoreButt_Click()
{
    // Set before hiding, because showErrorReport reads the tag once the modal Show has ended.
    IgnoreButt->setTag(QStringLiteral("1"));
    Hide();
}

bool showErrorReport(const QString& errorText, const QString& reportText)
{
    // The QPointer becomes null when the window is destroyed, so a later call builds a new one
    // instead of using a dead pointer.
    static QPointer<mErrHandlerForm> form;
    if (!form) {
        form = new mErrHandlerForm;
        // Runs while the QApplication is being destroyed, since a widget must not outlive it. If
        // the window is already gone, the pointer is null and the delete does nothing.
        qAddPostRoutine([] { delete form; });
    }
    form->Init(errorText, reportText);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        form->move(screen->availableGeometry().center() - form->rect().center());
    form->Show(true);
    return form->IgnoreButt->Tag() == QLatin1String("1");
}

} // namespace korva
