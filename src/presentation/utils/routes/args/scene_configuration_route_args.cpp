#include "presentation/utils/routes/args/scene_configuration_route_args.h"

#include "foundation/text/text_form.h"

namespace ui {

SceneConfigurationRouteArgs::SceneConfigurationRouteArgs(Groups currentGroups, domain::LightScene scene,
    std::shared_ptr<app::SceneConfigurationCubit> sceneUpdateParametersCubit, std::optional<QString> key)
    : m_currentGroups(std::move(currentGroups))
    , m_scene(std::move(scene))
    , m_sceneUpdateParametersCubit(std::move(sceneUpdateParametersCubit))
    , m_key(std::move(key))
{
}

QString SceneConfigurationRouteArgs::toString() const
{
    return foundation::TextForm(
        QStringLiteral("SceneConfigurationRouteArgs"), foundation::TextForm::Brackets::curly)
        .field(QStringLiteral("currentGroups"), m_currentGroups)
        .field(QStringLiteral("scene"), m_scene)
        .field(QStringLiteral("sceneUpdateParametersCubit"),
            QStringLiteral("Instance of 'SceneConfigurationCubit'"))
        .field(QStringLiteral("key"), m_key)
        .toString();
}

} // namespace ui
