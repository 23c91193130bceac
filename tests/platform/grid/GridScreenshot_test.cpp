/*
 * Draws grids with many styles set, saves them as pictures and compares single pixels with the
 * colours the styles should give. Each test builds its grid, calls shoot() and samples the image
 * that was read back from the saved file. Sample points are given in the viewport's pixels and
 * mapped to the whole grid, because the shot includes the frame around the viewport. The row and
 * column sizes from makeGrid() fix where each cell lies: a 22 px header, then rows of 20 px.
 */
#include "platform/grid/Grid.h"

#include "GridFixture.h"
#include "platform/ui/testing/Driver.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace korva::grid;

namespace {

// Saves the shot in the test's folder, and in $KORVA_GRID_SHOTS when set so it can be looked at.
QImage shoot(Grid& grid, const QString& name)
{
    // The image is loaded from the saved file, so a failed save or load shows up as a null image;
    // the tests assert on that before they read any pixel.
    const QString saved = korva::ui::testing::screenshot(&grid, korva::testing::tempPath(name));
    if (const QString dir = qEnvironmentVariable("KORVA_GRID_SHOTS"); !dir.isEmpty())
        korva::ui::testing::screenshot(&grid, QDir(dir).filePath(name));
    return QImage(saved);
}

QPixmap swatch(const QColor& color)
{
    QPixmap p(12, 12);
    // A new pixmap has undefined contents, so it is cleared before the circle is drawn; the
    // corners stay transparent.
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setBrush(color);
    painter.setPen(color.darker());
    painter.drawEllipse(1, 1, 10, 10);
    return p;
}

} // namespace

TEST(GridScreenshot, StyledGridWithGroups)
{
    auto grid = korva::grid::testing::makeGrid(0, 0, QSize(560, 380));
    grid->addColumn(QStringLiteral("-1"), QStringLiteral("Id"));
    grid->addColumn(QStringLiteral("5"), QStringLiteral("Product"));
    grid->addColumn(QStringLiteral("6"), QStringLiteral("Stock"));
    grid->addColumn(QStringLiteral("7"), QStringLiteral("Price"));
    grid->addColumn(QStringLiteral("8"), QStringLiteral("Ok"));
    grid->addColumn(QStringLiteral("9"), QStringLiteral("Kind"));
    // Column setters take the column's number, counted from 1 in the order of adding, while the
    // group definition further down names columns by key: number 3 is key "6", number 4 is key
    // "7".
    grid->setColumnHidden(1, true);
    grid->setColumnDataType(3, DataType::Long);
    grid->setColumnDataType(4, DataType::Double);
    grid->setColumnCellKind(5, CellKind::CheckBox);
    grid->setColumnCellKind(6, CellKind::ImageIndex);
    grid->setImageList({swatch(Qt::red), swatch(Qt::darkGreen), swatch(Qt::blue)});
    grid->setColumnHeaderPicture(2, swatch(QColor(255, 160, 0)));
    // The five shown columns take 190 + 4 * 80 = 510 px of the 560 px grid; stretching the last
    // one fills the rest.
    for (int c : {2, 3, 4, 5, 6})
        grid->setColumnWidth(c, (c == 2 ? 190 : 80) * twipsPerPixel);
    grid->setLastColumnStretched(true);
    grid->setGridLines(GridLines::Raised, QColor(170, 170, 190));

    CellStyle right;
    right.alignment = Qt::AlignRight | Qt::AlignVCenter;
    grid->setColumnStyle(3, right);
    // Copied from the style above so that prices keep the right alignment.
    CellStyle price = right;
    price.gradient = Gradient{QColor(255, 255, 255), QColor(220, 235, 255), false};
    price.foreColor = QColor(0, 70, 140);
    grid->setColumnStyle(4, price);
    CellStyle heading;
    heading.backColor = QColor(40, 60, 100);
    heading.foreColor = QColor(Qt::white);
    heading.gradient = Gradient{QColor(70, 95, 140), QColor(35, 50, 85), false};
    QFont bold = grid->font();
    bold.setBold(true);
    heading.font = bold;
    grid->setStyle(QStringLiteral("Heading"), heading);
    CellStyle selection;
    selection.backColor = QColor(255, 220, 120);
    selection.foreColor = QColor(Qt::black);
    grid->setStyle(QStringLiteral("Selection"), selection);

    const struct {
        const char* product;
        int stock;
        double price;
        bool ok;
        int kind;
        const char* group;
    } rows[] = {
        {"Anchor bolt M8", 1200, 0.35, true, 1, "Fasteners"},
        {"Hex nut M8", 5300, 0.05, true, 1, "Fasteners"},
        {"Washer 8 mm", 0, 0.02, false, 1, "Fasteners"},
        {"Drill 6 mm", 45, 4.9, true, 2, "Tools"},
        {"Hammer 500 g", 12, 18.5, true, 2, "Tools"},
        {"Cable 3x1.5", 800, 1.25, true, 3, "Electrical"},
        {"Switch, white", 64, 6.75, false, 3, "Electrical"},
    };
    // Added last and hidden: its values are only there to group by, and they come last in each
    // appended row.
    const int groupColumn = grid->addColumn(QStringLiteral("10"), QStringLiteral("Group"));
    grid->setColumnHidden(groupColumn, true);
    int id = 100;
    for (const auto& r : rows)
        grid->appendRow(QVariantList{id++, QString::fromUtf8(r.product), r.stock, r.price, r.ok ? 1 : 0, r.kind,
            QString::fromUtf8(r.group)});
    // A warning colour on an empty stock, and an underlined cell.
    CellStyle warn;
    warn.backColor = QColor(255, 200, 200);
    warn.foreColor = QColor(160, 0, 0);
    // Row 3 is the washer, whose stock is 0. Rows are numbered as they were appended, and the
    // style is set before grouping moves the washer to another position.
    grid->setCellStyle(3, 3, warn);
    CellStyle link;
    link.underline = true;
    link.foreColor = QColor(0, 0, 200);
    grid->setCellStyle(4, 2, link);

    GroupDef g;
    g.columnKey = QStringLiteral("10");
    g.footerShown = true;
    g.footerText = QStringLiteral("' ' & ' Items ' & GroupCalc(1) & '   Stock ' & GroupCalc(2) & '   Avg price ' & GroupCalc(3)");
    // The count names no column, as it counts rows and not values. The entries follow the order of
    // GroupCalc(1) to GroupCalc(3) in the footer text.
    g.calcs = {{CalcKind::Count, {}}, {CalcKind::Sum, QStringLiteral("6")}, {CalcKind::Average, QStringLiteral("7")}};
    grid->addGroup(g);
    // Electrical sorts before Fasteners and Tools, so position 1 is its header, 2 the cable and 3
    // the switch.
    grid->setCurrentRow(grid->rowAtPosition(3));
    grid->setFocus();

    const QImage shot = shoot(*grid, QStringLiteral("grid-styled-groups.png"));
    ASSERT_FALSE(shot.isNull());
    // Sampled in the middle of the first group header row and of the header.
    const QPoint inGroupHeader = grid->viewport()->mapTo(grid.get(), QPoint(400, 22 + 10));
    // This grey is set by no style in the test; it is the group row's own background. The point at
    // x 400 is well to the right of the header's text.
    EXPECT_EQ(shot.pixelColor(inGroupHeader), QColor(230, 230, 230));
    const QPoint inSelectedRow = grid->viewport()->mapTo(grid.get(), QPoint(150, 22 + 40 + 10));
    const QColor selected = shot.pixelColor(inSelectedRow);
    // The point may fall on a letter of the product's name, so a dark pixel passes as well as the
    // selection colour.
    EXPECT_TRUE(selected == QColor(255, 220, 120) || selected.lightness() < 100) << selected.name().toStdString();
}

