#include "application/quorvane_system/user_management/get_users_cubit.h"
#include "application/quorvane_system/user_management/user_management_cubit.h"
#include "domain/quorvane_system/user_management/user_repository.h"
#include "support/light_management/logged_in_fixture.h"
#include "support/light_management/update_summary.h"
#include "support/run_task.h"

#include <QElapsedTimer>

#include <iostream>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using domain::Password;
using domain::User;
using domain::Username;
using domain::UserRole;
using test::runTask;

User controllerUser(const char* name)
{
    return User(Username(QString::fromLatin1(name)), std::nullopt, UserRole::controller);
}

const User administrator(Username(QStringLiteral("administrator")), std::nullopt, UserRole::admin);

// The user list as a log line: "users: loaded administrator,bob".
QString usersLine(const app::GetUsersState& state)
{
    if (const auto* loaded = state.as<app::GetUsersState::Loaded>()) {
        QStringList names;
        for (const User& user : loaded->users)
            names.append(user.username().text());
        return QStringLiteral("loaded ") + names.join(u',');
    }
    return state.toString();
}

// A user list and a user management holder of the application's registrations over a logged-in session
// whose controller has the users bob and carol besides the administrator; the log holds the list's states,
// the management's states and the requests from the first loaded list on.
class UserManagementTest : public test::light_management::LoggedInFixture
{
protected:
    explicit UserManagementTest(double timeScale = 0.1)
        : LoggedInFixture(timeScale)
    {
    }

    void SetUp() override
    {
        LoggedInFixture::SetUp();
        if (HasFatalFailure())
            return;
        const auto repository = get<domain::UserRepository>();
        for (const char* name : { "bob", "carol" })
            ASSERT_FALSE(
                runTask(repository->create(controllerUser(name), Password(QStringLiteral("secret1"))))
                    .threw());
        users = get<app::GetUsersCubit>();
        management = get<app::UserManagementCubit>();
        ASSERT_FALSE(runTask(users->loadUsers()).threw());
        settle();
        log.take();
        log.watch(QStringLiteral("users"), *users, usersLine);
        log.watch(QStringLiteral("management"), *management, test::light_management::updateSummary<User>);
        log.take();
    }

    // The lines of the requests and of both holders since the last call, once all is quiet.
    QStringList take()
    {
        settle();
        const QStringList lines = log.take();
        for (const QString& line : lines)
            std::cout << "    " << line.toStdString() << '\n';
        return lines;
    }

    std::shared_ptr<app::GetUsersCubit> users;
    std::shared_ptr<app::UserManagementCubit> management;
};

TEST_F(UserManagementTest, TheListShowsTheControllersUsersWithTheAdministratorFirst)
{
    EXPECT_EQ(usersLine(users->state()), QStringLiteral("loaded administrator,bob,carol"));
}

TEST_F(UserManagementTest, DeletingTheAdministratorFailsUnsupportedSendsNothingAndReadsTheListAgain)
{
    EXPECT_FALSE(runTask(management->deleteUser(administrator)).threw());

    EXPECT_EQ(take(),
        QStringList({
            QStringLiteral("management: UpdateInProgress<User> administrator"),
            QStringLiteral("management: UpdateFailure<User> DomainError.unsupported"),
            QStringLiteral("users: GetUsersLoading()"),
            QStringLiteral("request: GET rest/system/users"),
            QStringLiteral("users: loaded administrator,bob,carol"),
        }));
}

TEST_F(UserManagementTest, ASecondCreationWhileOneRunsIsDropped)
{
    auto first = management->createUser(QStringLiteral("dave"), QStringLiteral("secret2"));
    auto second = management->createUser(QStringLiteral("erin"), QStringLiteral("secret3"));
    EXPECT_FALSE(runTask(std::move(second)).threw());
    EXPECT_FALSE(runTask(std::move(first)).threw());

    EXPECT_EQ(take(),
        QStringList({
            QStringLiteral("management: UpdateInProgress<User>"),
            QStringLiteral(R"(request: POST rest/system/users {"username":"dave","password":"secret2"})"),
            QStringLiteral("request: GET rest/system/users/dave"),
            QStringLiteral("management: UpdateFinished<User> dave"),
            QStringLiteral("users: loaded administrator,bob,carol,dave"),
        }));
}

TEST_F(UserManagementTest, AControllerUsersNewPasswordDeletesAndCreatesItAgain)
{
    EXPECT_FALSE(
        runTask(management->changePassword(controllerUser("bob"), QStringLiteral("newsecret"), std::nullopt))
            .threw());

    EXPECT_EQ(take(),
        QStringList({
            QStringLiteral("management: UpdateInProgress<User> bob"),
            QStringLiteral("request: DELETE rest/system/users/bob"),
            QStringLiteral(R"(request: POST rest/system/users {"username":"bob","password":"newsecret"})"),
            QStringLiteral("request: GET rest/system/users/bob"),
            QStringLiteral("management: UpdateFinished<User> bob"),
        }));
    // Replaced by the user the controller returned: the same list, so nothing new is shown.
    EXPECT_EQ(usersLine(users->state()), QStringLiteral("loaded administrator,bob,carol"));
    EXPECT_EQ(controller->passwordOf(QStringLiteral("bob")), QStringLiteral("newsecret"));
}

