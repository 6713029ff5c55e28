#pragma once

#include "presentation/utils/om_widgets/om_info_tile.h"

namespace ui {

// Stands in for a group grid that the structure filter emptied.
class NoFilteredGroupsInfoTile : public OmInfoTile
{
    Q_OBJECT
public:
    explicit NoFilteredGroupsInfoTile(QWidget* parent = nullptr);
};

} // namespace ui
