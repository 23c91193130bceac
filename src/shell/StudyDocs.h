// The study documents that come with the program: guides in the documents folder, each a
// sub-folder with a description file "info.txt" and the files it offers as views.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace korva {

inline constexpr int studyDocLimit = 129;
inline constexpr int studyDocViewLimit = 17;
inline constexpr int studyDocKindLimit = 6;
// A plain row of the list and one scroll step, twips.
inline constexpr int studyDocRowTwips = 300;
inline constexpr int studyDocSelectedRowTwips = 1200;

// "info.txt": line 1 the title; line 2 the kind words (one per view, naming its icon); line 3
// unused; from line 4 the description up to an empty line; then one line per view up to the
// next empty line or the end: "file[, kind[, caption]]" (kind defaults to the file's extension,
// caption to the file name).
struct DocEntry {
    QString folder;
    QString title;
    QString description;  // the description lines joined by blanks, with one blank at the end
    int16_t viewCount = 0;
    std::array<QString, studyDocViewLimit> viewFiles;
    std::array<QString, studyDocViewLimit> viewKinds;
    std::array<QString, studyDocViewLimit> viewCaptions;
    std::array<QString, studyDocKindLimit> kindWords;  // lower case
    int16_t kindCount = 0;
    double rowTop = 0;     // twips, at the last drawing of the list
    double rowBottom = 0;
};

// The documents folder, ending in "/".
QString studyDocsFolder();

// The documents of the folder in name order. Entries that are not folders, and folders without a
// readable "info.txt", are no documents. At most studyDocLimit.
std::vector<DocEntry> readStudyDocs(const QString& folder);

// The scroll maximum of a list of count documents: the rows beyond the seventh.
int studyDocsScrollMax(int count);

// The path of view j of the document, "" when there is no such view or its file would lie
// outside the document's folder (a name with "..", or an absolute one).
QString studyDocViewPath(const QString& docsFolder, const DocEntry& doc, int view);

// The text broken at blanks into lines no wider than the limit, as measured; a word wider than
// the limit on its own is broken between characters.
QStringList wrapText(const QString& text, double limit, const std::function<double(const QString&)>& width);

} // namespace korva
