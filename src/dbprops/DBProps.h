// The database-properties window: users, groups and rights (mode 1), maintenance (mode 2) and
// one user toolbar (mode 3), each a set of pages in a tab strip, with OK, Apply and Help.
#pragma once

#include "platform/ui/Form.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace korva {

namespace ui {
class Button;
class TabStrip;
class TextBox;
} // namespace ui

class DbPropsPage;

class DBProps final : public ui::Form {
    Q_OBJECT
public:
    explicit DBProps(QWidget* parent = nullptr);
    ~DBProps() override;

    int16_t tbarINow = 0; // mode 3: the user toolbar edited (0 the main window's)
    int16_t InputToolbarDefButtonI = 0; // mode 3: the toolbar button selected first

    ui::TextBox* actText {}; // a new text sets the window up for the mode in the Tag
    ui::TabStrip* TabStrip1 {};
    ui::Button* OkButt {};
    ui::Button* ApplyButt {};
    ui::Button* HelpButt {};

    // The mode of the current opening, 1, 2 or 3.
    int16_t mode() const;
    // The page of a tab key ("users", "group", "login", "stat", "security", "advanced", "ub").
    DbPropsPage* page(const QString& key) const;

private:
    struct KeyedPage {
        QString key;
        std::unique_ptr<DbPropsPage> page;
    };
    std::vector<KeyedPage> m_pages;
};

} // namespace korva
