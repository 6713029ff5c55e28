#include "domain/acceptance_protocol/acceptance_protocol_scene_data.h"

#include "foundation/text/text_form.h"

namespace domain {

QString AcceptanceProtocolSceneData::toString() const
{
    return foundation::TextForm(QStringLiteral("AcceptanceProtocolSceneData"))
        .field(QStringLiteral("name"), name)
        .field(QStringLiteral("isDefault"), isDefault)
        .field(QStringLiteral("groups"), groups)
        .toString();
}

} // namespace domain
