#include "dbprops/DBProps.h"

#include "dbprops/DbPropsPage.h"
#include "dbprops/DbPropsPages.h"
#include "platform/ui/Button.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

namespace korva {

// Stand-in: the window makes its controls and its pages but has no set-up, page switch, OK,
// Apply or close yet; the pages can be filled and shown through page().
DBProps::DBProps(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("DBProps"));
    TabStrip1 = ui::placeControl<ui::TabStrip>(this, "TabStrip1", 120, 120, 9000, 6000);
    actText = ui::placeControl<ui::TextBox>(this, "actText", 0, 0, 100, 100);
    actText->hide();
    OkButt = ui::placeControl<ui::Button>(this, "OkButt", 4800, 6300, 1335, 375);
    ApplyButt = ui::placeControl<ui::Button>(this, "ApplyButt", 6240, 6300, 1335, 375);
    HelpButt = ui::placeControl<ui::Button>(this, "HelpButt", 7680, 6300, 1335, 375);
    const auto add = [this](const char* key, std::unique_ptr<DbPropsPage> page) {
        if (page)
            m_pages.push_back({ QString::fromLatin1(key), std::move(page) });
    };
    add("users", createUsersPage(*this));
    add("group", createRightsPage(*this));
    add("login", createLoginPage(*this));
    add("stat", createStatPage(*this));
    add("security", createBackupPage(*this));
    add("advanced", createAdvancedPage(*this));
    add("ub", createToolbarPage(*this));
}

DBProps::~DBProps() = default;

int16_t DBProps::mode() const
{
    const int16_t value = static_cast<int16_t>(Tag().toInt());
    return value >= 1 && value <= 3 ? value : 1;
}

DbPropsPage* DBProps::page(const QString& key) const
{
    for (const KeyedPage& keyed : m_pages)
        if (keyed.key == key)
            return keyed.page.get();
    return nullptr;
}

} // namespace korva
