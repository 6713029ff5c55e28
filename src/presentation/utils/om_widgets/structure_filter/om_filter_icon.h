#pragma once

#include <QWidget>

namespace ui {

// The structure filter's icon: while a filter is active, the filter icon on a filled, ringed disc
// ("activeFilterButton"), else the icon alone ("inactiveFilterButton"). It follows the session's structure
// filter from the moment it stands in a window.
class OmFilterIcon : public QWidget
{
    Q_OBJECT
public:
    explicit OmFilterIcon(QWidget* parent = nullptr);

    bool isActive() const { return m_active; }
    QSize sizeHint() const override { return { 32, 32 }; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setActive(bool active);

    bool m_active = false;
    bool m_watching = false;
};

} // namespace ui
