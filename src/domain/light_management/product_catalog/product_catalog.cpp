/*
 * Answers product lookups from the static database and replaces a miss by a ProductInformation
 * with empty strings and no imagePath, so callers need not handle an optional.
 */
#include "domain/light_management/product_catalog/product_catalog.h"

#include "domain/light_management/product_catalog/static_product_database.h"

namespace domain {

ProductInformation ProductCatalog::getProductInformation(const QString& productId) const
{
    return StaticProductDatabase::fromProductId(productId).value_or(ProductInformation {});
}

ProductInformation ProductCatalog::getInternalProductInformation(QuorvaneFeature type) const
{
    return StaticProductDatabase::internalDeviceByType(type).value_or(ProductInformation {});
}

} // namespace domain
