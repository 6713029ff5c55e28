#pragma once

#include "domain/quorvane_system/user_management/user.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace ui {

// One row of the user list: a border below it (and above it for the first row), tappable as a whole and
// in the loading look, without taps, while `loading` is set.
class UserTile : public QWidget
{
    Q_OBJECT
public:
    UserTile(const std::optional<domain::User>& user, bool loading, std::function<void()> onTap, bool isFirst,
        QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onTap;
    bool m_loading;
    bool m_first;
};

} // namespace ui
