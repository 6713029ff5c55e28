#pragma once

#include "presentation/utils/om_widgets/om_info_tile.h"

namespace ui {

// Stands in for an empty group grid; with the create button it opens the create-group dialog.
class NoGroupsInfoTile : public OmInfoTile
{
    Q_OBJECT
public:
    explicit NoGroupsInfoTile(bool showCreateButton, QWidget* parent = nullptr);
};

} // namespace ui
