#pragma once

#include "presentation/utils/om_widgets/tiles/device_tile_type.h"

#include <QWidget>
#include <functional>

namespace ui {

class OmShimmer;
class OmTileIcon;

// The small square marker of one device of a given kind: an icon or the kind's initials, green while
// selected; a press calls `onTapped`. Dimmed and inert while loading.
class OmLightDeviceTile : public QWidget
{
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    OmLightDeviceTile(
        bool isSelected, bool loading, DeviceTileType type, Callback onTapped, QWidget* parent = nullptr);

    // The fixed size of a tile: the marker, and room for the badge where there is one.
    static QSize sizeFor(bool showErrorBadge);

    DeviceTileType type() const { return m_type; }
    OmTileIcon* icon() const { return m_icon; }
    OmShimmer* shimmer() const { return m_shimmer; }

protected:
    OmLightDeviceTile(bool isSelected, bool loading, DeviceTileType type, Callback onTapped,
        bool showErrorBadge, QWidget* parent);

private:
    DeviceTileType m_type;
    OmTileIcon* m_icon;
    OmShimmer* m_shimmer;
};

} // namespace ui
