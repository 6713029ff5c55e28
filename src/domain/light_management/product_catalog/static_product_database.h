#pragma once

#include "domain/light_management/product_catalog/product_information.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_feature.h"

#include <QString>

#include <optional>

namespace domain {

// The fixed product data the application knows: devices by GTIN ("0x" and twelve lower-case hexadecimal
// digits), and the controller itself by its type.
class StaticProductDatabase
{
public:
    static std::optional<ProductInformation> fromProductId(const QString& productId);
    static std::optional<ProductInformation> internalDeviceByType(QuorvaneFeature type);
};

} // namespace domain
