#pragma once

#include "application/light_management/selection_cubits/selection_cubit.h"
#include "domain/light_management/group/group.h"

namespace app {

// The light groups selected on the dashboard or the inputs overview.
class SelectedGroupsCubit : public SelectionCubit<domain::Group>
{
};

} // namespace app
