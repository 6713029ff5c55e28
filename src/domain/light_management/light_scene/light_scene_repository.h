#pragma once

#include "domain/light_management/light_scene/light_scene.h"
#include "domain/light_management/mixins/count_mixin.h"
#include "domain/light_management/mixins/create_mixin.h"
#include "domain/light_management/mixins/delete_mixin.h"
#include "domain/light_management/mixins/find_all_mixin.h"
#include "domain/light_management/mixins/update_mixin.h"
#include "foundation/containers/ordered_map.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace domain {

// The light scenes of the controller. Its update reads the stored scene again and writes only what
// changed; an equal scene causes no write.
class LightSceneRepository : public FindAllMixin<LightScene>,
                             public UpdateMixin<LightScene>,
                             public CreateMixin<LightScene>,
                             public DeleteMixin<LightScene>,
                             public CountMixin<LightScene>
{
public:
    using SceneSet = foundation::OrderedSet<LightScene>;
    using SceneNames = foundation::OrderedMap<QString, Name>;

    // The scenes with an entry for at least one of the groups.
    virtual QCoro::Task<SceneSet> findByGroupIds(foundation::OrderedSet<QString> groupIds) = 0;
    // The names of the listed scenes the controller holds, by id in the order of its scene list: for a caller
    // that shows only names, without the groups' scene memories that findByIds reads for every scene.
    virtual QCoro::Task<SceneNames> findNamesByIds(foundation::OrderedSet<QString> ids) = 0;
    // The id of the scene the controller applied last, or none: the scene list names it, and the caller
    // holds the scenes it has read (assembling them all again took as long as the read).
    virtual QCoro::Task<std::optional<QString>> findLastTriggeredSceneId() = 0;
};

} // namespace domain
