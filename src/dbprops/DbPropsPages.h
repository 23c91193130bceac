// The pages of the database-properties window, each made for the window by its own module.
#pragma once

#include <memory>

namespace korva {

class DBProps;
class DbPropsPage;

// "users": the tree of groups and users with the details of the one selected.
std::unique_ptr<DbPropsPage> createUsersPage(DBProps& window);
// "group": the rights of one group by category.
std::unique_ptr<DbPropsPage> createRightsPage(DBProps& window);
// "login": the login screen switches and greeting.
std::unique_ptr<DbPropsPage> createLoginPage(DBProps& window);
// "stat": statistics, structure export and defragmenting.
std::unique_ptr<DbPropsPage> createStatPage(DBProps& window);
// "security": the automatic backup.
std::unique_ptr<DbPropsPage> createBackupPage(DBProps& window);
// "advanced": integrity check and restore, the database version, the status switches.
std::unique_ptr<DbPropsPage> createAdvancedPage(DBProps& window);
// "ub": the user toolbar editor.
std::unique_ptr<DbPropsPage> createToolbarPage(DBProps& window);

} // namespace korva
