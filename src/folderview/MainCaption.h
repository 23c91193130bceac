// The main window's caption: the open database's file (or its server), its update label, the
// sharing state and the product title.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// What the caption is made of.
struct CaptionFacts {
    bool dbClosed = true;
    QString dbPath;
    QString updateLabel; // the database's "update_ver"
    int16_t netMode = 0; // 0 alone, 1 serving, 2 client
    int16_t clientCount = 0;
    QString serverInfo;
    QString serverAddr;
    QString productTitle;
};

// "Stock.korva (3) - Server(2):T - Title", "A - Title" on a client, "Title" with no database.
QString mainCaptionText(const CaptionFacts& facts);

// Captions the main window from the open database and refreshes its status-bar labels.
void frSetCaption();

} // namespace korva
