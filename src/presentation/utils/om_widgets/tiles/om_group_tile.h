#pragma once

#include "presentation/utils/om_widgets/tiles/om_group_tile_parameters.h"

#include <QWidget>
#include <functional>

namespace ui {

class OmShimmer;

// The tile of one luminaire group: name and switch, brightness and colour temperature, the numbers of
// luminaires, sensors and push-buttons, and the automatic functions it runs. In the scene form it shows what
// a scene sets for the group instead, with the switch disabled. Only a loaded tile takes taps.
class OmGroupTile : public QWidget
{
    Q_OBJECT
public:
    using Callback = std::function<void()>;
    using SwitchCallback = std::function<void(bool)>;

    OmGroupTile(const domain::Group& group, bool isSelected, OmGroupTileLoadingState loadingState,
        Callback onTapped = {}, SwitchCallback onSwitchTapped = {}, QWidget* parent = nullptr);

    static OmGroupTile* withSceneSettings(const domain::Group& group, bool isSelected, const QString& key,
        OmGroupTileLoadingState loadingState, Callback onLongPressed, Callback onTapped,
        const domain::LightScene& scene, QWidget* parent = nullptr);

    const OmGroupTileParameters& parameters() const { return m_parameters; }
    OmGroupTileLoadingState loadingState() const { return m_loadingState; }
    const domain::Group& group() const { return m_group; }
    OmShimmer* shimmer() const { return m_shimmer; }

private:
    OmGroupTile(domain::Group group, OmGroupTileParameters parameters, bool isSelected,
        OmGroupTileLoadingState loadingState, Callback onTapped, Callback onLongPressed,
        SwitchCallback onSwitchTapped, QWidget* parent);

    bool isLoaded() const { return m_loadingState == OmGroupTileLoadingState::loaded; }
    QWidget* header(SwitchCallback onSwitchTapped);
    QWidget* details();
    QWidget* lightInformation();
    QWidget* deviceCounts();
    QWidget* functionRow();

    domain::Group m_group;
    OmGroupTileParameters m_parameters;
    OmGroupTileLoadingState m_loadingState;
    OmShimmer* m_shimmer = nullptr;
};

} // namespace ui
