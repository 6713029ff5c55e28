#include "presentation/utils/routes/args/floor_plan_group_details_route_args.h"

#include "foundation/text/text_form.h"

namespace ui {

FloorPlanGroupDetailsRouteArgs::FloorPlanGroupDetailsRouteArgs(
    domain::Group group, std::optional<QString> key)
    : m_group(std::move(group))
    , m_key(std::move(key))
{
}

QString FloorPlanGroupDetailsRouteArgs::toString() const
{
    return foundation::TextForm(
        QStringLiteral("FloorPlanGroupDetailsRouteArgs"), foundation::TextForm::Brackets::curly)
        .field(QStringLiteral("group"), m_group)
        .field(QStringLiteral("key"), m_key)
        .toString();
}

} // namespace ui
