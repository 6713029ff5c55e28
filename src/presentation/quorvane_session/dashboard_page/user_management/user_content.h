#pragma once

#include "domain/quorvane_system/user_management/user.h"

#include <QWidget>

#include <optional>

namespace ui {

// One user in a row 100 high: role icon, name, the "ONLINE" mark of the administrator, role text and the
// arrow. Without a user (the loading row) it shows a controller's icon and role.
class UserContent : public QWidget
{
    Q_OBJECT
public:
    explicit UserContent(const std::optional<domain::User>& user, QWidget* parent = nullptr);
};

} // namespace ui
