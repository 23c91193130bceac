/*
 * Checks dragging from the main window's bare surface: what the drag carries, that the picture
 * files it names load, and which presses begin it. The window tests share a fixture that opens the
 * main form and puts an event filter on QPic, the drag's source. A QDrag is a QObject child of its
 * source, so a started drag shows up as a new child there that is no widget, and no drop has to be
 * played.
 */
#include "mainwindow/SurfaceDrag.h"

#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/testing/Driver.h"
#include "support/DatabaseFixture.h"

#include <QChildEvent>
#include <QDir>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include <optional>

namespace korva {
namespace {

using namespace korva::testing;

TEST(SurfaceDrag, CarriesTheProgramFoldersTwoPicturesAsFilesForCopyingOnly)
{
    gProgram.appPath = QStringLiteral("/opt/korva/");
    QMimeData data;
    EXPECT_EQ(fillSurfaceDragData(data), Qt::DropActions(Qt::CopyAction));
    EXPECT_EQ(data.urls(),
        QList<QUrl>({ QUrl::fromLocalFile(QStringLiteral("/opt/korva/RemoteImagen.bmp")),
            QUrl::fromLocalFile(QStringLiteral("/opt/korva/RemoteImagen2.bmp")) }));
    EXPECT_EQ(data.formats(), QStringList { QStringLiteral("text/uri-list") });
}

TEST(SurfaceDrag, TheBuildDrawsBothPicturesIntoItsProgramFolder)
{
    for (const char* name : { surfaceDragPicture, surfaceDragPicture2 }) {
        SCOPED_TRACE(name);
        const QImage picture(
            QDir(QStringLiteral(KORVA_BUILD_PROGRAM_DIR)).filePath(QLatin1String(name)), "BMP");
        EXPECT_FALSE(picture.isNull());
    }
}

// Counts the drag objects made on the drag's source.
class DragCounter final : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The child may still be under construction when this event arrives, so it is asked only
        // what QObject itself can answer.
        if (event->type() == QEvent::ChildAdded && !static_cast<QChildEvent*>(event)->child()->isWidgetType())
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

class SurfaceDragWindow : public DatabaseFixture {
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        main = &MainForm::load();
        main->resize(1024, 700);
        main->show();
        ui::testing::runEvents();
        // Installed after the window's first events have run, so children that QPic gains while
        // being shown are not counted.
        main->QPic->installEventFilter(&drags);
    }
    void TearDown() override
    {
        main->QPic->removeEventFilter(&drags);
        DatabaseFixture::TearDown();
    }
    // A point of the window's client area that no child control covers.
    std::optional<QPoint> bareSpot() const
    {
        // Tries points 4 pixels apart, x = 2, 6, 10 and so on, row by row from just under the
        // client origin; a covered window yields nullopt.
        for (int y = main->clientOrigin().y() + 2; y < main->height(); y += 4)
            for (int x = 2; x < main->width(); x += 4)
                if (!main->childAt(x, y))
                    return QPoint(x, y);
        return std::nullopt;
    }
    MainForm* main = nullptr;
    DragCounter drags;
};

TEST_F(SurfaceDragWindow, APressOfAnyButtonOnTheBareSurfaceStartsTheDrag)
{
    const std::optional<QPoint> spot = bareSpot();
    ASSERT_TRUE(spot);
    for (const Qt::MouseButton button : { Qt::LeftButton, Qt::RightButton, Qt::MiddleButton }) {
        SCOPED_TRACE(int(button));
        drags.count = 0;
        ui::testing::click(main, *spot, button);
        EXPECT_EQ(drags.count, 1);
    }
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

TEST_F(SurfaceDragWindow, APressOnAChildControlStartsNone)
{
    for (QWidget* child : main->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible() || child->width() < 4 || child->height() < 4)
            continue;
        SCOPED_TRACE(child->objectName().toStdString());
        ui::testing::click(main, child->geometry().center());
        // The count is not reset between children, so the first trace that fails names the child
        // that started a drag.
        EXPECT_EQ(drags.count, 0);
    }
}

} // namespace
} // namespace korva
