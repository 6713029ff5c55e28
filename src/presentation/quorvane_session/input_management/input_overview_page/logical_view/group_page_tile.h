#pragma once

#include "domain/light_management/group/group.h"

#include <QWidget>

#include <functional>

namespace ui {

class OmShimmer;
class OmTile;
class OmToggleSwitch;

// One luminaire group in the groups grid: its name, an on/off switch and the number of its luminaires
// (emergency luminaires not counted). While loading it shimmers and ignores taps, long presses and the
// switch.
class GroupPageTile : public QWidget
{
    Q_OBJECT

public:
    using Callback = std::function<void()>;
    using OnOffCallback = std::function<void(bool)>;

    GroupPageTile(domain::Group group, bool loading, bool selected, Callback onTap, Callback onLongPress,
        OnOffCallback onOnOff, QWidget* parent = nullptr);

    const domain::Group& group() const { return m_group; }
    bool isLoading() const { return m_loading; }
    bool isSelected() const;
    void setSelected(bool selected);
    OmToggleSwitch* onOffSwitch() const { return m_switch; }

private:
    QWidget* header(OnOffCallback onOnOff);

    domain::Group m_group;
    bool m_loading;
    OmTile* m_tile = nullptr;
    OmToggleSwitch* m_switch = nullptr;
};

} // namespace ui
