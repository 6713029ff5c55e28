#include "domain/om_solo_connection/om_solo_exception.h"
#include "infrastructure/ombrix_solo/rest_ombrix_solo_api.h"
#include "support/cloud/cloud_account.h"
#include "support/cloud/suite_log.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace {

using test::runTask;
using test::valueOf;
using test::cloud::CloudAccount;
using test::cloud::CloudServer;
using test::cloud::SuiteLog;

// One answer of the portal's user status and what the API makes of it.
struct StatusCase
{
    const char* name;
    int status;
    QByteArray body;
    std::optional<dto::OmSoloUserDetails> details;
    QString logged;
    // The portal check's verdict; none when it asks for a new login.
    std::optional<bool> accepted;
};

TEST(RestOmbrixSoloApi, UserStatusAnswers)
{
    const QByteArray ada
        = R"({"status":"active","user":{"firstname":"Ada","lastname":"Lovelace","username":"ada","email":"a@x"}})";
    const std::vector<StatusCase> cases {
        { "a user", 200, ada, dto::OmSoloUserDetails { "Ada", "Lovelace", "a@x" }, QString(), true },
        { "a null user", 200, R"({"status":"active","user":null})", std::nullopt,
            "OAuth2 Client: No connection to OmbrixSOLO.", true },
        { "a user without e-mail", 200,
            R"({"status":"active","user":{"firstname":"Ada","lastname":"Lovelace","username":"ada"}})",
            std::nullopt, "OAuth2 Client: No connection to OmbrixSOLO.", true },
        { "not JSON", 200, "<html>", std::nullopt, "OAuth2 Client: No connection to OmbrixSOLO.", true },
        { "not logged in", 401, "{}", std::nullopt, "OAuth2 Client: Invalid request.", false },
        { "login must be repeated", 403, "{}", std::nullopt, "OAuth2 Client: Invalid request.",
            std::nullopt },
        { "portal fault", 500, "{}", std::nullopt, "OAuth2 Client: Invalid request.", false },
    };
    CloudAccount account;
    auto answer = std::make_shared<CloudServer::Reply>();
    account.portal.server().route("GET", QStringLiteral("/api/v1/user/status"),
        [answer](const CloudServer::Request&) { return *answer; });
    const auto caller = account.newCaller();
    caller->createClientWithExchangedToken(QStringLiteral("any"));
    infra::RestOmbrixSoloApi api(caller, account.settings);
    for (const StatusCase& row : cases) {
        SCOPED_TRACE(row.name);
        *answer = CloudServer::Reply::with(row.status, row.body);
        const qsizetype mark = SuiteLog::mark();
        EXPECT_EQ(valueOf(api.getUserStatus()), row.details);
        if (!row.logged.isEmpty()) {
            EXPECT_TRUE(SuiteLog::linesSince(mark).contains(row.logged));
        }
        if (row.accepted) {
            EXPECT_EQ(valueOf(api.pingOmSoloPortal()), *row.accepted);
        } else {
            EXPECT_THROW(runTask(api.pingOmSoloPortal()).rethrow(), domain::OmSoloException);
        }
    }
}

TEST(RestOmbrixSoloApi, WithoutAClientThePortalCountsAsUnreachable)
{
    CloudAccount account;
    infra::RestOmbrixSoloApi api(account.newCaller(), account.settings);
    const qsizetype mark = SuiteLog::mark();
    EXPECT_EQ(valueOf(api.getUserStatus()), std::nullopt);
    EXPECT_FALSE(valueOf(api.pingOmSoloPortal()));
    EXPECT_TRUE(SuiteLog::linesSince(mark).contains(
        "OAuth2 Client: No connection to OmbrixSOLO. Exception: OAuth2Client is not initialized."));
    EXPECT_TRUE(account.portal.server().requests().isEmpty());
}

} // namespace
