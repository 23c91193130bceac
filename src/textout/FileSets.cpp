#include "textout/FileSets.h"

#include "actions/FileSetDescription.h"
#include "common/WildcardMask.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace korva {

namespace {

bool matchesAnyMask(const QString& name, const QString& masks)
{
    const QStringList alternatives = masks.split(u'|');
    return std::any_of(alternatives.begin(), alternatives.end(),
        [&name](const QString& mask) { return glMatchMask(name, mask, true); });
}

// The normal files the argument names (a folder, or a folder and a wildcard name), in the order
// of the listing, that match the mask.
void collectFiles(const QString& argument, const QString& mask, int16_t& count, QStringList& paths)
{
    const QString path = QString(argument).replace(u'\\', u'/');
    const QFileInfo named(path);
    const bool folder = path.endsWith(u'/') || named.isDir();
    const QString dir = folder ? path : path.left(path.lastIndexOf(u'/') + 1);
    const QString pattern = folder ? QString() : named.fileName();
    const QDir listing(dir.isEmpty() ? QStringLiteral(".") : dir);
    const QStringList names = listing.entryList(pattern.isEmpty() ? QStringList() : QStringList { pattern },
        QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    const QString prefix = folder && !dir.endsWith(u'/') ? dir + u'/' : dir;
    for (const QString& name : names) {
        if (count >= fileSetMaxFiles)
            return;
        if (!matchesAnyMask(name, mask))
            continue;
        paths.append(prefix + name);
        ++count;
    }
}

} // namespace

// Stand-in: only the "file" entries are collected; the attachments of records (the current one,
// one by id, those of a saved query) come with the text output's file sets.
void ieCollectFileSet(const QString& fileSet, RecordData&, int16_t& count, QStringList& paths, VarStore&)
{
    for (const QString& entry : fileSet.split(QStringLiteral("\r\n"))) {
        if (count >= fileSetMaxFiles)
            return;
        if (!entry.contains(fileSetFieldSeparator()))
            continue;
        const FileSetFields fields = fileSetFields(entry);
        if (fields[1] == QLatin1String("file"))
            collectFiles(fields[2], fields[3], count, paths);
    }
}

// Stand-in: the older attachment keys are not converted yet; the settings stay as they are.
void ieConvertMailAttachSettings(QString&) { }

} // namespace korva
