#include "support/controller/transport_fixture.h"

#include <gtest/gtest.h>

namespace {

class CurrentAddressTest : public test::TransportFixture
{
};

// The event socket is opened to this address, so it must follow the login.
TEST_F(CurrentAddressTest, DefaultControllerUntilTheConnectionParametersNameAnother)
{
    EXPECT_EQ(caller->currentAddress(), domain::QuorvaneAddress(domain::IP(QStringLiteral("192.168.193.1"))));
    logIn();
    EXPECT_EQ(caller->currentAddress(),
        domain::QuorvaneAddress(domain::IP(controller->host()), controller->port()));
}

} // namespace
