#include "presentation/utils/routes/args/scene_details_route_args.h"

#include "foundation/text/text_form.h"

namespace ui {

SceneDetailsRouteArgs::SceneDetailsRouteArgs(domain::LightScene scene, std::optional<QString> key)
    : m_scene(std::move(scene))
    , m_key(std::move(key))
{
}

QString SceneDetailsRouteArgs::toString() const
{
    return foundation::TextForm(
        QStringLiteral("SceneDetailsRouteArgs"), foundation::TextForm::Brackets::curly)
        .field(QStringLiteral("scene"), m_scene)
        .field(QStringLiteral("key"), m_key)
        .toString();
}

} // namespace ui
