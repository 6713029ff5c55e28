/*
 * Runs the cloud test suite with its log captured and the test authority trusted, then searches
 * the captured log for every remembered secret. Capture and trust are set up before the first
 * test.
 */
#include "support/cloud/cloud_secrets.h"
#include "support/cloud/suite_log.h"
#include "support/cloud/test_certificate_authority.h"
#include "support/main/finish_posted_work.h"

#include <QCoreApplication>

#include <gmock/gmock.h>

namespace {

// After the last test: no secret that went over the wire during the run shows in any line of its log.
class SecretsStayOutOfTheLog : public ::testing::Environment
{
public:
    void TearDown() override
    {
        // An empty log would let the search pass without having looked at anything, so it counts
        // as a failure.
        const QStringList lines = test::cloud::SuiteLog::lines();
        EXPECT_FALSE(lines.isEmpty()) << "nothing was logged, so the check below proves nothing";
        for (const QString& secret : test::cloud::CloudSecrets::all()) {
            for (const QString& line : lines)
                EXPECT_FALSE(line.contains(secret)) << "a secret reached the log: " << line;
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    test::cloud::SuiteLog::install();
    test::cloud::TestCertificateAuthority::trusted().trustInThisProcess();
    ::testing::AddGlobalTestEnvironment(new SecretsStayOutOfTheLog);
    // The environment's TearDown runs inside this call, so a secret found in the log also changes
    // the exit code.
    const int result = RUN_ALL_TESTS();
    test::finishPostedWork();
    return result;
}
