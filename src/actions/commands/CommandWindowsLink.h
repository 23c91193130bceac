// What the commands of the action language ask of the windows: the main window's record, the
// menus and record bar of a record's window, the image and file elements of a shown form, the
// folder picker, the parser chooser, the notification panel. The window layer installs its link
// at start-up; until then, and in programs without windows, the link answers as a program that
// shows nothing and has no user to ask.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace korva {

struct RecordData;

class CommandWindowsLink {
public:
    virtual ~CommandWindowsLink() = default;

    // The main window shows the current record's access and puts the focus on its first element.
    virtual void startEditingShownRecord() { }
    // The window's menus of the record's attachments and links are built again.
    virtual void buildRecordMenus(QWidget* /*window*/, RecordData& /*record*/) { }
    // The main window's record bar is drawn again for the record.
    virtual void drawRecordBar(const RecordData& /*record*/) { }
    // The window's menus after the record's links changed (and the main window's record bar).
    virtual void refreshLinkMenus(QWidget* /*window*/, RecordData& /*record*/) { }
    // Queued changes of the shown forms are applied now.
    virtual void flushFormUpdates() { }
    // The main window's handle, as window messages name their sender; 0 without one.
    virtual qint32 mainWindowHandle() { return 0; }

    // An image or file element of the record's form (by its index): its stored file is deleted
    // and its value emptied, shown on the window.
    virtual void deleteElementFile(int16_t /*elementIndex*/, QWidget* /*window*/, RecordData& /*record*/) { }
    // The same element takes the file at the path (an image element only a picture).
    virtual void storeElementFile(
        int16_t /*elementIndex*/, QWidget* /*window*/, RecordData& /*record*/, const QString& /*path*/)
    {
    }

    // The folder the user picks, starting at startId (caption "" the default one); without
    // acceptAny the main folder is refused. None when the user cancels.
    virtual std::optional<int32_t> pickFolder(
        int32_t /*startId*/, const QString& /*caption*/, bool /*acceptAny*/)
    {
        return std::nullopt;
    }
    // The text is parsed by the parser whose keywords fit it, the user choosing among several;
    // an administrator is offered to make one when none fits. True when it was parsed (or the
    // choice cancelled).
    virtual bool parseByKeywords(const QString& /*text*/, RecordData& /*record*/) { return false; }
    // A notification is added to the panel, logged as "notify" unless silent, and shown.
    virtual void addNotification(const QString& /*text*/, const QString& /*kind*/,
        const QString& /*linkCaption*/, const QString& /*linkParameters*/, bool /*silent*/)
    {
    }
};

// The installed link, or the one without windows.
CommandWindowsLink& commandWindowsLink();
// The window layer installs its link at start-up; nullptr goes back to none.
void setCommandWindowsLink(CommandWindowsLink* link);

} // namespace korva
