#pragma once

#include "application/light_management/device_management/get_lights_state.h"
#include "application/light_management/group_management/get_groups_state.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/group_overview_bottom_sheet.h"
#include "presentation/utils/routes/page_focus.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace app {
class GetGroupsCubit;
class GetUnassignedLightsCubit;
class GroupParametersBloc;
class SelectedGroupsCubit;
class StructureFilterCubit;
} // namespace app

namespace ui {

class GroupPageTile;
class OmGridView;
class OmOverlayRoute;

// The luminaire groups of the controller as a grid of tiles with on/off switches; above it the luminaires
// in no group. A tap opens a group, a long press starts a selection whose sheet offers to delete the
// selected groups.
class OverviewGroupsTab : public QWidget, public PageFocus
{
    Q_OBJECT

public:
    // `parent` is the view that provides the page's holders; the delete sheet stands along the bottom of
    // the page frame `frame`.
    OverviewGroupsTab(QWidget* parent, QWidget* frame);
    ~OverviewGroupsTab() override;

    void pageFocusGained() override;
    void pageFocusLost() override;

    // The tiles built so far (those the window has shown), in grid order.
    QList<GroupPageTile*> tiles() const;
    GroupOverviewBottomSheet* sheet() const { return m_sheet; }

Q_SIGNALS:
    // The delete sheet opened or closed; it covers the bottom of the page.
    void sheetShown(bool shown);

private:
    void renderGroups();
    void renderUnassignedLights();
    QWidget* groupGrid(const QList<app::GroupState>& states);
    GroupPageTile* tileFor(const app::GroupState& state, int index);
    void tapped(const domain::Group& group);
    void switched(const domain::Group& group, bool on);
    void selectionChanged();
    void openSheet();
    void closeSheet();
    void sheetClosed();
    void deleteSelected();

    std::shared_ptr<app::GetGroupsCubit> m_groups;
    std::shared_ptr<app::GetUnassignedLightsCubit> m_unassigned;
    std::shared_ptr<app::StructureFilterCubit> m_filter;
    std::shared_ptr<app::SelectedGroupsCubit> m_selection;
    std::shared_ptr<app::GroupParametersBloc> m_parameters;
    QVBoxLayout* m_content;
    QWidget* m_unassignedPart = nullptr;
    QWidget* m_gridPart = nullptr;
    OmGridView* m_grid = nullptr;
    QWidget* m_frame;
    // Room below the grid for the sheet, so that it never covers the last tiles.
    QWidget* m_sheetRoom;
    QPointer<GroupOverviewBottomSheet> m_sheet;
    QPointer<OmOverlayRoute> m_sheetRoute;
    std::optional<qsizetype> m_unassignedCount;
};

} // namespace ui
