#include "application/quorvane_system/configuration_reset/quorvane_configuration_reset_cubit.h"

#include "domain/quorvane_system/quorvane_management/quorvane_management_service.h"
#include "infrastructure/user_management/rest_quorvane_management_adapter.h"
#include "state_recorder.h"
#include "support/controller/session_fixture.h"

#include <gtest/gtest.h>

namespace {

using app::QuorvaneConfigurationResetCubit;

class ConfigurationResetTest : public test::SessionFixture
{
protected:
    ConfigurationResetTest()
    {
        present(test::Persona::wifiSuperuser());
        EXPECT_TRUE(test::runTask(connectAs(test::Persona::wifiSuperuser())).value.has_value());
        takeRequests();
    }

    QuorvaneConfigurationResetCubit cubit { std::make_shared<domain::QuorvaneManagementService>(
        adapter, std::make_shared<infra::RestQuorvaneManagementAdapter>(systemApi, monitor)) };
    test::StateRecorder<QuorvaneConfigurationResetCubit> states { cubit };
};

TEST_F(ConfigurationResetTest, OnlyTheLoginPasswordSendsTheReset)
{
    struct Row
    {
        const char* typed;
        QString outcome;
        QStringList requests;
    };
    // The right password last: the reset ends the session.
    const Row rows[] = {
        { "pan",
            QStringLiteral("QuorvaneConfigurationResetPasswordValidationFailure(exception: "
                           "InputError(ipError: null, hostnameError: null, usernameError: null, "
                           "passwordError: InputErrorReason.tooShort))"),
            {} },
        { "PANDORET",
            QStringLiteral("QuorvaneConfigurationResetPasswordValidationFailure(exception: "
                           "InputError(ipError: null, hostnameError: null, usernameError: null, "
                           "passwordError: InputErrorReason.wrong))"),
            {} },
        { "pandoret", QStringLiteral("QuorvaneConfigurationResetExecuted()"),
            { QStringLiteral("PUT rest/system/reset") } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_FALSE(test::runTask(cubit.resetQuorvane(QString::fromLatin1(row.typed))).threw());
        EXPECT_EQ(states.take(),
            QStringList({ QStringLiteral("QuorvaneConfigurationResetPasswordValidating()"), row.outcome }));
        EXPECT_EQ(takeRequests(), row.requests);
    }
    const auto& reset = controller->requests().back();
    EXPECT_EQ(
        nlohmann::json::parse(reset.body.toStdString()), nlohmann::json({ { "fullSystemReset", true } }));
    EXPECT_EQ(adapter->connectedQuorvane(), nullptr);
}

} // namespace
