/*
 * Checks the catalog that turns a product number, or the type of the controller itself, into a
 * manufacturer, a product name and an optional picture path. One table spells out the expected
 * entries as plain text and is compared field by field with what the catalog returns. Unknown keys
 * must give a default ProductInformation instead of an error. The last test fixes the texts
 * derived from the picture enumeration, which the test of the controller types takes as given.
 */
#include "domain/light_management/product_catalog/product_catalog.h"
#include "domain/light_management/product_catalog/product_images.h"

#include <gtest/gtest.h>

namespace domain {
namespace {

// Writes the path out by hand rather than calling path(), so the expected values do not come from
// the code under test. A change of the folder or the file extension has to be made here too.
QString picture(const char* imageName)
{
    return QStringLiteral("assets/images/product_images/") + QString::fromUtf8(imageName)
        + QStringLiteral(".png");
}

// The table repeats the catalog on purpose: a changed name or picture must fail here until the row
// is changed as well. Several numbers may share one picture, as "0x03a525f09035" and
// "0x03a525f14ad9" do, so a picture does not identify a product.
TEST(ProductCatalogTest, EveryKnownGtin)
{
    struct Row
    {
        const char* gtin;
        const char* manufacturer;
        const char* productName;
        const char* imageName; // empty: no picture
    };
    // The numbers are keys compared as text, so each must be written exactly as the catalog has
    // it, with the 0x in front and hex digits in lower case. A row with an empty last column
    // expects a product that is known but has no picture.
    const Row rows[] = {
        { "0x03a525f09035", "Steinel", "IR Quattro HD", "LMS_QUORVANE_SENSOR_IR_QUATTRO_HD_DB_WEB" },
        { "0x03a525f09024", "Steinel", "Dual HF", "LMS_QUORVANE_SENSOR_DUAL_HF_DB_WEB" },
        { "0x03a525f0903c", "Steinel", "IS 3360 MX Highbay",
            "QUORVANE_SENSOR_IS_3360_MX_HIGHBAY_DB_WEB_RGB" },
        { "0x03a525f09043", "Steinel", "IS 345 MX Highbay", "QUORVANE_SENSOR_IS_345_MX_HIGHBAY_DB_WEB_RGB" },
        { "0x03a525f09062", "Steinel", "Light Sensor Dual", "LMS_QUORVANE_LIGHT_SENSOR_DUAL_DB" },
        { "0x03a525f0905b", "Steinel", "HF Micro", "" },
        { "0x03a525f09054", "Steinel", "IR Micro", "SENSOREN_STEINEL_IR_MICRO_DB_WEB_RGB" },
        { "0x03a525f12b12", "Steinel", "IS 3180", "" },
        { "0x03a525f12b23", "Steinel", "IS 3360", "QUORVANE_SENSOR_IS_3360_MX_HIGHBAY_DB_WEB_RGB" },
        { "0x03a525f12b48", "Steinel", "IS 345", "QUORVANE_SENSOR_IS_345_MX_HIGHBAY_DB_WEB_RGB" },
        { "0x03a525f12b6e", "Steinel", "HF 3360", "" },
        { "0x03a525f0eef4", "Steinel", "HF 360", "Quorvane_Sensor_HF_360_DB_WEB" },
        { "0x03a525f0eb50", "Steinel", "Slim XS", "" },
        { "0x03a525f08b3c", "Steinel", "US 360", "Quorvane_Sensor_US_360_DB_WEB" },
        { "0x03a525f08b35", "Steinel", "Single US", "Quorvane_Sensor_Single_US_DB_WEB" },
        { "0x03a525f08b24", "Steinel", "Dual US", "Quorvane_Sensor_Dual_US_DB_WEB" },
        { "0x03a525f08b43", "Steinel", "DualTech", "" },
        { "0x03a525f14bc4", "Steinel", "IR Micro Sensor", "QUORVANE_SENSOR_IR_MICRO_DB_WEB_RGB" },
        { "0x03a525f13caf", "Steinel", "IR Quattro Micro", "SENSOREN_STEINEL_IR_MICRO_DB_WEB_RGB" },
        { "0x03a525f1684a", "Steinel", "IR Quattro Slim XS", "" },
        { "0x03a525f14ac8", "Steinel", "Control Pro HF360", "Quorvane_Sensor_HF_360_DB_WEB" },
        { "0x03a525f14ab3", "Steinel", "Control Pro Dual HF", "LMS_QUORVANE_SENSOR_DUAL_HF_DB_WEB" },
        { "0x03a525f14ad9", "Steinel", "Control Pro IR Quattro HD",
            "LMS_QUORVANE_SENSOR_IR_QUATTRO_HD_DB_WEB" },
        { "0x03a525f14adf", "Steinel", "Control Pro US Aisle Single", "" },
        { "0x03a525f14aba", "Steinel", "Control Pro US Aisle Dual", "" },
        { "0x03a525f14ac1", "Steinel", "Control Pro US DualTech", "" },
        { "0x03a525f14afe", "Steinel", "Control Pro US 360", "Quorvane_Sensor_US_360_DB_WEB" },
        { "0x03a525f16cff", "Steinel", "Generation 3000 IS 3360 AP",
            "QUORVANE_SENSOR_IS_3360_MX_HIGHBAY_DB_WEB_RGB" },
        { "0x03a525f16d06", "Steinel", "Generation 3000 IS 3360 MX AP",
            "QUORVANE_SENSOR_IS_3360_MX_HIGHBAY_DB_WEB_RGB" },
        { "0x03a525f16d0d", "Steinel", "Generation 3000 IS 345 AP",
            "QUORVANE_SENSOR_IS_345_MX_HIGHBAY_DB_WEB_RGB" },
        { "0x03a525f16d14", "Steinel", "Generation 3000 IS 345 MX AP",
            "QUORVANE_SENSOR_IS_345_MX_HIGHBAY_DB_WEB_RGB" },
        { "0x03a525f16d25", "Steinel", "Generation 3000 IS 3180 AP", "" },
        { "0x03a525f16d2c", "Steinel", "Generation 3000 HF 3360 AP", "" },
        { "0x03a525f16d33", "Steinel", "Generation 3000 Dual Light Sensor AP", "" },
        { "0x03a525f16d43", "Steinel", "Generation 3000 IS 3360 UP",
            "QUORVANE_SENSOR_IS_3360_MX_HIGHBAY_DB_WEB_RGB" },
        { "0x03a525f16d4a", "Steinel", "Generation 3000 IS 3360 MX UP",
            "QUORVANE_SENSOR_IS_3360_MX_HIGHBAY_DB_WEB_RGB" },
        { "0x03a525f16d51", "Steinel", "Generation 3000 IS 345 UP",
            "QUORVANE_SENSOR_IS_345_MX_HIGHBAY_DB_WEB_RGB" },
        { "0x03a525f16d62", "Steinel", "Generation 3000 IS 345 MX UP",
            "QUORVANE_SENSOR_IS_345_MX_HIGHBAY_DB_WEB_RGB" },
        { "0x03a525f16d69", "Steinel", "Generation 3000 IS 3180 UP", "" },
        { "0x03a525f16d70", "Steinel", "Generation 3000 HF 3360 UP", "" },
        { "0x03a525f16d81", "Steinel", "Generation 3000 Dual Light Sensor UP",
            "LMS_QUORVANE_LIGHT_SENSOR_DUAL_DB" },
        { "0x03a525f1747e", "Steinel", "Control Pro IR Quattro", "LMS_QUORVANE_SENSOR_IR_QUATTRO_HD_DB_WEB" },
        { "0x03a525f16654", "Steinel", "Hallway DALI-2 IPD UP", "" },
        { "0x03a525f16665", "Steinel", "Hallway DALI-2 IPD AP", "" },
        { "0x03a525f19f08", "Steinel", "Hallway DALI-2 IPD ECO UP", "" },
        { "0x03a525f19ef7", "Steinel", "Hallway DALI-2 IPD ECO AP", "" },
        { "0x03a525f171c9", "Steinel", "HF 360 II DALI-2 IPD ECO UP", "Quorvane_Sensor_HF_360_DB_WEB" },
        { "0x03a525f171c2", "Steinel", "HF 360 II DALI-2 IPD ECO AP", "Quorvane_Sensor_HF_360_DB_WEB" },
        { "0x03a525f16558", "Steinel", "HF 360 II DALI-2 IPD UP", "Quorvane_Sensor_HF_360_DB_WEB" },
        { "0x03a525f16569", "Steinel", "HF 360 II DALI-2 IPD AP", "Quorvane_Sensor_HF_360_DB_WEB" },
        { "0x03a525f165b4", "Steinel", "IR Quattro HD-2 IPD UP", "LMS_QUORVANE_SENSOR_IR_QUATTRO_HD_DB_WEB" },
        { "0x03a525f165c5", "Steinel", "IR Quattro HD-2 IPD AP", "LMS_QUORVANE_SENSOR_IR_QUATTRO_HD_DB_WEB" },
        { "0x03a525f1718b", "Steinel", "IR Quattro HD-2 IPD ECO UP",
            "LMS_QUORVANE_SENSOR_IR_QUATTRO_HD_DB_WEB" },
        { "0x03a525f17185", "Steinel", "IR Quattro HD-2 IPD ECO AP",
            "LMS_QUORVANE_SENSOR_IR_QUATTRO_HD_DB_WEB" },
        { "0x03b1cc52c907", "Osram", "DALI COUPLER HF G2", "" },
        { "0x03a51365ed12", "BEG", "PD4-BMS-GH", "" },
        { "0x281d69016b61", "BEG", "PD4-BMS-GH-SM", "" },
        { "0x03a51365f25b", "BEG", "PD4-BMS-GH-SM DALI-2", "" },
        { "0x0448d79fccc9", "Loytec", "LDALI-MS2", "" },
        { "0x0448d79fccd0", "Loytec", "LDALI-BM2", "" },
        { "0x535443303031", "Seitec", "SLM-C-DALI/EO-018-A", "" },
        { "0x01e2c4d6b8f3", "Ombrix", "Quorvane EnOcean Gateway", "" },
        { "0x01e2c4d6a715", "Ombrix", "LMS Quorvane DALI Key 4", "LMS_QUORVANE_DALI_KEY4_DB_WEB" },
        { "0x0830ebfd2c4c", "Tridonic", "PSensor SSI 31 2xPIR 8DP DG", "" },
    };
    // A single instance serves all lookups of this test, so a lookup must not alter what later
    // ones return.
    const ProductCatalog catalog;
    // Each row is looked up twice, as written and in upper case. The second text differs even for
    // "0x535443303031", which has no hex letters, because toUpper also turns the 0x into 0X.
    for (const Row& row : rows) {
        // Adds the number to any failure message of this pass; without it a mismatch would not
        // tell which of the rows is wrong.
        SCOPED_TRACE(row.gtin);
        const ProductInformation information = catalog.getProductInformation(QString::fromUtf8(row.gtin));
        EXPECT_EQ(information.manufacturer, QString::fromUtf8(row.manufacturer));
        EXPECT_EQ(information.productName, QString::fromUtf8(row.productName));
        // Tests the first character, which is the terminating zero for an empty literal. Such a
        // row expects nullopt and not a path with an empty file name. Wrapping the picture in
        // std::optional gives both branches of the conditional a common type.
        const std::optional<QString> expectedPicture
            = *row.imageName ? std::optional(picture(row.imageName)) : std::nullopt;
        EXPECT_EQ(information.imagePath, expectedPicture);
        // Keys are case-sensitive: the same GTIN in upper case is unknown.
        EXPECT_EQ(
            catalog.getProductInformation(QString::fromUtf8(row.gtin).toUpper()), ProductInformation {});
    }
    // Guards the table against a row being lost or added unnoticed; the number has to be raised
    // together with a new row. It counts the rows of the test only, so an entry that exists just
    // in the catalog is not detected here.
    EXPECT_EQ(std::size(rows), 64u);
    // A null id is an ordinary unknown key: the result is a default ProductInformation, with no
    // exception.
    EXPECT_EQ(catalog.getProductInformation(QString()), ProductInformation {});
    // The key is known apart from the blank at its end. The catalog does not trim, so a caller has
    // to pass the number without surrounding blanks.
    EXPECT_EQ(catalog.getProductInformation(QStringLiteral("0x03a525f09035 ")), ProductInformation {});
}

TEST(ProductCatalogTest, TheControllerItselfByType)
{
    struct Row
    {
        QuorvaneFeature type;
        const char* productName;
        // Holds the enumerator and not a path. The expected path is computed with path(), so a
        // fault in that function would go unnoticed in this test and is left to the next one.
        ProductImages image;
    };
    const Row rows[] = {
        { QuorvaneFeature::wifi, "LMS Quorvane WiFi", ProductImages::lmsQuorvaneWifiDbWeb },
        { QuorvaneFeature::ethernet, "LMS Quorvane REG", ProductImages::quorvaneLanDrConnect },
        { QuorvaneFeature::apex, "LMS Quorvane Apex", ProductImages::quorvaneApexServer5604100DbWeb },
    };
    for (const Row& row : rows) {
        // The catalog is a temporary that ends with this statement. The result is kept as an
        // object of its own, so reading it afterwards is fine.
        const ProductInformation information = ProductCatalog().getInternalProductInformation(row.type);
        // Compares the whole structure at once, built in the order manufacturer, product name,
        // picture path. The outer parentheses are needed because the macro would otherwise take
        // the commas inside the braces as separators of its arguments.
        EXPECT_EQ(information,
            (ProductInformation { "Ombrix", QString::fromUtf8(row.productName), path(row.image) }));
    }
}

TEST(ProductCatalogTest, PictureNamesAndPaths)
{
    // imageName gives the bare file name without folder or extension. Its mixed case does not
    // follow from the enumerator, so the two have to be matched entry by entry.
    EXPECT_EQ(imageName(ProductImages::quorvaneSensorDualUsDbWeb),
        QStringLiteral("Quorvane_Sensor_Dual_US_DB_WEB"));
    // path puts the folder in front of the same file name and ".png" behind it. Here the file name
    // is in upper case with underscores around the 5, unlike the enumerator.
    EXPECT_EQ(path(ProductImages::quorvaneApexSwitch5PORT5604400DbWeb),
        picture("QUORVANE_APEX_SWITCH_5_PORT_5604400_DB_WEB"));
    // toText, in contrast, returns the spelling of the enumerator behind "ProductImages." and has
    // nothing to do with the file name. Renaming an enumerator therefore changes this text, while
    // the picture path can stay as it is.
    EXPECT_EQ(toText(ProductImages::lmsQuorvaneKNXInterfaceDB),
        QStringLiteral("ProductImages.lmsQuorvaneKNXInterfaceDB"));
}

} // namespace
} // namespace domain
