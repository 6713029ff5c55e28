#pragma once

#include "domain/light_management/product_catalog/product_information.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_feature.h"

#include <QString>

namespace domain {

// Names and pictures of known products; the empty information for an unknown one.
class ProductCatalog
{
public:
    // The entry whose GTIN key equals `productId` exactly (case-sensitive).
    ProductInformation getProductInformation(const QString& productId) const;
    // The product of the controller itself.
    ProductInformation getInternalProductInformation(QuorvaneFeature type) const;
};

} // namespace domain
