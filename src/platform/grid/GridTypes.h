// Value types shared by the grid's row store, grouping and widget.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace korva::grid {

// Widths and heights cross the grid's interface in twips, as the windows that host it measure.
constexpr int twipsPerPixel = 15;

enum class DataType : uint8_t { Long, Integer, Text, Double, Picture };
enum class CellKind : uint8_t { Text, CheckBox, ImageIndex };
enum class EditorKind : uint8_t { Text, CheckBox, DropDownList, ActionMark };
enum class SortFlag : uint8_t { None, Ascending, Descending };
enum class RowKind : uint8_t { Record = 0, GroupHeader = 1, GroupFooter = 2 };
enum class GridLines : uint8_t { None, Flat, Raised };
enum class FindMode : uint8_t { Equals, Differs, Contains, Matches };
enum class CalcKind : uint8_t { Count = 1, Maximum = 2, Minimum = 3, Sum = 4, Average = 5 };
enum class SelectionMode : uint8_t { Single, Multiple };

// What lies under a point of the grid; DataCell is 3, the code the record grids test for.
enum class HitArea : uint8_t { Nowhere = 0, ColumnHeader = 1, GroupRow = 2, DataCell = 3, EmptyArea = 4 };

// One row state bit that callers test directly.
constexpr int rowStateSelected = 0x10;

struct Gradient {
    QColor from;
    QColor to;
    bool horizontal = false;
};

struct Border {
    int width = 0; // pixels
    QColor color;
    QColor light; // when valid, the top and left edges take it and the others color (raised)
};

// A look that layers over another: unset members fall through to the style below
// (cell over row over column over the grid's "Normal").
struct CellStyle {
    std::optional<QColor> backColor;
    std::optional<QColor> foreColor;
    std::optional<QFont> font;
    std::optional<Qt::Alignment> alignment;
    std::optional<Gradient> gradient;
    std::optional<Border> border;
    std::optional<double> opacity; // 0..1, of the cell's fill
    std::optional<bool> underline;

    void overlay(const CellStyle& over);
};

struct EditorSpec {
    EditorKind kind = EditorKind::Text;
    QStringList items; // drop-down list entries
    QString fontName;
    double fontSize = 0;
    bool password = false; // the text editor hides what is typed
    int listHeight = 0;    // twips the drop-down list may take; 0 for the default
};

// A block of consecutive positions, both ends included.
struct PositionRange {
    int first = -1;
    int last = -1;
    bool operator==(const PositionRange&) const = default;
};

struct HitResult {
    HitArea area = HitArea::Nowhere;
    int row = 0;       // row number, 0 for none
    int position = -1; // display position, -1 for none
    int column = 0;    // column number (1-based), 0 for none
    QString columnKey;
};

struct CurrentCell {
    int row = 0;
    int column = 0;
    QString columnKey;
    int left = 0; // twips, in the grid's own coordinates
    int top = 0;
    int height = 0;
    bool readOnly = false;
};

} // namespace korva::grid
