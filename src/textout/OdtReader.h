// The plain text of an OpenDocument text's main part (content.xml).
#pragma once

#include <QByteArray>
#include <QString>

namespace korva {

// Every paragraph and heading ends in CR LF and so does a line break; a tab stays a tab and
// runs of spaces are written out. Notes and comments are left out. False with the reason when
// the XML is not well formed.
bool odtBodyText(const QByteArray& contentXml, QString& text, QString& error);

} // namespace korva
