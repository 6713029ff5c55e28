#pragma once

#include "domain/light_management/domain_error/domain_error.h"
#include "domain/light_management/group/group.h"
#include "domain/light_management/light_scene/light_scene.h"
#include "foundation/containers/ordered_set.h"
#include "foundation/events/event_bus.h"

namespace app {

// The update events of a change that touches one scene and some of its groups, fired directly by the
// holders whose own states are no update states: the scene first, then the groups.
class SceneAndGroupEvents
{
public:
    using Groups = foundation::OrderedSet<domain::Group>;

    static void inProgress(foundation::EventBus& bus, const domain::LightScene& scene, const Groups& groups);
    static void finished(foundation::EventBus& bus, const domain::LightScene& stored, const Groups& groups);
    static void failed(foundation::EventBus& bus, domain::DomainError error);
};

} // namespace app
