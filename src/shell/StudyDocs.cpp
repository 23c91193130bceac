/*
 * Reads the study documents from their folders, resolves the files they offer and breaks their
 * descriptions into lines. readStudyDocs makes one DocEntry per sub-folder through readInfoFile,
 * which consumes info.txt strictly from top to bottom. File names are stored as written and are
 * checked against the document's folder only when studyDocViewPath builds a path.
 */
#include "shell/StudyDocs.h"

#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/TextHelpers.h"
#include "store/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

namespace korva {

namespace {

// The view line "file[, kind[, caption]]" into view j.
void readViewLine(const QString& line, DocEntry& doc, int j)
{
    // Fields past the third are dropped, so a caption ends at its first comma. A kind that is
    // present but blank stays blank; the extension is used only when the field is missing.
    const QStringList fields = line.split(QLatin1Char(','));
    const QString file = trimBlanks(fields.value(0));
    doc.viewFiles[size_t(j)] = file;
    doc.viewKinds[size_t(j)] = fields.size() > 1 ? trimBlanks(fields[1]) : qeFileExt(file);
    doc.viewCaptions[size_t(j)] = fields.size() > 2 ? trimBlanks(fields[2]) : file;
}

bool readInfoFile(const QString& path, DocEntry& doc)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    doc.title = in.readLine();
    const QStringList words = in.readLine().toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    doc.kindCount = int16_t(std::min<qsizetype>(words.size(), studyDocKindLimit));
    for (int j = 0; j < doc.kindCount; ++j)
        doc.kindWords[size_t(j)] = words[j];
    in.readLine();
    QStringList description;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // The line is tested untrimmed, so one holding only blanks does not end the description,
        // while it does end the view list below.
        if (line.isEmpty())
            break;
        description << line;
    }
    doc.description = trimBlanks(description.join(QLatin1Char(' '))) + QLatin1Char(' ');
    while (!in.atEnd() && doc.viewCount < studyDocViewLimit) {
        const QString line = trimBlanks(in.readLine());
        if (line.isEmpty())
            break;
        readViewLine(line, doc, doc.viewCount);
        ++doc.viewCount;
    }
    return true;
}

} // namespace

QString studyDocsFolder() { return gProgram.appPath + gProgram.editionFolder + QStringLiteral("docs/"); }

std::vector<DocEntry> readStudyDocs(const QString& folder)
{
    std::vector<DocEntry> docs;
    const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        // The limit counts documents accepted, not folders looked at.
        if (int(docs.size()) == studyDocLimit)
            break;
        DocEntry doc;
        doc.folder = name;
        if (readInfoFile(folder + name + QStringLiteral("/info.txt"), doc))
            docs.push_back(std::move(doc));
    }
    return docs;
}

// Ten documents give 3; seven or fewer give 0.
int studyDocsScrollMax(int count) { return int(glClamp(count - 7, 0, 1000)); }

QString studyDocViewPath(const QString& docsFolder, const DocEntry& doc, int view)
{
    if (view < 0 || view >= doc.viewCount)
        return {};
    const QString file = doc.viewFiles[size_t(view)];
    const QString folder = QDir::cleanPath(docsFolder + doc.folder);
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + file);
    // The slash after the folder matters: without it "docs/ab/x" would pass as lying inside
    // "docs/a". Cleaning the path first resolves any "..", so "../b/x" fails the comparison.
    if (file.isEmpty() || QDir::isAbsolutePath(file) || !path.startsWith(folder + QLatin1Char('/')))
        return {};
    // A link inside the folder may still point elsewhere.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    // Empty when the file does not exist; the plain path is then still returned.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty() && !canonical.startsWith(canonicalFolder + QLatin1Char('/')))
        return {};
    return path;
}

// With a limit of 10 and every character 1 wide, "abcdefghijkl mn" gives "abcdefghij" and "kl mn":
// the rest of a split word stays open for the words that follow.
QStringList wrapText(const QString& text, double limit, const std::function<double(const QString&)>& width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (width(joined) <= limit) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        line = word;
        // A word too wide on its own goes over as many lines as it needs, a character at least.
        while (width(line) > limit && line.size() > 1) {
            // Starting at one character guarantees progress even when a single character is wider
            // than the limit.
            qsizetype fits = 1;
            while (fits < line.size() && width(line.left(fits + 1)) <= limit)
                ++fits;
            lines << line.left(fits);
            line = line.mid(fits);
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

} // namespace korva
