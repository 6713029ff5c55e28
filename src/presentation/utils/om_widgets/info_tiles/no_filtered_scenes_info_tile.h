#pragma once

#include "presentation/utils/om_widgets/om_info_tile.h"

namespace ui {

// Stands in for a scene grid that the structure filter emptied.
class NoFilteredScenesInfoTile : public OmInfoTile
{
    Q_OBJECT
public:
    explicit NoFilteredScenesInfoTile(QWidget* parent = nullptr);
};

} // namespace ui
