// The renderer drawing onto a paint device that records what it is asked to draw: every text
// with the point it is drawn at, and the bounds of every filled shape. The texts and shapes must
// land where the layout puts them: labels under the plot, value labels left of it, the legend
// beside it, and nothing outside the picture.
#include "platform/chart/ChartLayout.h"
#include "platform/chart/ChartRender.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>

#include <gtest/gtest.h>

using namespace korva::chart;

namespace {

struct DrawnText {
    QString text;
    QPointF at; // the baseline's start, in device pixels
};

class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override
    {
        shapes.push_back(m_transform.mapRect(r));
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        texts.push_back({ item.text(), m_transform.map(p) });
    }
    void drawPath(const QPainterPath& path) override
    {
        shapes.push_back(m_transform.map(path).boundingRect());
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
    {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon << points[i];
        shapes.push_back(m_transform.map(polygon).boundingRect());
    }
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            shapes.push_back(m_transform.mapRect(rects[i]));
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<DrawnText> texts;
    std::vector<QRectF> shapes;

private:
    QTransform m_transform;
};

class RecordingDevice : public QPaintDevice {
public:
    RecordingDevice(int width, int height)
        : m_width(width)
        , m_height(height)
    {
    }
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_width;
        case PdmHeight:
            return m_height;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    int m_width, m_height;
};

const DrawnText* drawn(const std::vector<DrawnText>& texts, const QString& text)
{
    for (const DrawnText& t : texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

} // namespace

TEST(ChartRecording, TextsAndBarsLandWhereTheLayoutPutsThem)
{
    XYChart chart;
    chart.width = 600;
    chart.height = 400;
    chart.plot = QRectF(60, 20, 420, 320);
    chart.layer = LayerKind::Bar;
    DataSet sales;
    sales.values = { 12, 30, 7 };
    sales.name = QStringLiteral("Sales");
    sales.color = 0x3366CC;
    chart.dataSets = { sales };
    chart.x.labels = { QStringLiteral("North"), QStringLiteral("South"), QStringLiteral("West") };
    chart.x.title = QStringLiteral("Region");
    chart.legend.shown = true;
    chart.legend.pos = QPointF(500, 20);
    const XYLayout layout = layoutXY(chart);

    RecordingDevice device(chart.width, chart.height);
    {
        QPainter painter(&device);
        drawChart(painter, chart);
    }
    const std::vector<DrawnText>& texts = device.engine.texts;
    ASSERT_FALSE(texts.empty());
    for (const DrawnText& t : texts)
        EXPECT_TRUE(QRectF(0, 0, chart.width, chart.height + 1).contains(t.at)) << t.text.toStdString();

    // Category labels under the plot, in order, each under its own bar.
    const DrawnText* north = drawn(texts, QStringLiteral("North"));
    const DrawnText* south = drawn(texts, QStringLiteral("South"));
    const DrawnText* west = drawn(texts, QStringLiteral("West"));
    ASSERT_TRUE(north && south && west);
    for (const DrawnText* label : { north, south, west })
        EXPECT_GT(label->at.y(), layout.plot.bottom());
    EXPECT_LT(north->at.x(), south->at.x());
    EXPECT_LT(south->at.x(), west->at.x());
    // The axis title below the labels; the legend entry right of the plot.
    const DrawnText* title = drawn(texts, QStringLiteral("Region"));
    ASSERT_NE(title, nullptr);
    EXPECT_GT(title->at.y(), north->at.y());
    const DrawnText* legend = drawn(texts, QStringLiteral("Sales"));
    ASSERT_NE(legend, nullptr);
    EXPECT_GE(legend->at.x(), layout.plot.right());
    // Value labels left of the plot; the tallest bar reaches higher than the others.
    int valueLabels = 0;
    for (const DrawnText& t : texts)
        if (t.at.x() < layout.plot.left() && t.at.y() <= layout.plot.bottom() + 10)
            ++valueLabels;
    EXPECT_GE(valueLabels, 3);
    ASSERT_EQ(layout.bars.size(), 3u);
    EXPECT_LT(layout.bars[1].rect.top(), layout.bars[0].rect.top());
    EXPECT_LT(layout.bars[1].rect.top(), layout.bars[2].rect.top());
    bool tallestDrawn = false;
    for (const QRectF& shape : device.engine.shapes)
        tallestDrawn = tallestDrawn || std::abs(shape.top() - layout.bars[1].rect.top()) < 1.0;
    EXPECT_TRUE(tallestDrawn) << "the tallest bar's top is painted where the layout puts it";
}
