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
    // Puts a page under the tab key in place of the one made with the window (or of none).
    void setPage(const QString& key, std::unique_ptr<DbPropsPage> page);
    // A page changed a setting of the database: in mode 2 Apply becomes available to store it.
    void noteChange();

private:
    struct KeyedPage {
        QString key;
        std::unique_ptr<DbPropsPage> page;
    };
    std::vector<KeyedPage> m_pages;
    bool m_settingUp = false; // the tab strip's clicks of the set-up switch no page

    void Form_Load();
    void Form_Activate();
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode);
    void actText_Change();
    void TabStrip1_Click();
    void OkButt_Click();
    void ApplyButt_Click();
    void HelpButt_Click();

    void setUp();
    void addTab(const QString& key, int16_t group, int16_t item);
    void switchPage();
    // Every page takes what was typed and not yet taken (DbPropsPage::settle).
    void settlePages();
    void applyChanges();
    // Writes the head and the forms as one batch; tells the user when the file refused them.
    bool saveHeadAndForms();
};

// The program's one database-properties window, made at the first use.
DBProps& dbPropsWindow();

} // namespace korva
