// Small helpers shared by the web and FTP tests.
#pragma once

#include <QByteArray>
#include <QString>

namespace korva::testing {

// Whether a row of the log window has the kind and begins with the text.
bool logHas(const QString& kind, const QString& start);

// The file's bytes; "(missing)" when it cannot be read.
QByteArray fileBytes(const QString& path);

bool writeFile(const QString& path, const QByteArray& bytes);

} // namespace korva::testing
