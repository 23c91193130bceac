#include "chart/ChartDraw.h"

#include "platform/ui/PictureBox.h"

#include <QImage>

namespace korva {

// Stand-in: until charts are computed and drawn, the picture is a white page of the size.
void cdDrawChart(ui::PictureBox& box, const QString&, ChartData*, double width, double height)
{
    QImage page(qMax(1, int(width)), qMax(1, int(height)), QImage::Format_RGB32);
    page.fill(Qt::white);
    box.setPicture(page);
}

} // namespace korva
