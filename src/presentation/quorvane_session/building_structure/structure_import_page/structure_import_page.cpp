/*
 * Makes the cubits for one import and lays the summary over them: the customization cubit is
 * provided on the page, the upload cubit is handed to the summary.
 */
#include "presentation/quorvane_session/building_structure/structure_import_page/structure_import_page.h"

#include "application/light_management/building_structure/import/building_structure_customization_cubit.h"
#include "application/light_management/building_structure/import/building_structure_upload_cubit.h"
#include "foundation/registry/service_locator.h"
#include "presentation/quorvane_session/building_structure/structure_import_page/structure_import_summary.h"
#include "presentation/utils/provider/holder_provider.h"

#include <QVBoxLayout>

namespace ui {

StructureImportPage::StructureImportPage(foundation::ServiceLocator& registry, domain::ImportResult result,
    domain::Building building, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StructureImportRoot"));
    // Must come before the summary is made, because its constructor reads this cubit from its
    // parent. The plan and building are moved into it.
    HolderProvider::provide(*this,
        registry.getWith<app::BuildingStructureCustomizationCubit>(std::move(result), std::move(building)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new StructureImportSummary(registry.get<app::BuildingStructureUploadCubit>(), this));
}

} // namespace ui