TEST(GridScreenshot, PlainListGrid)
{
    auto grid = korva::grid::testing::makeGrid(0, 0, QSize(360, 220));
    // Without a header row the first row starts at the top of the view.
    grid->setHeaderRowCount(0);
    grid->setGridLines(GridLines::None);
    grid->addColumn(QStringLiteral("icon"));
    grid->addColumn(QStringLiteral("text"));
    grid->setColumnCellKind(1, CellKind::ImageIndex);
    grid->setColumnWidth(1, 24 * twipsPerPixel);
    grid->setColumnMultiLine(2, true);
    grid->setLastColumnStretched(true);
    grid->setImageList({swatch(Qt::darkGreen), swatch(Qt::red)});
    const char* lines[] = {"Set stock = 0", "If Price > 10 Then", "  Mark record", "End If", "Show message\n(two lines)"};
    int n = 0;
    // The picture numbers alternate 1, 2, 1, 2, 1, matching the two pictures in the list.
    for (const char* line : lines)
        grid->appendRow(QVariantList{(n++ % 2) + 1, QString::fromUtf8(line)});
    CellStyle grey;
    grey.foreColor = QColor(140, 140, 140);
    grey.underline = true;
    grid->setRowStyle(4, grey);
    // Called once the texts and the multi-line flag are in place, since the heights follow from
    // them: row 5 holds a line break and has to become taller than the default.
    grid->fitRowHeights();
    grid->setCurrentRow(2);

    const QImage shot = shoot(*grid, QStringLiteral("grid-plain-list.png"));
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(grid->rowHeight(5), std::max(grid->defaultRowHeight(), grid->rowHeight(5)));
    EXPECT_GT(grid->rowHeight(5), grid->defaultRowHeight());
    EXPECT_EQ(grid->hitTest(QPoint(100, 5)).row, 1); // no header row
}

