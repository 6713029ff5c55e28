#pragma once

#include "domain/light_management/schedule/schedule.h"

#include <QWidget>

#include <functional>

namespace ui {

class OmLabel;
class OmTile;
class OmToggleSwitch;

// One schedule of the schedules tab: its name, the scenes it calls and its on/off switch.
class ScheduleTile : public QWidget
{
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    ScheduleTile(domain::Schedule schedule, const QStringList& sceneNames, bool selected, Callback onTap,
        Callback onLongPress, std::function<void(bool)> onSwitch, QWidget* parent = nullptr);

    const domain::Schedule& schedule() const { return m_schedule; }
    OmTile* tile() const { return m_tile; }
    OmLabel* sceneLabel() const { return m_scenes; }
    OmToggleSwitch* activeSwitch() const { return m_switch; }

private:
    domain::Schedule m_schedule;
    OmTile* m_tile = nullptr;
    OmLabel* m_scenes = nullptr;
    OmToggleSwitch* m_switch = nullptr;
};

} // namespace ui
