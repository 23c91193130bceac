// Finding one field definition's value in a text: the text between a left and a right boundary.
//
// Boundaries are searched literally and case-sensitively, with these markers: "[BR]" (any
// letter case) a line break; in the left boundary "[N=k]" the k-th occurrence of the rest and
// "[BEGIN]" the search start itself; in the right boundary "[END]" the end of the text. An empty
// left boundary acts as "[BEGIN]", an empty right one as "[END]".
#pragma once

#include <QString>

namespace korva {

struct BoundaryMatch {
    bool leftFound = false;
    bool rightFound = false;
    QString left;       // the boundaries as searched: line breaks in place, count marker removed
    QString right;
    QString value;      // the text between them when both were found
    qsizetype next = 0; // where a search that depends on this one starts: just after the right boundary
};

// Searches from the 0-based position start.
BoundaryMatch findBetweenBoundaries(const QString& text, const QString& left, const QString& right, qsizetype start);

} // namespace korva
