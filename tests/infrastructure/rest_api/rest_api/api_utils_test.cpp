#include "infrastructure/rest_api/rest_api/api_utils.h"
#include "infrastructure/rest_api/rest_caller/status_codes.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace {

using domain::CommunicationError;
using domain::DomainError;

struct StatusCase
{
    int status;
    DomainError domainError;
    CommunicationError communicationError;
};

class StatusTableTest : public ::testing::TestWithParam<StatusCase>
{
};

TEST_P(StatusTableTest, MapsTheStatusToBothErrorsAndLogsIt)
{
    const StatusCase& row = GetParam();
    test::LogCapture log;
    foundation::ZaVorovo::instance().setSectionActive(QStringLiteral("restApi"), true);

    EXPECT_EQ(infra::StatusCodes::domainError(row.status), row.domainError);
    EXPECT_EQ(infra::StatusCodes::communicationError(row.status), row.communicationError);

    foundation::ZaVorovo::instance().setSectionActive(QStringLiteral("restApi"), false);
    EXPECT_EQ(log.lines.value(0),
        QStringLiteral("Rest Api has unsuccessful request with status code %1").arg(row.status));
}

INSTANTIATE_TEST_SUITE_P(Table, StatusTableTest,
    ::testing::Values(StatusCase { 400, DomainError::wrongConfiguration, CommunicationError::requestError },
        StatusCase { 401, DomainError::insufficientRights, CommunicationError::requestError },
        StatusCase { 403, DomainError::insufficientRights, CommunicationError::insufficientRights },
        StatusCase { 404, DomainError::wrongConfiguration, CommunicationError::requestError },
        StatusCase { 408, DomainError::technicalError, CommunicationError::notFound },
        StatusCase { 429, DomainError::technicalError, CommunicationError::technicalError },
        StatusCase { 501, DomainError::technicalError, CommunicationError::requestError },
        StatusCase { 504, DomainError::technicalError, CommunicationError::technicalError },
        StatusCase { 600, DomainError::wrongConfiguration, CommunicationError::requestError },
        StatusCase { 300, DomainError::unknown, CommunicationError::unknown },
        StatusCase { 418, DomainError::unknown, CommunicationError::unknown }));

TEST(ResponseSuccess, CoversExactly200To299)
{
    for (const auto& [status, successful] : std::initializer_list<std::pair<int, bool>> {
             { 199, false }, { 200, true }, { 299, true }, { 300, false } }) {
        EXPECT_EQ(infra::ApiUtils::isResponseSuccessful({ QString(), status }), successful) << status;
    }
    EXPECT_NO_THROW(infra::ApiUtils::checkResponseWithoutData({ QString(), 204 }));
    try {
        infra::ApiUtils::checkResponseWithoutData({ QString(), 408 });
        ADD_FAILURE() << "408 passed the check";
    } catch (const domain::DomainErrorException& error) {
        EXPECT_EQ(error.error(), DomainError::technicalError);
    }
}

} // namespace