TEST_F(UserManagementTest, ALostUserShowsWhenItsRecreationFails)
{
    controller->failFirst("POST", QStringLiteral("rest/system/users"), 500);

    EXPECT_FALSE(
        runTask(management->changePassword(controllerUser("bob"), QStringLiteral("newsecret"), std::nullopt))
            .threw());

    const QStringList lines = take();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.contains(QStringLiteral("management: UpdateFailure<User> DomainError.technicalError")))
        << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.last(), QStringLiteral("users: loaded administrator,carol"));
}

TEST_F(UserManagementTest, TextsTheRulesRefuseFailBeforeAnythingIsSent)
{
    struct Case
    {
        const char* scenario;
        std::function<QCoro::Task<>(app::UserManagementCubit&)> command;
    };
    const Case cases[] = {
        { "a name with capitals and digits",
            [](app::UserManagementCubit& m) {
                return m.createUser(QStringLiteral("Dave1"), QStringLiteral("secret2"));
            } },
        { "a name too long",
            [](app::UserManagementCubit& m) {
                return m.createUser(QStringLiteral("abcdefghijklmnop"), QStringLiteral("secret2"));
            } },
        { "a password too short",
            [](app::UserManagementCubit& m) {
                return m.createUser(QStringLiteral("dave"), QStringLiteral("abc"));
            } },
        { "a new password too short",
            [](app::UserManagementCubit& m) {
                return m.changePassword(controllerUser("bob"), QStringLiteral("abc"), std::nullopt);
            } },
        { "an old password too long",
            [](app::UserManagementCubit& m) {
                return m.changePassword(administrator, QStringLiteral("newsecret"), QString(41, u'x'));
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);

        EXPECT_FALSE(runTask(c.command(*management)).threw());

        const QStringList lines = take();
        EXPECT_TRUE(
            lines.contains(QStringLiteral("management: UpdateFailure<User> DomainError.nameValidation")))
            << lines.join(u'\n').toStdString();
        EXPECT_EQ(lines.filter(QStringLiteral("request: ")),
            QStringList({ QStringLiteral("request: GET rest/system/users") }));
        EXPECT_EQ(lines.last(), QStringLiteral("users: loaded administrator,bob,carol"));
    }
}

// The users page closes and drops its holders when it goes; a change still running then still reaches the
// bus, and a user list open elsewhere reads the users again.
TEST_F(UserManagementTest, AChangeOutlivingItsPageStillReachesTheLists)
{
    auto deleting = management->deleteUser(controllerUser("carol"));
    management->close();
    management.reset();

    EXPECT_FALSE(runTask(std::move(deleting)).threw());

    const QStringList lines = take();
    EXPECT_EQ(lines.filter(QStringLiteral("request: DELETE")),
        QStringList({ QStringLiteral("request: DELETE rest/system/users/carol") }));
    EXPECT_EQ(lines.value(lines.size() - 1), QStringLiteral("users: loaded administrator,bob"));
}

TEST_F(UserManagementTest, AFailedReadOfTheListIsShownWithItsError)
{
    controller->failFirst("GET", QStringLiteral("rest/system/users"), 500);

    EXPECT_FALSE(runTask(users->loadUsers()).threw());

    EXPECT_EQ(users->state().as<app::GetUsersState::Failure>() != nullptr, true)
        << users->state().toString().toStdString();
}

// At the real pace: the list changes only after the pause that follows the controller's answer.
class UserManagementAtRealPaceTest : public UserManagementTest
{
protected:
    UserManagementAtRealPaceTest()
        : UserManagementTest(1.0)
    {
    }
};

TEST_F(UserManagementAtRealPaceTest, ADeletedUserLeavesTheList300MsAfterTheControllerConfirmed)
{
    QElapsedTimer clock;
    clock.start();
    qint64 answeredAt = -1;
    qint64 listedAt = -1;
    QObject context;
    QObject::connect(controller.get(), &test::SimulatedController::requestAnswered, &context,
        [&](const test::SimulatedRequest& request, int status) {
            if (request.method == "DELETE" && status == 200)
                answeredAt = clock.elapsed();
        });
    const auto subscription = users->stream().listen([&](const app::GetUsersState& state) {
        if (state.is<app::GetUsersState::Loaded>())
            listedAt = clock.elapsed();
    });

    EXPECT_FALSE(runTask(management->deleteUser(controllerUser("carol"))).threw());

    EXPECT_EQ(take(),
        QStringList({
            QStringLiteral("management: UpdateInProgress<User> carol"),
            QStringLiteral("request: DELETE rest/system/users/carol"),
            QStringLiteral("management: UpdateFinished<User>"),
            QStringLiteral("users: loaded administrator,bob"),
        }));
    ASSERT_GE(answeredAt, 0);
    EXPECT_GE(listedAt - answeredAt, 290);
    EXPECT_LT(listedAt - answeredAt, 1000);
}

} // namespace
