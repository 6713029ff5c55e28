#include "domain/light_management/product_catalog/product_images.h"
#include "presentation/utils/styles/app_icons.h"

#include <gtest/gtest.h>

#include <QImage>

namespace ui {
namespace {

// Every picture the catalogue names is compiled in and loads, under the kit's product picture path.
TEST(ProductImagesTest, EveryCataloguePictureLoads)
{
    constexpr int pictureCount = 25;
    for (int i = 0; i < pictureCount; ++i) {
        const auto picture = static_cast<domain::ProductImages>(i);
        SCOPED_TRACE(domain::imageName(picture));
        EXPECT_EQ(domain::path(picture), OmImages::productImagePath(domain::imageName(picture)));
        const QImage image(OmImages::resource(domain::path(picture)));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(480, 480));
        EXPECT_TRUE(image.hasAlphaChannel());
    }
}

} // namespace
} // namespace ui
