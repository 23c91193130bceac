/*
 * Shows the open and save file dialogs and returns the chosen path, or the word "cancel". Both set
 * the dialog up with prepare and, once confirmed, store its folder and filter with remember, so
 * each use starts where the last confirmed one ended, whichever kind it was. Only the save dialog
 * and the reset write gSaveDialogCancelled; an open dialog leaves it as it was.
 */
#include "shell/FileDialogs.h"

#include "common/TextHelpers.h"
#include "shell/LanguageTexts.h"
#include "shell/MsgBox.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace korva {

bool gSaveDialogCancelled = false;

namespace {

const QString cancelAnswer = QStringLiteral("cancel");

// What one use of the dialog leaves for the next.
struct DialogMemory {
    QString folder;
    int filterIndex = 1;
};

DialogMemory& memory()
{
    static DialogMemory m;
    return m;
}

// Turns "Text|*.txt;*.log" into "Text (*.txt *.log)". Names and patterns come in pairs; a last
// name without a pattern is dropped.
QStringList qtFilters(const QString& filter)
{
    QStringList filters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << QStringLiteral("%1 (%2)").arg(parts.at(i), patterns);
    }
    return filters;
}

// The standard titles: "Open" for choosing a file that exists, "Save as" for naming one.
QString standardTitle(const QFileDialog& dialog)
{
    return txGetText(1066, dialog.acceptMode() == QFileDialog::AcceptOpen ? 0 : 2);
}

// The accept mode must be set before this call, as the standard title depends on it.
void prepare(QFileDialog& dialog, const QString& filter, const QString& title, const QString& fileName)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // suSaveFileDialog asks about overwriting itself, so the dialog must not ask too.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A title of a single character counts as none.
    dialog.setWindowTitle(title.size() > 1 ? title : standardTitle(dialog));
    const QStringList filters = qtFilters(filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The stored number counts from 1; one beyond this dialog's filters selects the first.
        dialog.selectNameFilter(filters.value(memory().filterIndex - 1, filters.first()));
    }
    if (!memory().folder.isEmpty())
        dialog.setDirectory(memory().folder);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
}

void remember(const QFileDialog& dialog)
{
    memory().folder = dialog.directory().absolutePath();
    const qsizetype index = dialog.nameFilters().indexOf(dialog.selectedNameFilter());
    memory().filterIndex = index < 0 ? 1 : int(index) + 1;
}

} // namespace

// One file is answered as its full path. Several are answered as their folder followed by the bare
// names, each after a null character.
QString suOpenFileDialog(const QString& filter, const QString& title, bool multiSelect, const QString& fileName)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    prepare(dialog, filter, title, fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return cancelAnswer;
    remember(dialog);
    const QStringList files = dialog.selectedFiles();
    if (files.size() == 1)
        return files.first();
    QString answer = QFileInfo(files.first()).absolutePath();
    for (const QString& file : files)
        answer += QChar(0) + QFileInfo(file).fileName();
    return answer;
}

QString suSaveFileDialog(const QString& filter, const QString& title, const QString& fileName,
    bool noOverwriteQuestion)
{
    QString preset = fileName;
    // Each round builds a new dialog. Answering No to the overwrite question opens it again with
    // the refused name filled in.
    for (;;) {
        QFileDialog dialog(QApplication::activeWindow());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        prepare(dialog, filter, title, preset);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            gSaveDialogCancelled = true;
            return cancelAnswer;
        }
        remember(dialog);
        const QString chosen = dialog.selectedFiles().first();
        if (!noOverwriteQuestion && QFileInfo(chosen).isFile()) {
            const int32_t answer = suMsgBox(glFillPlaceholder(txGetText(515, 0), chosen),
                MsgBoxYesNoCancel | MsgBoxQuestion);
            if (answer == AnswerNo) {
                preset = chosen;
                continue;
            }
            // Anything but Yes or No cancels the whole save, not just the question.
            if (answer != AnswerYes) {
                gSaveDialogCancelled = true;
                return cancelAnswer;
            }
        }
        gSaveDialogCancelled = false;
        return chosen;
    }
}

int fileDialogFilterIndex() { return memory().filterIndex; }

void resetFileDialog()
{
    memory() = DialogMemory();
    gSaveDialogCancelled = false;
}

} // namespace korva
