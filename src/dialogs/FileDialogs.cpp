#include "dialogs/FileDialogs.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/ProgramFolders.h"
#include "common/SameFile.h"
#include "common/TextHelpers.h"
#include "dialogs/DialogsState.h"
#include "platform/engine/Engine.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QFileInfo>

namespace korva {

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

// The dialog's filters: each description once with its patterns. A description that already
// names its patterns keeps its text; "*.*" is every file, also those without a dot.
QStringList qtFilters(const QString& filter)
{
    QStringList filters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        const QString shown = QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' ')));
        QString description = parts.at(i).trimmed();
        const qsizetype named = description.lastIndexOf(QLatin1Char('('));
        if (named > 0 && description.endsWith(QLatin1Char(')')))
            description = description.left(named).trimmed();
        filters << description + QLatin1Char(' ') + shown;
    }
    return filters;
}

// The standard titles: "Open" for choosing a file that exists, "Save as" for naming one.
QString standardTitle(const QFileDialog& dialog)
{
    return txGetText(1066, dialog.acceptMode() == QFileDialog::AcceptOpen ? 0 : 2);
}

// A filter's patterns: "Text (*.csv *.txt)" holds "*.csv" and "*.txt".
QStringList filterPatterns(const QString& filter)
{
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    if (open < 0)
        return {};
    return filter.mid(open + 1).chopped(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A pattern that names one extension, such as "*.csv" (not "*" or "*.*").
bool isExtensionPattern(const QString& pattern)
{
    return pattern.startsWith(QLatin1String("*.")) && pattern.size() > 2 && !pattern.mid(2).contains(QLatin1Char('*'));
}

// The chosen name with the extension of the chosen filter when it has none of the filter's
// patterns: "report" saved as a PDF becomes "report.pdf". A filter for every file adds nothing,
// and a name typed with the extension of another offered filter ("parts.csv" while the first
// filter is for SQLite files) keeps it.
QString withFilterExtension(const QString& chosen, const QString& selectedFilter, const QStringList& offered)
{
    const QStringList patterns = filterPatterns(selectedFilter);
    if (patterns.isEmpty())
        return chosen;
    const QString name = QFileInfo(chosen).fileName();
    for (const QString& pattern : patterns)
        if (QDir::match(pattern, name))
            return chosen;
    for (const QString& filter : offered)
        for (const QString& pattern : filterPatterns(filter))
            if (isExtensionPattern(pattern) && QDir::match(pattern, name))
                return chosen;
    const QString first = patterns.value(0);
    return isExtensionPattern(first) ? chosen + first.mid(1) : chosen;
}

// The path of a typed name holding double quotes, taken as one name; empty for other names. The
// dialog's own reading splits such a name at the quotes into several.
QString typedQuotedPath(const QFileDialog& dialog)
{
    const auto* typed = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (typed && typed->text().contains(QLatin1Char('"')))
        return dialog.directory().absoluteFilePath(typed->text());
    return {};
}

// A typed absolute path names that file, also in a folder that does not exist (the dialog would
// read it below the folder it shows).
QString typedAbsolutePath(const QFileDialog& dialog)
{
    const auto* typed = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (typed && QDir::isAbsolutePath(typed->text()))
        return QDir::cleanPath(typed->text());
    return {};
}

// The name the user chose in a save dialog.
QString chosenSaveName(const QFileDialog& dialog)
{
    const QString quoted = typedQuotedPath(dialog);
    if (!quoted.isEmpty())
        return quoted;
    const QString absolute = typedAbsolutePath(dialog);
    return absolute.isEmpty() ? dialog.selectedFiles().first() : absolute;
}

// An open dialog that takes a typed name holding double quotes as the one file of that name when
// it exists ("a" "b" still chooses several files where no file has the whole name).
class OpenDialog final : public QFileDialog {
public:
    explicit OpenDialog(QWidget* parent)
        : QFileDialog(parent)
    {
        setOption(QFileDialog::DontUseNativeDialog);
        // The dialog's own check of the typed name disables Open for such a name; it is enabled
        // again after that check when the file exists.
        if (auto* typed = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            connect(typed, &QLineEdit::textChanged, this, [this] {
                const QString quoted = typedQuotedPath(*this);
                auto* buttons = findChild<QDialogButtonBox*>();
                QPushButton* open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
                if (open && !quoted.isEmpty() && QFileInfo(quoted).isFile())
                    open->setEnabled(true);
            });
    }

    QStringList chosenFiles() const { return m_quoted.isEmpty() ? selectedFiles() : QStringList { m_quoted }; }

    void accept() override
    {
        const QString quoted = typedQuotedPath(*this);
        if (!quoted.isEmpty() && QFileInfo(quoted).isFile()) {
            m_quoted = quoted;
            QDialog::accept();
            return;
        }
        m_quoted.clear();
        QFileDialog::accept();
    }

private:
    QString m_quoted;
};

void prepare(QFileDialog& dialog, const QString& filter, const QString& title, const QString& fileName)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setWindowTitle(title.size() > 1 ? title : standardTitle(dialog));
    const QStringList filters = qtFilters(filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(memory().filterIndex - 1, filters.first()));
    }
    // The first dialog starts in the user's own folder, not the folder the program was started in.
    dialog.setDirectory(memory().folder.isEmpty() ? suUserDocumentsFolder() : memory().folder);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
}

// The next dialog opens in the folder of the chosen file, also when its path was typed whole
// while the dialog showed another folder.
void remember(const QFileDialog& dialog, const QString& chosen)
{
    memory().folder = QFileInfo(chosen).absolutePath();
    const qsizetype index = dialog.nameFilters().indexOf(dialog.selectedNameFilter());
    memory().filterIndex = index < 0 ? 1 : int(index) + 1;
}

} // namespace

QString suOpenFileDialog(const QString& filter, const QString& title, bool multiSelect, const QString& fileName)
{
    OpenDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    prepare(dialog, filter, title, fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.chosenFiles().isEmpty())
        return cancelAnswer;
    const QStringList files = dialog.chosenFiles();
    remember(dialog, files.first());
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
    for (;;) {
        QFileDialog dialog(QApplication::activeWindow());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        prepare(dialog, filter, title, preset);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            gDialogsState.saveDialogCancelled = true;
            return cancelAnswer;
        }
        const QString chosen = withFilterExtension(chosenSaveName(dialog), dialog.selectedNameFilter(), dialog.nameFilters());
        remember(dialog, chosen);
        // Whatever a caller writes there (a printed page, an export, a copy) would destroy the
        // database under its open connection.
        if (engine::isFileOpen() && sameFile(chosen, engine::currentFilePath())) {
            suMsgBox(glFillPlaceholder(txGetText(515, 1), chosen), MsgBoxExclamation);
            preset = chosen;
            continue;
        }
        if (!noOverwriteQuestion && QFileInfo(chosen).isFile()) {
            const int32_t answer = suMsgBox(glFillPlaceholder(txGetText(515, 0), chosen),
                MsgBoxYesNoCancel | MsgBoxQuestion);
            if (answer == AnswerNo) {
                preset = chosen;
                continue;
            }
            if (answer != AnswerYes) {
                gDialogsState.saveDialogCancelled = true;
                return cancelAnswer;
            }
        }
        gDialogsState.saveDialogCancelled = false;
        return chosen;
    }
}

int fileDialogFilterIndex() { return memory().filterIndex; }

void resetFileDialog()
{
    memory() = DialogMemory();
    gDialogsState.saveDialogCancelled = false;
}

} // namespace korva
