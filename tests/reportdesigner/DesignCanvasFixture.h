// A designer window shown offscreen with its canvas over a small record area: three elements of
// a style 6,000 twips wide, no grid, nothing selected. Points are given in area twips and
// turned into the canvas's pixels for the driver.
#pragma once

#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/testing/Driver.h"
#include "report/DesignMarks.h"
#include "report/ReportState.h"
#include "reportdesigner/AreaForm.h"
#include "reportdesigner/ReportDesignerState.h"
#include "store/Database.h"
#include "store/ReportModel.h"

#include <QDir>

#include <memory>

#include <gtest/gtest.h>

namespace korva::testing {

class DesignCanvasFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(txLoadTextFile(gProgram.appPath + QStringLiteral("Texts/main_eng.txt"), false));
        repResetReportModel();
        gDatabase.reportStyles.resize(std::max<size_t>(gDatabase.reportStyles.size(), 1));
        gDatabase.reportStyleCount = 1;
        gDatabase.reportStyles[0].Id = 1;
        gDatabase.reportStyles[0].Options.clear();
        setOption("width", QStringLiteral("6000"));
        gProgram.areaGridOn = false;
        gProgram.areaGridStep = 100;
        gProgram.measureUnit = 0;
        gReportState.VIEW_DY = 0;
        gReportDesignerState.areaSelected.fill(0);

        form = std::make_unique<AreaForm>();
        form->resize(900, 700);
        form->show();
        form->BackPic->Move(0, 0, 12000, 9000);
        form->BackPic->show();
        // The outer scroll bars along the work area's edges, as the window's layout puts them.
        const double bar = 21 * gProgram.twipsPerPixelX;
        form->VScroll1->Move(12000 - bar, 0, form->VScroll1->Width(), 9000 - bar);
        form->HScroll1->Move(0, 9000 - bar, 12000 - bar, form->VScroll1->Width());
        form->VScroll1->show();
        form->HScroll1->show();

        form->CurStyle = 0;
        form->CurSlot = 0;
        form->SelIndex = -1;
        // A and B are field values in one row, C a static text below them.
        form->CurArea = ReportArea();
        form->CurArea.Id = 1;
        form->CurArea.Height = 3000;
        addElement(1, RepFieldValue, 1000, 500, 2000, 300);
        addElement(2, RepFieldValue, 3500, 500, 1000, 300);
        addElement(3, RepStaticText, 1000, 1500, 1500, 400);
        // As opening an area does: laid out, then drawn.
        form->LayoutCanvas();
        form->DrawArea();
        ui::testing::runEvents();
        QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
    }

    void TearDown() override
    {
        form.reset();
        gReportState.VIEW_DY = 0;
    }

    static void setOption(const char* key, const QString& value)
    {
        ParSet(gDatabase.reportStyles[0].Options, QLatin1String(key), value);
    }
    static QString option(const char* key)
    {
        return ParGet(gDatabase.reportStyles[0].Options, QLatin1String(key));
    }

    void addElement(int32_t id, int16_t kind, int32_t left, int32_t top, int32_t width, int32_t height)
    {
        ReportElement e;
        e.Id = id;
        e.Kind = kind;
        e.Left = left;
        e.Top = top;
        e.Width = width;
        e.Height = height;
        ParSet(e.Props, QStringLiteral("text"), QStringLiteral("Item %1").arg(id));
        form->CurArea.Elements.push_back(e);
        form->CurArea.ElementCount = int16_t(form->CurArea.Elements.size());
        form->CurArea.NextElementId = id + 1;
    }

    ReportElement& el(int index) { return form->CurArea.Elements[size_t(index)]; }

    // An area point as a pixel of the canvas.
    static QPoint at(double x, double y)
    {
        return { int(std::lround(x / gProgram.twipsPerPixelX)),
            int(std::lround((y - gReportState.VIEW_DY) / gProgram.twipsPerPixelY)) };
    }

    void press(double x, double y, Qt::MouseButton button = Qt::LeftButton)
    {
        ui::testing::mouseDown(form->ViewPic, at(x, y), button);
    }
    void moveTo(double x, double y) { ui::testing::mouseMoveTo(form->ViewPic, at(x, y)); }
    void release(double x, double y, Qt::MouseButton button = Qt::LeftButton)
    {
        ui::testing::mouseUp(form->ViewPic, at(x, y), button);
    }
    void dragCanvas(double x1, double y1, double x2, double y2)
    {
        press(x1, y1);
        moveTo((x1 + x2) / 2, (y1 + y2) / 2);
        moveTo(x2, y2);
        release(x2, y2);
    }

    // Drags a control by a distance in pixels from its centre, each step aimed afresh at the
    // control's place as the drag moves it.
    void dragBy(QWidget* control, int dx, int dy)
    {
        QWidget* frame = form->BackPic;
        const QPoint start = control->mapTo(frame, QPoint(control->width() / 2, control->height() / 2));
        const auto local = [&](QPoint p) { return control->mapFrom(frame, p); };
        ui::testing::mouseDown(control, local(start));
        ui::testing::mouseMoveTo(control, local(start + QPoint(dx / 2, dy / 2)));
        ui::testing::mouseMoveTo(control, local(start + QPoint(dx, dy)));
        ui::testing::mouseUp(control, local(start + QPoint(dx, dy)));
    }

    bool handlesShown() const
    {
        for (ui::PictureBox* handle : form->SelPic->members())
            if (!handle->Visible())
                return false;
        return true;
    }

    std::unique_ptr<AreaForm> form;
};

} // namespace korva::testing
