#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace ui {

// The expanded sheet outside the device selection: the group's device counts and its settings (rename,
// colour with the group's display colour, delete).
class FloorPlanSheetOverview : public QWidget
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<void()> onRename;
        std::function<void()> onColor;
        std::function<void()> onDelete;
    };

    FloorPlanSheetOverview(QWidget* counts, QColor groupColor, Hooks hooks, QWidget* parent = nullptr);

    static constexpr int menuHeight = 300;
    static constexpr int colorCircleSize = 16;

private:
    QWidget* menu(QColor groupColor);

    Hooks m_hooks;
};

} // namespace ui
