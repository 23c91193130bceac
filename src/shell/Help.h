// The program's help file, opened at a topic.
#pragma once

#include <QString>

#include <functional>

namespace korva {

// What the help viewer is asked to show: the help file (the edition folder alone when it holds
// no help file) and the topic page, with its anchor ("charts.htm#p1"); "" asks for the contents.
struct HelpRequest {
    QString file;
    QString topic;
};

// The help file: the first "*.chm" of the edition folder in the order the file system lists
// them; the edition folder itself when there is none.
QString helpFilePath();

// Opens the help file at the topic, or at its contents when the topic is "". Without right 5
// the user is told so and nothing is opened.
void suShowHelp(const QString& topic);

// The viewer that suShowHelp hands its requests to; tests and the start-up may replace it.
void setHelpViewer(std::function<void(const HelpRequest&)> viewer);

} // namespace korva
