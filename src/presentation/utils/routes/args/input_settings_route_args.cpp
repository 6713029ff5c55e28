#include "presentation/utils/routes/args/input_settings_route_args.h"

#include "foundation/text/text_form.h"

namespace ui {

InputSettingsRouteArgs::InputSettingsRouteArgs(
    std::shared_ptr<const domain::LogicalDevice> logicalDevice, std::optional<QString> key)
    : m_logicalDevice(std::move(logicalDevice))
    , m_key(std::move(key))
{
}

QString InputSettingsRouteArgs::toString() const
{
    return foundation::TextForm(
        QStringLiteral("InputSettingsRouteArgs"), foundation::TextForm::Brackets::curly)
        .field(QStringLiteral("logicalDevice"), m_logicalDevice)
        .field(QStringLiteral("key"), m_key)
        .toString();
}

} // namespace ui
