#pragma once

#include "application/light_management/device_management/get_lights_state.h"
#include "application/light_management/group_management/get_groups_state.h"
#include "application/light_management/selection_cubits/selection_state.h"
#include "domain/light_management/group/group.h"
#include "domain/light_management/logical_device/light.h"
#include "presentation/utils/om_widgets/tiles/device_tile_type.h"
#include "presentation/utils/routes/page_focus.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace app {
class GetGroupsCubit;
class GetLightsCubit;
class IdentifyDevicesCubit;
class SelectedLightsCubit;
class StructureFilterCubit;
} // namespace app

namespace foundation {
class ServiceLocator;
}

namespace ui {

class GroupDetailsGroupSection;
class GroupDetailsLightSection;
class OmAppBarTitle;
class OmAutoplayButtons;
class OmDivider;

// The luminaires of one group, or of no group, sorted into groups: picked luminaires identify themselves
// and move into the group tapped below; autoplay steps through them one at a time. The page follows its
// group (a rename shows at once, a deletion anywhere closes the page) and, for an existing group, renames
// and deletes it. The page for unassigned luminaires closes once none is left.
class GroupDetailsPage : public QWidget, public PageFocus
{
    Q_OBJECT
public:
    GroupDetailsPage(
        std::optional<domain::Group> group, foundation::ServiceLocator& registry, QWidget* parent = nullptr);
    ~GroupDetailsPage() override;

    void pageFocusGained() override;
    void pageFocusLost() override;

    const std::optional<domain::Group>& currentGroup() const { return m_group; }
    QList<GroupDetailsLightSection*> sections() const;
    GroupDetailsGroupSection* groupSection() const { return m_groupSection; }
    OmAutoplayButtons* autoplayButtons() const { return m_autoplay; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Lights = foundation::OrderedSet<domain::Light>;

    void build();
    QWidget* buildAppBar();
    QWidget* buildBody();
    void load();
    void followGroups(const app::GetGroupsState& state);
    void lightsChanged(const app::GetLightsState& state);
    void selectionChanged(const app::SelectionState<domain::Light>& state);
    void render();
    void renderLights(const app::GetLightsLoaded& shown, bool loading);
    void showTop(QWidget* content, bool withGroupSection);
    GroupDetailsLightSection* section(
        DeviceTileType type, const QString& caption, const Lights& lights, bool loading);
    void renderAutoplay(bool anyShown);
    void placeAutoplay();
    void openSettings();
    static QCoro::Task<> deleteGroup(QPointer<GroupDetailsPage> self, domain::Group group);
    void leave();

    std::optional<domain::Group> m_group;
    bool m_withGroup;
    std::shared_ptr<app::SelectedLightsCubit> m_selection;
    std::shared_ptr<app::GetLightsCubit> m_reader;
    std::shared_ptr<app::GetGroupsCubit> m_groups;
    std::shared_ptr<app::StructureFilterCubit> m_filter;
    std::shared_ptr<app::IdentifyDevicesCubit> m_identify;
    bool m_built = false;
    bool m_leaving = false;
    OmAppBarTitle* m_title = nullptr;
    QWidget* m_bodyArea = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
    QWidget* m_top = nullptr;
    OmDivider* m_divider = nullptr;
    GroupDetailsGroupSection* m_groupSection = nullptr;
    QList<GroupDetailsLightSection*> m_sections;
    OmAutoplayButtons* m_autoplay = nullptr;
};

} // namespace ui
