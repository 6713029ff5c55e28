#include "presentation/utils/routes/args/structure_import_route_args.h"

#include "foundation/text/text_form.h"

namespace ui {

StructureImportRouteArgs::StructureImportRouteArgs(
    domain::ImportResult result, domain::Building building, std::optional<QString> key)
    : m_result(std::move(result))
    , m_building(std::move(building))
    , m_key(std::move(key))
{
}

QString StructureImportRouteArgs::toString() const
{
    return foundation::TextForm(
        QStringLiteral("StructureImportRouteArgs"), foundation::TextForm::Brackets::curly)
        .field(QStringLiteral("result"), m_result)
        .field(QStringLiteral("building"), m_building)
        .field(QStringLiteral("key"), m_key)
        .toString();
}

} // namespace ui
