// The head of the open database: everything that belongs to the database as a whole and is
// not a form, a folder, a record or a stored file.
#pragma once

#include "base/FontText.h"

#include <QString>

#include <array>
#include <cstdint>

namespace korva {

// Kind tags of the head element; the tag read is the version that gates the optional parts
// of the head and forms streams.
inline constexpr int32_t headTagFirst = 0x10000001;
inline constexpr int32_t headTagNewest = 0x10000016;

inline constexpr int headListSlots = 257;      // icons, pictures, presets, table styles, parsers
inline constexpr int headIconLimit = 254;      // icons the program adds at most
inline constexpr int savedQuerySlots = 1025;   // saved queries 0..1024
inline constexpr int toolbarButtonSlots = 129; // buttons 0..128, at most 128 created
inline constexpr int expandedFolderSlots = 33; // at most 32 remembered

struct SavedQuery {
    QString Name;
    int16_t WithSubFolders = 0; // Boolean
    int32_t FormId = 0;
    int32_t RuleSetId = 0;
    int32_t Id = 0;
    QString Params; // "folder", "show_by_id", "sort_by_id", "sort_za", "auto_print", ...
};

struct ToolbarButton {
    QString Caption;
    QString PopupText;
    QString IconKey;     // "" shows the free-box picture
    int16_t HotKey = 0;  // virtual-key code
    int16_t Kind = 0;    // 0 button, 1 menu, 2 separator
    QString Actions;     // the action list the button runs
    QString Params;      // "only_for_groups", "groups"
};

struct ToolbarDef {
    int16_t ButtonCount = 0;
    std::array<ToolbarButton, toolbarButtonSlots> Buttons;
    int16_t Shown = 0; // Boolean; not stored in the head
};

struct DbHead {
    QString Params;                 // database-wide settings
    int16_t HasPassword = 0;        // Boolean (gDbPassOn)
    // The database password in force, in memory only: asked at opening or set by the
    // database properties. Never stored.
    QString Password;
    // Legacy check value of the password; written as 0 (the salted verifier below replaces it).
    int32_t PasswordDigest = 0;
    // Salted verifier of Password, kept in the forms element's password field.
    QString PasswordVerifier;
    QString FilePath;               // the open database file (gDbPath), not stored
    int32_t FolderPaneWidth = 0;    // twips
    int32_t LayoutWord1 = 0;        // pane widths of the main window, not stored
    int32_t LayoutWord2 = 0;
    FontSpec DefaultFont;           // of new form elements (gDbDefaultFont)
    int32_t FormAreaHeight = 0;     // twips (gFormAreaHeight)
    int32_t LayoutWord3 = 0;        // split position, not stored
    int32_t FormWidth = 0;          // twips, kept in Params as "view_formwidth"
    int32_t LayoutWord4 = 0;        // split position, not stored
    FontSpec SecondFont;            // read and written back unchanged
    QString GlobalVarNames;         // CRLF-separated (gGlobalVarNames)
    QString StaticVarNames;         // CRLF-separated, kept in Params as "static_vars"
    int32_t RecycleBinId = 0;       // gRecycleRootId; 5 in a new database
    int32_t FormCount = 0;          // gFormCount
    int32_t NextFormId = 0;
    int32_t Reserved1 = 0;          // read and written back unchanged
    int32_t NextFolderSerial = 0;   // after 2,147,482,999 it starts again at 1
    int32_t IconCount = 0;          // gIconCount
    std::array<int32_t, headListSlots> IconIds{};
    std::array<QString, headListSlots> IconKeys;
    int32_t TableStyleLastId = 0;   // the table styles and parsers are stored in the forms element
    int16_t TableStyleCount = 0;
    std::array<QString, headListSlots> TableStyles;
    int32_t ParserLastId = 0;
    int16_t ParserCount = 0;
    std::array<QString, headListSlots> Parsers;
    int32_t PictureCount = 0;       // gPictureCount
    std::array<int32_t, headListSlots> PictureIds{};
    std::array<QString, headListSlots> PictureKeys;
    std::array<QString, headListSlots> PictureNames;
    std::array<SavedQuery, savedQuerySlots> SavedQueries;
    int16_t SavedQueryCount = 0;
    int32_t NextSavedQueryId = 0;
    int16_t BackupBeforeOpen = 0;   // 1: a backup copy is made before opening
    int16_t Reserved2 = 0;          // read and written back unchanged
    ToolbarDef UserToolbar;         // gUserToolbar
    int16_t ExpandedFolderCount = 0;
    std::array<int32_t, expandedFolderSlots> ExpandedFolderIds{};
    int16_t ImExPresetCount = 0;
    int32_t LastImExPresetId = 0;
    std::array<QString, headListSlots> ImExPresets; // "id" and the preset's settings
};

extern DbHead& gDbHead;

// The head's fields under the names the rest of the program knows them by.

} // namespace korva
