// The program's help: HTML pages in the edition's help folder, opened at a topic.
#pragma once

#include <QString>

#include <functional>

namespace korva {

// The page a request for the contents opens, in the help folder.
inline const QString helpContentsPage = QStringLiteral("index.htm");

// What the help viewer is asked to show: the help folder (the edition folder alone when it has
// no help folder) and the topic page, with its anchor ("charts.htm#p1"); "" asks for the
// contents.
struct HelpRequest {
    QString file;
    QString topic;
};

// The help folder: "help/" in the edition folder; the edition folder itself when there is none.
QString helpFilePath();

// Opens the help at the topic, or at its contents when the topic is "". Without right 5 the
// user is told so and nothing is opened.
void suShowHelp(const QString& topic);

// The viewer that suShowHelp hands its requests to (the help window); tests may replace it, and
// an empty function puts the help window back.
void setHelpViewer(std::function<void(const HelpRequest&)> viewer);

} // namespace korva
