#include "reportdesigner/AreaForm.h"

#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"

#include <memory>

namespace korva {

std::array<int16_t, areaSelectedSize> gAreaSelected{};

namespace {

std::unique_ptr<AreaForm>& areaFormSlot()
{
    static std::unique_ptr<AreaForm> form;
    return form;
}

} // namespace

AreaForm* gAreaFormIfMade()
{
    return areaFormSlot().get();
}

// Stand-in: an empty window until the designer window is built.
AreaForm::AreaForm(QWidget* parent)
    : ui::Form(parent)
    , ViewPicB(this, QStringLiteral("ViewPicB"))
    , ArLab(this, QStringLiteral("ArLab"))
    , AddElBar(this, QStringLiteral("AddElBar"))
{
    setObjectName(QStringLiteral("AreaForm"));
}

AreaForm::~AreaForm() = default;

// Stand-in: lays out nothing until the area bars are built.
void AreaForm::LayoutAreaBars(bool) { }

// Stand-in: draws nothing until the area bars are built.
int32_t AreaForm::DrawAreaBar(ui::PictureBox&, int16_t)
{
    return BarHeight;
}

} // namespace korva
