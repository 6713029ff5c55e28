#pragma once

#include "presentation/utils/om_widgets/om_decorated_box.h"
#include "presentation/utils/om_widgets/tiles/assign_tile_type.h"

namespace ui {

// The lower strip of an assignment tile: the luminaire icon and count of a group, the groups icon and
// count of a scene.
class AssignTileFooter : public OmDecoratedBox
{
    Q_OBJECT
public:
    AssignTileFooter(AssignTileType type, qsizetype count, QWidget* parent = nullptr);
};

} // namespace ui
