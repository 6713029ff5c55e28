/*
 * Looks up product data, by GTIN for devices and by feature type for the controller itself. The
 * device rows are compile-time views; the first GTIN lookup turns them into owning
 * ProductInformation values, with pictures resolved to asset paths, and keeps them in a map for
 * the rest of the run. Later lookups only search that map and hand out copies. The controller's
 * products are not in the table and are built afresh on each call. In both cases a miss is an
 * empty optional.
 */
#include "domain/light_management/product_catalog/static_product_database.h"

#include "domain/light_management/product_catalog/product_images.h"

#include "foundation/containers/ordered_map.h"

#include <array>

namespace domain {
namespace {

// One table row, made only of views and an enum value so that the whole table can be constexpr.
// informationOf makes the owning form from it.
struct Entry
{
    // The key exactly as it is looked up: "0x" and twelve lower-case digits, 14 characters in all.
    // A row typed with capitals would not be found under the lower-case spelling.
    QStringView gtin;
    QStringView manufacturer;
    QStringView productName;
    // Unset for a product without a picture. Several rows share a picture, so a picture does not
    // identify a product.
    std::optional<ProductImages> image;
};

// Copies the views into strings of their own and resolves the picture while the map is built, so a
// lookup does no text work.
ProductInformation informationOf(const Entry& entry)
{
    // The row 0x03a525f08b3c names quorvaneSensorUs360DbWeb and gets
    // "assets/images/product_images/Quorvane_Sensor_US_360_DB_WEB.png". The row 0x03a525f0905b has
    // no image, so path is not called and imagePath stays unset.
    return ProductInformation { entry.manufacturer.toString(), entry.productName.toString(),
        entry.image ? std::optional(path(*entry.image)) : std::nullopt };
}

const foundation::OrderedMap<QString, ProductInformation>& products()
{
    // A local static is initialised once, on the first call, even when several threads arrive
    // together. The lambda is called on the spot, so this holds the finished map, and the
    // reference returned below stays valid until static objects are destroyed at exit.
    static const auto database = [] {
        // The size is written by hand and equals the number of rows. Adding a row without raising
        // it does not compile; raising it too far pads the array with blank entries, which the
        // loop below would insert as well.
        static constexpr std::array<Entry, 64> entries { {
            { u"0x03a525f09035", u"Steinel", u"IR Quattro HD",
                ProductImages::lmsQuorvaneSensorIrQuattroHdDbWeb },
            { u"0x03a525f09024", u"Steinel", u"Dual HF", ProductImages::lmsQuorvaneSensorDualHfDbWeb },
            { u"0x03a525f0903c", u"Steinel", u"IS 3360 MX Highbay",
                ProductImages::quorvaneSensorIs3360MxHighbayDbWebRgb },
            { u"0x03a525f09043", u"Steinel", u"IS 345 MX Highbay",
                ProductImages::quorvaneSensorIs345MxHighbayDbWebRgb },
            { u"0x03a525f09062", u"Steinel", u"Light Sensor Dual",
                ProductImages::lmsQuorvaneLightSensorDualDb },
            { u"0x03a525f0905b", u"Steinel", u"HF Micro", std::nullopt },
            { u"0x03a525f09054", u"Steinel", u"IR Micro", ProductImages::sensorenSteinelIrMicroDbWebRgb },
            { u"0x03a525f12b12", u"Steinel", u"IS 3180", std::nullopt },
            { u"0x03a525f12b23", u"Steinel", u"IS 3360",
                ProductImages::quorvaneSensorIs3360MxHighbayDbWebRgb },
            { u"0x03a525f12b48", u"Steinel", u"IS 345", ProductImages::quorvaneSensorIs345MxHighbayDbWebRgb },
            { u"0x03a525f12b6e", u"Steinel", u"HF 3360", std::nullopt },
            { u"0x03a525f0eef4", u"Steinel", u"HF 360", ProductImages::quorvaneSensorHf360DbWeb },
            { u"0x03a525f0eb50", u"Steinel", u"Slim XS", std::nullopt },
            { u"0x03a525f08b3c", u"Steinel", u"US 360", ProductImages::quorvaneSensorUs360DbWeb },
            { u"0x03a525f08b35", u"Steinel", u"Single US", ProductImages::quorvaneSensorSingleUsDbWeb },
            { u"0x03a525f08b24", u"Steinel", u"Dual US", ProductImages::quorvaneSensorDualUsDbWeb },
            { u"0x03a525f08b43", u"Steinel", u"DualTech", std::nullopt },
            { u"0x03a525f14bc4", u"Steinel", u"IR Micro Sensor",
                ProductImages::quorvaneSensorIrMicroDbWebRgb },
            { u"0x03a525f13caf", u"Steinel", u"IR Quattro Micro",
                ProductImages::sensorenSteinelIrMicroDbWebRgb },
            { u"0x03a525f1684a", u"Steinel", u"IR Quattro Slim XS", std::nullopt },
            { u"0x03a525f14ac8", u"Steinel", u"Control Pro HF360", ProductImages::quorvaneSensorHf360DbWeb },
            { u"0x03a525f14ab3", u"Steinel", u"Control Pro Dual HF",
                ProductImages::lmsQuorvaneSensorDualHfDbWeb },
            { u"0x03a525f14ad9", u"Steinel", u"Control Pro IR Quattro HD",
                ProductImages::lmsQuorvaneSensorIrQuattroHdDbWeb },
            { u"0x03a525f14adf", u"Steinel", u"Control Pro US Aisle Single", std::nullopt },
            { u"0x03a525f14aba", u"Steinel", u"Control Pro US Aisle Dual", std::nullopt },
            { u"0x03a525f14ac1", u"Steinel", u"Control Pro US DualTech", std::nullopt },
            { u"0x03a525f14afe", u"Steinel", u"Control Pro US 360", ProductImages::quorvaneSensorUs360DbWeb },
            { u"0x03a525f16cff", u"Steinel", u"Generation 3000 IS 3360 AP",
                ProductImages::quorvaneSensorIs3360MxHighbayDbWebRgb },
            { u"0x03a525f16d06", u"Steinel", u"Generation 3000 IS 3360 MX AP",
                ProductImages::quorvaneSensorIs3360MxHighbayDbWebRgb },
            { u"0x03a525f16d0d", u"Steinel", u"Generation 3000 IS 345 AP",
                ProductImages::quorvaneSensorIs345MxHighbayDbWebRgb },
            { u"0x03a525f16d14", u"Steinel", u"Generation 3000 IS 345 MX AP",
                ProductImages::quorvaneSensorIs345MxHighbayDbWebRgb },
            { u"0x03a525f16d25", u"Steinel", u"Generation 3000 IS 3180 AP", std::nullopt },
            { u"0x03a525f16d2c", u"Steinel", u"Generation 3000 HF 3360 AP", std::nullopt },
            { u"0x03a525f16d33", u"Steinel", u"Generation 3000 Dual Light Sensor AP", std::nullopt },
            { u"0x03a525f16d43", u"Steinel", u"Generation 3000 IS 3360 UP",
                ProductImages::quorvaneSensorIs3360MxHighbayDbWebRgb },
            { u"0x03a525f16d4a", u"Steinel", u"Generation 3000 IS 3360 MX UP",
                ProductImages::quorvaneSensorIs3360MxHighbayDbWebRgb },
            { u"0x03a525f16d51", u"Steinel", u"Generation 3000 IS 345 UP",
                ProductImages::quorvaneSensorIs345MxHighbayDbWebRgb },
            { u"0x03a525f16d62", u"Steinel", u"Generation 3000 IS 345 MX UP",
                ProductImages::quorvaneSensorIs345MxHighbayDbWebRgb },
            { u"0x03a525f16d69", u"Steinel", u"Generation 3000 IS 3180 UP", std::nullopt },
            { u"0x03a525f16d70", u"Steinel", u"Generation 3000 HF 3360 UP", std::nullopt },
            { u"0x03a525f16d81", u"Steinel", u"Generation 3000 Dual Light Sensor UP",
                ProductImages::lmsQuorvaneLightSensorDualDb },
            { u"0x03a525f1747e", u"Steinel", u"Control Pro IR Quattro",
                ProductImages::lmsQuorvaneSensorIrQuattroHdDbWeb },
            { u"0x03a525f16654", u"Steinel", u"Hallway DALI-2 IPD UP", std::nullopt },
            { u"0x03a525f16665", u"Steinel", u"Hallway DALI-2 IPD AP", std::nullopt },
            { u"0x03a525f19f08", u"Steinel", u"Hallway DALI-2 IPD ECO UP", std::nullopt },
            { u"0x03a525f19ef7", u"Steinel", u"Hallway DALI-2 IPD ECO AP", std::nullopt },
            { u"0x03a525f171c9", u"Steinel", u"HF 360 II DALI-2 IPD ECO UP",
                ProductImages::quorvaneSensorHf360DbWeb },
            { u"0x03a525f171c2", u"Steinel", u"HF 360 II DALI-2 IPD ECO AP",
                ProductImages::quorvaneSensorHf360DbWeb },
            { u"0x03a525f16558", u"Steinel", u"HF 360 II DALI-2 IPD UP",
                ProductImages::quorvaneSensorHf360DbWeb },
            { u"0x03a525f16569", u"Steinel", u"HF 360 II DALI-2 IPD AP",
                ProductImages::quorvaneSensorHf360DbWeb },
            { u"0x03a525f165b4", u"Steinel", u"IR Quattro HD-2 IPD UP",
                ProductImages::lmsQuorvaneSensorIrQuattroHdDbWeb },
            { u"0x03a525f165c5", u"Steinel", u"IR Quattro HD-2 IPD AP",
                ProductImages::lmsQuorvaneSensorIrQuattroHdDbWeb },
            { u"0x03a525f1718b", u"Steinel", u"IR Quattro HD-2 IPD ECO UP",
                ProductImages::lmsQuorvaneSensorIrQuattroHdDbWeb },
            { u"0x03a525f17185", u"Steinel", u"IR Quattro HD-2 IPD ECO AP",
                ProductImages::lmsQuorvaneSensorIrQuattroHdDbWeb },
            { u"0x03b1cc52c907", u"Osram", u"DALI COUPLER HF G2", std::nullopt },
            { u"0x03a51365ed12", u"BEG", u"PD4-BMS-GH", std::nullopt },
            { u"0x281d69016b61", u"BEG", u"PD4-BMS-GH-SM", std::nullopt },
            { u"0x03a51365f25b", u"BEG", u"PD4-BMS-GH-SM DALI-2", std::nullopt },
            { u"0x0448d79fccc9", u"Loytec", u"LDALI-MS2", std::nullopt },
            { u"0x0448d79fccd0", u"Loytec", u"LDALI-BM2", std::nullopt },
            { u"0x535443303031", u"Seitec", u"SLM-C-DALI/EO-018-A", std::nullopt },
            { u"0x01e2c4d6b8f3", u"Ombrix", u"Quorvane EnOcean Gateway", std::nullopt },
            { u"0x01e2c4d6a715", u"Ombrix", u"LMS Quorvane DALI Key 4",
                ProductImages::lmsQuorvaneDaliKey4DbWeb },
            { u"0x0830ebfd2c4c", u"Tridonic", u"PSensor SSI 31 2xPIR 8DP DG", std::nullopt },
        } };
        foundation::OrderedMap<QString, ProductInformation> byGtin;
        // Each GTIN stands in one row only, so each row gets its own entry. Keep it so: with a
        // repeated key a lookup could give just one of the two products.
        for (const Entry& entry : entries)
            byGtin.insert(entry.gtin.toString(), informationOf(entry));
        return byGtin;
    }();
    return database;
}

} // namespace

// The id is compared as it stands, without trimming or a change of case: "0x03a525f08b3c" finds
// its row, while "0x03A525F08B3C" gives no value.
std::optional<ProductInformation> StaticProductDatabase::fromProductId(const QString& productId)
{
    // Points into the static map, or is null for an unknown id. The next line copies the entry, so
    // the caller's value is independent of the map.
    const ProductInformation* found = products().find(productId);
    return found ? std::optional(*found) : std::nullopt;
}

// The feature alone decides the name and picture. products() is not touched, so this call does not
// trigger building the map.
std::optional<ProductInformation> StaticProductDatabase::internalDeviceByType(QuorvaneFeature type)
{
    const QString ombrix = QStringLiteral("Ombrix");
    switch (type) {
    case QuorvaneFeature::wifi:
        return ProductInformation { ombrix, QStringLiteral("LMS Quorvane WiFi"),
            path(ProductImages::lmsQuorvaneWifiDbWeb) };
    // The picture has index 17 in the image table, so the path becomes
    // "assets/images/product_images/Quorvane_LAN_DR_Connect.png".
    case QuorvaneFeature::ethernet:
        return ProductInformation { ombrix, QStringLiteral("LMS Quorvane REG"),
            path(ProductImages::quorvaneLanDrConnect) };
    case QuorvaneFeature::apex:
        return ProductInformation { ombrix, QStringLiteral("LMS Quorvane Apex"),
            path(ProductImages::quorvaneApexServer5604100DbWeb) };
    }
    // Reached for a feature without a case above; ProductCatalog turns this into the empty
    // information. Another controller type needs its own case to get a name and picture.
    return std::nullopt;
}

} // namespace domain
