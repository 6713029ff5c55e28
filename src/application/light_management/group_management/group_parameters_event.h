#pragma once

#include "domain/light_management/group/group.h"
#include "domain/light_management/light_parameter/light_parameter.h"
#include "foundation/containers/ordered_set.h"

#include <variant>

namespace app {

// Switch groups on or off, or set their brightness and colour temperature; what the parameter leaves
// absent stays as it is. With `deactivateAutomatics`, running automatic functions of the groups become
// merely configured first.
struct ChangeGroupParameter
{
    foundation::OrderedSet<domain::Group> groups;
    domain::LightParameter parameter;
    bool deactivateAutomatics = false;
};

using GroupParametersEvent = std::variant<ChangeGroupParameter>;

} // namespace app
