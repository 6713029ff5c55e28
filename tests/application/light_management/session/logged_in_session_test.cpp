#include "application/light_management/selection_cubits/selected_groups_cubit.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "infrastructure/rest_api/rest_api/i_device_rest_api.h"
#include "support/light_management/logged_in_fixture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace {

using test::Fault;

class LoggedInSession : public test::light_management::LoggedInFixture
{
protected:
    std::optional<domain::DomainError> switchOn(const char* light)
    {
        const auto outcome
            = test::runTask(get<infra::IDeviceRestApi>()->putLightOnState(QString::fromLatin1(light), true));
        try {
            outcome.rethrow();
        } catch (const domain::DomainErrorException& error) {
            return error.error();
        }
        return std::nullopt;
    }
};

// A failure scripted for a method and path meets the first such request only, whether it is a status or a
// fault; the log shows every request in order.
TEST_F(LoggedInSession, ScriptedFailuresMeetTheFirstMatchingRequestOnce)
{
    controller->failFirst("PUT", QStringLiteral("rest/devices/lights/l2/onoff"), 500);
    controller->failFirst("PUT", QStringLiteral("rest/devices/lights/l2/onoff"), Fault::neverAnswer);

    EXPECT_EQ(switchOn("l1"), std::nullopt);
    EXPECT_EQ(switchOn("l2"), domain::DomainError::technicalError);
    EXPECT_EQ(switchOn("l2"), domain::DomainError::technicalError);
    EXPECT_EQ(switchOn("l2"), std::nullopt);

    const QString write = QStringLiteral("request: PUT rest/devices/lights/%1/onoff {\"on\":true}");
    EXPECT_EQ(
        log.lines(), QStringList({ write.arg(u"l1"), write.arg(u"l2"), write.arg(u"l2"), write.arg(u"l2") }));
}

// Each page gets a selection of its own.
TEST_F(LoggedInSession, SelectionsAreMadeFreshForEachPage)
{
    const auto first = get<app::SelectedGroupsCubit>();
    first->select({ domain::Group::createNewWithoutValidation(QStringLiteral("Hall")) });

    EXPECT_NE(get<app::SelectedGroupsCubit>(), first);
    EXPECT_FALSE(get<app::SelectedGroupsCubit>()->hasSelection());
}

} // namespace
