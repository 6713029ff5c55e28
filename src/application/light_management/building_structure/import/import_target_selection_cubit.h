#pragma once

#include "application/light_management/building_structure/import/import_target_selection_state.h"
#include "foundation/state/cubit.h"

#include <memory>

namespace domain {
class BuildingRepository;
} // namespace domain

namespace app {

// Lists the stored buildings as targets of an import, as they are when it is built; nothing changes them.
class ImportTargetSelectionCubit : public foundation::Cubit<ImportTargetSelectionState>
{
public:
    ImportTargetSelectionCubit(
        const std::shared_ptr<domain::BuildingRepository>& buildings, std::optional<QString> selectedId);
};

} // namespace app
