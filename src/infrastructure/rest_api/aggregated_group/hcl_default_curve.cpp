/*
 * Loads the default curve from the application's assets, parses it and removes the fields that
 * would identify a module.
 */
#include "infrastructure/rest_api/aggregated_group/hcl_default_curve.h"

#include "infrastructure/platform_adapters/asset_loader.h"
#include "infrastructure/rest_api/dto/record/json_decoding.h"

#include <stdexcept>

namespace infra {

dto::Json HclDefaultCurve::asJson() const
{
    const QByteArray text = AssetLoader::loadString(QStringLiteral("assets/hcl/default.json")).toUtf8();
    // The view points into `text`, which therefore has to stay alive during the parsing.
    dto::Json curve = dto::decodeJson(std::string_view(text.constData(), size_t(text.size())));
    if (!curve.is_object())
        throw std::runtime_error("The default HCL curve is not a JSON object");
    // The module being written keeps its own identity.
    curve.erase("id");
    curve.erase("name");
    return curve;
}

} // namespace infra
