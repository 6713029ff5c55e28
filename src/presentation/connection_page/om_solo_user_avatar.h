#pragma once

#include "infrastructure/om_solo_connection/om_solo_user_details.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace ui {

// The cloud account's user as a dark circle with the initials; a tap opens the portal.
class OmSoloUserAvatar : public QWidget
{
    Q_OBJECT

public:
    OmSoloUserAvatar(const std::optional<dto::OmSoloUserDetails>& details, double radius,
        std::function<void()> onTap, QWidget* parent = nullptr);

    // The first letters of first and last name in upper case; of one name alone when the other is empty;
    // two blanks without a name.
    static QString initials(const std::optional<dto::OmSoloUserDetails>& details);
    QString text() const { return m_initials; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_initials;
    std::function<void()> m_onTap;
};

} // namespace ui
