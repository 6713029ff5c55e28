#pragma once

#include "presentation/utils/routes/page_focus.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace ui {

// Shows the floor-plan view while the structure filter shows the floor plan, the logical view otherwise;
// a switch replaces one view by a new one of the other kind.
class InputOverviewBase : public QWidget, public PageFocus
{
    Q_OBJECT

public:
    // `parent` is the page that provides the holders.
    explicit InputOverviewBase(QWidget* parent);

    void pageFocusGained() override;
    void pageFocusLost() override;

    QWidget* view() const { return m_view; }

private:
    void choose(bool floorPlan);

    QVBoxLayout* m_layout;
    QWidget* m_view = nullptr;
    std::optional<bool> m_floorPlan;
    bool m_focused = false;
};

} // namespace ui
