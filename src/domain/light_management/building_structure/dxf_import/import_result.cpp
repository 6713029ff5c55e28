#include "domain/light_management/building_structure/dxf_import/import_result.h"

#include "foundation/text/text_form.h"

namespace domain {

QString ImportResult::toString() const
{
    return foundation::TextForm(QStringLiteral("ImportResult"))
        .field(QStringLiteral("name"), name)
        .field(QStringLiteral("metaData"), metaData)
        .field(QStringLiteral("rooms"), rooms)
        .toString();
}

} // namespace domain
