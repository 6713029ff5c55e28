#pragma once

#include "application/light_management/building_structure/import/building_structure_upload_state.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QHBoxLayout;
class QVBoxLayout;

namespace app {
class BuildingStructureCustomizationCubit;
class BuildingStructureCustomizationState;
class BuildingStructureUploadCubit;
} // namespace app

namespace ui {

class OmButton;

// What a read light plan brings: its building and file in the app bar with the import report, the planned
// luminaires and sensors of the chosen rooms, the tree of rooms to choose from, and Cancel and Import (or
// Update, when a building of that name is stored) for the choice.
class StructureImportSummary : public QWidget
{
    Q_OBJECT
public:
    explicit StructureImportSummary(
        std::shared_ptr<app::BuildingStructureUploadCubit> upload, QWidget* parent = nullptr);

private:
    QWidget* countsRow();
    QWidget* selectionPanel();
    QWidget* footer();
    void render(const app::BuildingStructureCustomizationState& state);
    void renderCounts(const app::BuildingStructureCustomizationState& state);
    void renderUpload(app::BuildingStructureUploadState state);
    void upload();
    void goBack();

    std::shared_ptr<app::BuildingStructureCustomizationCubit> m_customization;
    std::shared_ptr<app::BuildingStructureUploadCubit> m_upload;
    QHBoxLayout* m_counts = nullptr;
    QVBoxLayout* m_treeColumn = nullptr;
    QWidget* m_tree = nullptr;
    OmButton* m_cancel = nullptr;
    OmButton* m_import = nullptr;
};

} // namespace ui
