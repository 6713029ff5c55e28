/*
 * Gives the status its text; the names follow the declaration order of the enum, so change both
 * together.
 */
#include "application/light_management/scene_management/get_scenes_status.h"

#include "domain/enum_text.h"

namespace app {

QString toText(GetScenesStatus status)
{
    static constexpr std::array<QStringView, 4> names { u"initial", u"loadingScenes", u"sceneStatesAvailable",
        u"error" };
    return domain::enumText(u"GetScenesStatus", names, status);
}

} // namespace app
