#pragma once

#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_tree_actions.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_tree_expansion.h"

#include <QList>
#include <QWidget>

#include <memory>

namespace app {
class BuildingStructureOverviewCubit;
struct BuildingStructureOverviewState;
} // namespace app

namespace domain {
class Building;
class Floor;
class Room;
} // namespace domain

namespace foundation {
class ServiceLocator;
}

class QVBoxLayout;

namespace ui {

class BuildingEntry;
class OmAppBar;
struct OmContextMenuEntryInformation;

// The structures tab's first page: the buildings stored on the controller as an editable tree of floors,
// rooms and their light groups, with the menus that create, rename, delete and duplicate, reorder by drag
// and drop and lead to the device assignment, and the import of a light plan around it. The tree follows the
// page's first frame.
class StructureOverviewPage : public QWidget
{
    Q_OBJECT
public:
    explicit StructureOverviewPage(foundation::ServiceLocator& registry, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* frame();
    OmAppBar* appBar();
    void render(const app::BuildingStructureOverviewState& state);
    void renderBuildings(const app::BuildingStructureOverviewState& state);
    void clearEntries();
    StructureTreeActions treeActions();
    QWidget* emptyTiles();

    void openSettingsMenu();
    void openBuildingMenu(const domain::Building& building);
    void openFloorMenu(const domain::Floor& floor);
    void openRoomMenu(const domain::Room& room);
    OmContextMenuEntryInformation assignEntry(const QString& structureId);
    void assignDevices(const QString& structureId);
    void requestImport();

    std::shared_ptr<app::BuildingStructureOverviewCubit> m_cubit;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_entries = nullptr;
    // What the layout shows: the buildings' entries, or the tiles of an empty tree.
    QList<BuildingEntry*> m_buildings;
    QWidget* m_emptyTiles = nullptr;
    StructureTreeActions m_actions;
    StructureTreeExpansion m_expansion;
    bool m_firstRenderScheduled = false;
};

} // namespace ui
