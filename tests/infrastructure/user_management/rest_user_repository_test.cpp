#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/quorvane_system/quorvane_connection/credentials/input_error.h"
#include "domain/quorvane_system/user_management/user_recreation_failed_exception.h"
#include "infrastructure/user_management/rest_quorvane_management_adapter.h"
#include "infrastructure/user_management/rest_user_repository.h"
#include "support/controller/session_fixture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using domain::DomainError;
using domain::Password;
using domain::User;
using domain::Username;
using domain::UserRole;
using test::runTask;

namespace {

User user(const char* name, UserRole role)
{
    return User(Username(QString::fromLatin1(name)), std::nullopt, role);
}

DomainError domainErrorOf(const test::TaskOutcome<User>& outcome)
{
    try {
        outcome.rethrow();
    } catch (const domain::DomainErrorException& error) {
        return error.error();
    }
    ADD_FAILURE() << "no DomainErrorException";
    return DomainError::unknown;
}

class RestUserRepositoryTest : public test::SessionFixture
{
protected:
    void SetUp() override
    {
        present(test::Persona::wifiSuperuser());
        addControllerUser("technician", "tech1234");
        addControllerUser("masterslave", "ms123456");
        runTask(connectAs(test::Persona::wifiSuperuser())).rethrow();
        takeRequests();
    }

    void addControllerUser(const char* name, const char* password)
    {
        const QString userName = QString::fromLatin1(name);
        const test::ResourceStore::Json record = { { "username", name }, { "superUser", false },
            { "accessList", test::ResourceStore::Json::array() } };
        controller->addUser(userName, QString::fromLatin1(password));
        controller->resources().set(QStringLiteral("rest/system/users/") + userName, record);
        auto list = *controller->resources().get(QStringLiteral("rest/system/users"));
        list["users"].push_back(record);
        controller->resources().set(QStringLiteral("rest/system/users"), list);
    }

    // Whether the controller accepts a request signed with `password` now.
    bool signsWith(const QString& password)
    {
        const domain::Quorvane& connected = *adapter->connectedQuorvane();
        caller->updateConnectionParameters(connected.address(), Password(password), connected.username());
        const auto outcome = runTask(systemApi->getSystemInformation());
        caller->updateConnectionParameters(connected.address(), connected.password(), connected.username());
        return !outcome.threw();
    }

