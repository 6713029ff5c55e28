#pragma once

#include "domain/light_management/logical_device/light.h"
#include "foundation/containers/ordered_set.h"
#include "presentation/utils/om_widgets/tiles/device_tile_type.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace ui {

class OmCheckBox;
class OmLabel;
class OmLightDeviceTile;
class WrappedTiles;

// One kind of luminaire on the group details page: caption, count, "Select all" with its check box, and a
// marker tile per luminaire. It shows a selection it is given and reports the user's choices; it selects
// nothing itself. In loading mode it holds one shimmering placeholder and ignores taps.
class GroupDetailsLightSection : public QWidget
{
    Q_OBJECT
public:
    using Lights = foundation::OrderedSet<domain::Light>;
    using LightCallback = std::function<void(const domain::Light&)>;
    // True: select all shown luminaires; false: deselect them.
    using SelectAllCallback = std::function<void(bool)>;

    GroupDetailsLightSection(DeviceTileType type, const QString& caption, Lights lights, bool loading,
        LightCallback onTapped, SelectAllCallback onSelectAll, QWidget* parent = nullptr);

    void renderSelection(const Lights& selection);

    DeviceTileType type() const { return m_type; }
    const Lights& lights() const { return m_lights; }
    bool allSelected() const { return m_allSelected; }
    const QList<OmLightDeviceTile*>& tiles() const { return m_tiles; }

private:
    QWidget* buildCountRow();
    void rebuildCheckBox();
    void selectAll();

    DeviceTileType m_type;
    Lights m_lights;
    bool m_loading;
    LightCallback m_onTapped;
    SelectAllCallback m_onSelectAll;
    bool m_allSelected = false;
    Lights m_selection;
    WrappedTiles* m_wrap = nullptr;
    QWidget* m_checkBoxHolder = nullptr;
    OmCheckBox* m_checkBox = nullptr;
    QList<OmLightDeviceTile*> m_tiles;
};

} // namespace ui
