// The main window's menus and record bar that show the current record's attachments and links.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;
namespace ui {
class Menu;
template <class T>
class ControlArray;
} // namespace ui

// The Attachments and Links menus of a run window, with their per-record item arrays. The main
// window's come from its own members; a record window hands its own over by deriving from
// RecordMenuHost.
struct RecordMenuSet {
    ui::Menu* attachments = nullptr;                 // mnuAtts
    ui::ControlArray<ui::Menu>* attachmentItems = nullptr; // mnuAtt2
    ui::Menu* attachmentManager = nullptr;           // mnuAttMan
    ui::Menu* attachmentLine = nullptr;              // mnuLine34555
    ui::Menu* links = nullptr;                       // mnuRecLinks
    ui::ControlArray<ui::Menu>* linkItems = nullptr; // mnuRecLinks2
    ui::Menu* linkDelete = nullptr;                  // mnuRecLinkDel
    ui::Menu* linkLine = nullptr;                    // mnuLine345
};

class RecordMenuHost {
public:
    virtual ~RecordMenuHost() = default;
    virtual RecordMenuSet recordMenus() = 0;
};

// Rebuilds the window's Attachments and Links menus for the record: one item per attachment
// (its file name and size) and per link (the linked record's title, its id in the item's Tag).
// Links to records that no longer exist are dropped from the record's link list.
void frBuildRecordMenus(QWidget* window, RecordData& record);
// Redraws the record bar of the main window for the record.
void frDrawRecordBar(const RecordData& record);

// An attachment's menu caption: the file name and its size in bytes below 103 bytes, else in
// kilobytes with one decimal, cut.
QString attachmentMenuCaption(const QString& addedFrom, int64_t size);

} // namespace korva
