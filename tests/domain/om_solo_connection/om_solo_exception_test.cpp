/*
 * Checks that the exception hands back the error it was built with and that what() wraps the text
 * of that error, as in OmSoloException(OmSoloError.communication).
 */
#include "domain/om_solo_connection/om_solo_exception.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OmSoloException, CarriesItsErrorAndNamesIt)
{
    const struct
    {
        domain::OmSoloError error;
        const char* text;
    } rows[] = {
        { domain::OmSoloError::communication, "OmSoloError.communication" },
        { domain::OmSoloError::reLoginNecessary, "OmSoloError.reLoginNecessary" },
    };
    for (const auto& row : rows) {
        EXPECT_EQ(domain::toText(row.error), QString::fromUtf8(row.text));
        const domain::OmSoloException exception(row.error);
        EXPECT_EQ(exception.error(), row.error);
        // Both sides are std::string because comparing C strings would compare their addresses.
        EXPECT_EQ(std::string(exception.what()), std::string("OmSoloException(") + row.text + ")");
    }
}

} // namespace