    infra::RestUserRepository users { systemApi, adapter };
};

TEST_F(RestUserRepositoryTest, listsTheAdministratorFirstAndHidesTheInternalAccount)
{
    const auto outcome = runTask(users.findAll());
    outcome.rethrow();
    EXPECT_EQ(outcome.value->values(),
        std::vector<User>(
            { user("administrator", UserRole::admin), user("technician", UserRole::controller) }));
}

TEST_F(RestUserRepositoryTest, createdUserIsReadBackAsTheControllerReportsIt)
{
    const auto outcome
        = runTask(users.create(user("guest", UserRole::admin), Password(QStringLiteral("guest123"))));
    outcome.rethrow();
    EXPECT_EQ(*outcome.value, user("guest", UserRole::controller));
    EXPECT_EQ(takeRequests(),
        QStringList(
            { QStringLiteral("POST rest/system/users"), QStringLiteral("GET rest/system/users/guest") }));
    EXPECT_EQ(controller->passwordOf(QStringLiteral("guest")), QStringLiteral("guest123"));
}

TEST_F(RestUserRepositoryTest, administratorCannotBeDeleted)
{
    const auto outcome = runTask(users.delete_(user("administrator", UserRole::admin)));
    EXPECT_THROW(outcome.rethrow(), domain::DomainErrorException);
    EXPECT_TRUE(takeRequests().isEmpty());
}

TEST_F(RestUserRepositoryTest, ownPasswordChangeWithWrongOldPasswordIsRefusedAndTheSessionKeepsItsKey)
{
    const auto outcome = runTask(users.updatePassword(user("administrator", UserRole::admin),
        Password(QStringLiteral("n3w-secret")), Password(QStringLiteral("wrong-old"))));
    EXPECT_EQ(domainErrorOf(outcome), DomainError::insufficientRights);
    EXPECT_EQ(adapter->connectedQuorvane()->password().text(), QStringLiteral("pandoret"));
    EXPECT_TRUE(signsWith(QStringLiteral("pandoret")));
    EXPECT_FALSE(signsWith(QStringLiteral("n3w-secret")));
}

TEST_F(RestUserRepositoryTest, ownPasswordChangeSignsTheNextRequestWithTheNewKey)
{
    const auto outcome = runTask(users.updatePassword(user("administrator", UserRole::admin),
        Password(QStringLiteral("n3w-secret")), Password(QStringLiteral("pandoret"))));
    outcome.rethrow();
    EXPECT_EQ(*outcome.value, user("administrator", UserRole::admin));
    EXPECT_EQ(adapter->connectedQuorvane()->password().text(), QStringLiteral("n3w-secret"));

    takeRequests();
    runTask(systemApi->getSystemInformation()).rethrow();
    EXPECT_TRUE(controller->requests().last().signatureValid);
    EXPECT_EQ(controller->requests().last().macFilter, QStringLiteral("A1B2C3D4E5F6"));
}

TEST_F(RestUserRepositoryTest, anotherUsersPasswordWithoutTheOldOneRecreatesTheUser)
{
    const auto outcome = runTask(users.updatePassword(
        user("technician", UserRole::controller), Password(QStringLiteral("fresh123")), std::nullopt));
    outcome.rethrow();
    EXPECT_EQ(*outcome.value, user("technician", UserRole::controller));
    EXPECT_EQ(takeRequests(),
        QStringList({ QStringLiteral("DELETE rest/system/users/technician"),
            QStringLiteral("POST rest/system/users"), QStringLiteral("GET rest/system/users/technician") }));
    EXPECT_EQ(controller->passwordOf(QStringLiteral("technician")), QStringLiteral("fresh123"));
    EXPECT_EQ(adapter->connectedQuorvane()->password().text(), QStringLiteral("pandoret"));
}

class FailingUserCreationTest : public RestUserRepositoryTest
{
protected:
    void SetUp() override
    {
        controller->route("POST", QStringLiteral("rest/system/users"), [](const test::SimulatedRequest&) {
            return test::SimulatedReply { 500, {} };
        });
        RestUserRepositoryTest::SetUp();
    }
};

TEST_F(FailingUserCreationTest, failedRecreationSaysTheUserIsGone)
{
    const auto outcome = runTask(users.updatePassword(
        user("technician", UserRole::controller), Password(QStringLiteral("fresh123")), std::nullopt));
    try {
        outcome.rethrow();
        ADD_FAILURE() << "no failure";
    } catch (const domain::UserRecreationFailedException& error) {
        EXPECT_EQ(error.error(), DomainError::technicalError);
        EXPECT_EQ(error.username(), QStringLiteral("technician"));
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(u"no longer exists"));
    }
    EXPECT_EQ(controller->passwordOf(QStringLiteral("technician")), std::nullopt);
}

TEST_F(RestUserRepositoryTest, administratorPasswordWithoutTheOldOneIsRefused)
{
    const auto outcome = runTask(users.updatePassword(
        user("administrator", UserRole::admin), Password(QStringLiteral("fresh123")), std::nullopt));
    EXPECT_EQ(domainErrorOf(outcome), DomainError::unsupported);
    EXPECT_TRUE(takeRequests().isEmpty());
}

TEST_F(RestUserRepositoryTest, controllerUserNameOutsideTheRulesFailsTheList)
{
    addControllerUser("Tech-2", "tech1234");
    EXPECT_THROW(runTask(users.findAll()).rethrow(), domain::InputError);
}

class RestQuorvaneManagementAdapterTest : public test::SessionFixture
{
protected:
    RestQuorvaneManagementAdapterTest()
    {
        present(test::Persona::wifiSuperuser());
        runTask(connectAs(test::Persona::wifiSuperuser())).rethrow();
        takeRequests();
        settle();
        errors.clear();
    }

    infra::RestQuorvaneManagementAdapter management { systemApi, monitor };
};

TEST_F(RestQuorvaneManagementAdapterTest, rebootIsAnnouncedSoTheRestartIsNoCrash)
{
    runTask(management.reboot()).rethrow();
    EXPECT_EQ(takeRequests(), QStringList({ QStringLiteral("POST rest/system/power?reboot") }));
    controller->setChangeCounter(1);
    runTask(systemApi->getSystemInformation()).rethrow();
    settle();
    EXPECT_EQ(std::ranges::count(errors, domain::CommunicationError::crashed), 0);
}

TEST_F(RestQuorvaneManagementAdapterTest, factoryResetAsksForTheFullReset)
{
    runTask(management.resetQuorvaneToFactorySettings()).rethrow();
    EXPECT_EQ(takeRequests(), QStringList({ QStringLiteral("PUT rest/system/reset") }));
    EXPECT_EQ(controller->requests().last().body, QByteArrayLiteral(R"({"fullSystemReset":true})"));
}

} // namespace