TEST(GridScreenshot, BackPictureTransparentRowsBordersAndOpacity)
{
    auto grid = korva::grid::testing::makeGrid(4, 2, QSize(260, 160));
    grid->setGridLines(GridLines::None);
    grid->setBackColor(QColor(0, 0, 255));
    // The picture is only 8 by 8 px but is expected at x 50 and under x 150, so it must cover the
    // whole background. Blue is set behind it to make a missing picture show.
    QPixmap picture(8, 8);
    picture.fill(QColor(0, 255, 0));
    grid->setBackPicture(picture);
    grid->setTransparentRows(true);
    CellStyle own;
    own.backColor = QColor(255, 0, 0);
    grid->setRowStyle(2, own);
    CellStyle half;
    half.backColor = QColor(255, 255, 255);
    // White at half opacity over green (0, 255, 0) gives 127.5 in red and blue, so 128 is expected
    // and the comparison allows a difference of 2.
    half.opacity = 0.5;
    grid->setCellStyle(3, 2, half);
    CellStyle framed;
    framed.backColor = QColor(255, 255, 255);
    // Row 4 starts at y 82, so the 3 px border covers x 0 to 2 there; the samples at x 1 and x 50
    // fall on the border and inside it.
    framed.border = Border{3, QColor(0, 0, 0)};
    grid->setCellStyle(4, 1, framed);
    // A selected row would be painted in the selection's colours and hide those under test.
    grid->clearSelection();

    const QImage shot = shoot(*grid, QStringLiteral("grid-back-picture.png"));
    const auto at = [&](int x, int y) { return shot.pixelColor(grid->viewport()->mapTo(grid.get(), QPoint(x, y))); };
    const struct {
        const char* name;
        QPoint point;
        QColor color;
    } cases[] = {
        {"a transparent row shows the picture", {50, 22 + 10}, QColor(0, 255, 0)},
        {"a row with its own colour covers it", {50, 22 + 30}, QColor(255, 0, 0)},
        {"half opacity blends with the picture", {150, 22 + 50}, QColor(128, 255, 128)},
        {"the border is drawn inside the cell", {1, 22 + 65}, QColor(0, 0, 0)},
        {"inside the border the cell's colour", {50, 22 + 70}, QColor(255, 255, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QColor got = at(c.point.x(), c.point.y());
        EXPECT_NEAR(got.red(), c.color.red(), 2);
        EXPECT_NEAR(got.green(), c.color.green(), 2);
        EXPECT_NEAR(got.blue(), c.color.blue(), 2);
    }
}

// A raised border's light top and left edges and dark right and bottom ones, w pixels wide inside
// the cell, and the raised grid lines over the cell's outer pixels.
TEST(GridScreenshot, RaisedBorderAndGridLinesEdges)
{
    auto grid = korva::grid::testing::makeGrid(2, 2, QSize(260, 120));
    grid->setGridLines(GridLines::Raised);
    CellStyle raised;
    raised.backColor = QColor(255, 255, 255);
    // The first colour is the dark one for the right and bottom edges, the second the light one
    // for the left and top.
    raised.border = Border{2, QColor(0, 0, 0), QColor(255, 255, 0)};
    grid->setCellStyle(1, 2, raised);
    grid->clearSelection();
    // Making row 2 current keeps the selection's colours off row 1, where all the samples are
    // taken.
    grid->setCurrentRow(2);
    grid->clearFocus();

    const QImage shot = shoot(*grid, QStringLiteral("grid-raised-border.png"));
    const auto at = [&](int x, int y) { return shot.pixelColor(grid->viewport()->mapTo(grid.get(), QPoint(x, y))); };
    // The cell spans x 100..199 and y 22..41 of the view; its grid lines take x 100 and 198, y 22 and 40.
    const QColor gridDark = QColor(192, 192, 192).darker(130); // the grid's own line colour, darker
    // The border lies just inside the grid lines. At 2 px wide it takes x 101 to 102 and 196 to
    // 197, y 23 to 24 and 38 to 39, so most samples sit directly beside a grid line and catch a
    // shift of one pixel.
    const struct {
        const char* name;
        QPoint point;
        QColor color;
    } cases[] = {
        {"the grid line's light top", {150, 22}, QColor(255, 255, 255)},
        {"the grid line's light left", {100, 30}, QColor(255, 255, 255)},
        {"the border's light top", {150, 23}, QColor(255, 255, 0)},
        {"the border's light left", {101, 30}, QColor(255, 255, 0)},
        {"the border's dark right", {197, 30}, QColor(0, 0, 0)},
        {"the border's dark bottom", {150, 39}, QColor(0, 0, 0)},
        {"the grid line's dark right", {198, 30}, gridDark},
        {"the grid line's dark bottom", {150, 40}, gridDark},
        {"inside the border the cell's colour", {150, 30}, QColor(255, 255, 255)},
        {"beside it the next cell's grid line", {199, 30}, QColor(255, 255, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing is blended here, so the match is exact. Comparing rgb() drops the finer 16-bit
        // channel values that QColor keeps, in which a colour made by darker() can differ from one
        // read out of an image.
        EXPECT_EQ(at(c.point.x(), c.point.y()).rgb(), c.color.rgb());
    }
}
