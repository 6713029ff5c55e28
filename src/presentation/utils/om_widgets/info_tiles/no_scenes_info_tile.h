#pragma once

#include "presentation/utils/om_widgets/om_info_tile.h"

namespace ui {

// Stands in for an empty scene grid; with the add button it opens the scenes screen's create-scene dialog.
class NoScenesInfoTile : public OmInfoTile
{
    Q_OBJECT
public:
    explicit NoScenesInfoTile(bool showCreateButton, QWidget* parent = nullptr);
};

} // namespace ui
