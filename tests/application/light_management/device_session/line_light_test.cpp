#include "application/light_management/device_interfaces_management/device_interface_management_bloc.h"
#include "application/light_management/device_interfaces_management/get_device_interface_cubit.h"
#include "device_session_fixture.h"
#include "domain/light_management/group/group.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "support/controller/device_interface_state.h"
#include "support/controller/system_resources.h"
#include "support/light_management/update_summary.h"
#include "support/run_task.h"

#include <QDateTime>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using domain::DeviceInterface;

domain::LightParameter onAtLevel(int level)
{
    return domain::LightParameter(
        domain::Brightness::fromDali(level), std::nullopt, domain::OnState { true });
}

QString lineWrite(const char* light, const char* what, const char* body)
{
    return QStringLiteral("request: PUT rest/devices/lights/%1/%2 %3")
        .arg(QLatin1String(light), QLatin1String(what), QLatin1String(body));
}

// The light of whole DALI lines: a debounce is a timing rule, so these run at real speed over the serial
// lines "line1" and "line2" with their broadcast lights "b1" and "b2".
class LineLightTest : public test::light_management::DeviceSessionFixture
{
protected:
    LineLightTest()
        : DeviceSessionFixture(1.0)
    {
    }

    void SetUp() override
    {
        DeviceSessionFixture::SetUp();
        if (HasFatalFailure())
            return;
        test::installDeviceInterfaceResources(*controller);
        test::DeviceInterfaceState::of(*controller).presentSerialLines();
        // Groups take their features from the logical devices, which a session reads first.
        ASSERT_FALSE(test::runTask(get<domain::LogicalDeviceRepository>()->findAll()).threw());
        const auto lines = get<app::GetDeviceInterfaceCubit>();
        ASSERT_TRUE(test::runTask(lines->loadDeviceInterfaces()).finished);
        const auto* loaded = std::get_if<app::GetDeviceInterfaceLoaded>(&lines->state());
        ASSERT_TRUE(loaded && loaded->usedInterfaceStates.size() == 2);
        line1 = loaded->usedInterfaceStates.values()[0].deviceInterface;
        line2 = loaded->usedInterfaceStates.values()[1].deviceInterface;
        bloc = get<app::DeviceInterfaceManagementBloc>();
        log.watch(QStringLiteral("bloc"), *bloc, test::light_management::updateSummary<DeviceInterface>);
        log.watchBus<app::UpdateState<domain::Group>>(
            *bus, test::light_management::updateSummary<domain::Group>);
        log.take();
    }

    // The writes of the broadcast lights, in order.
    QStringList broadcastWrites() const
    {
        return log.linesStartingWith(QStringLiteral("request: PUT rest/devices/lights/b"));
    }

    std::optional<DeviceInterface> line1;
    std::optional<DeviceInterface> line2;
    std::shared_ptr<app::DeviceInterfaceManagementBloc> bloc;
};

// Of five changes 100 ms apart only the fifth is written, 400 ms after it.
TEST_F(LineLightTest, ABurstOfChangesWritesOnlyTheLastOne)
{
    qint64 startedAt = 0;
    const foundation::StreamSubscription starts
        = bloc->stream().listen([&startedAt](const app::UpdateStatePtr<DeviceInterface>& state) {
              if (app::isUpdateInProgress(state) && startedAt == 0)
                  startedAt = QDateTime::currentMSecsSinceEpoch();
          });
    qint64 lastAt = 0;
    for (int level = 100; level < 150; level += 10) {
        bloc->add(app::UpdateLightParameter { *line1, onAtLevel(level) });
        lastAt = QDateTime::currentMSecsSinceEpoch();
        QTest::qWait(100);
    }
    ASSERT_TRUE(waitUntil([this] { return broadcastWrites().size() >= 2; }));
    settle(std::chrono::milliseconds(500));

    EXPECT_EQ(broadcastWrites(),
        QStringList({ lineWrite("b1", "onoff", R"({"on":true})"),
            lineWrite("b1", "levelcontrol", R"({"level":140})") }));
    // The handler starts with its in-progress state; the writes follow once automatic control is off.
    const qint64 after = startedAt - lastAt;
    EXPECT_GE(after, 400);
    EXPECT_LT(after, 600);
}

// Each line waits for its own newest change: one line switched off and then another leaves both off.
TEST_F(LineLightTest, ChangesOfTwoLinesWithinTheDebounceAreBothWritten)
{
    const domain::LightParameter off(std::nullopt, std::nullopt, domain::OnState { false });

    bloc->add(app::UpdateLightParameter { *line1, off });
    QTest::qWait(100);
    bloc->add(app::UpdateLightParameter { *line2, off });
    ASSERT_TRUE(waitUntil([this] { return broadcastWrites().size() >= 2; }));
    settle(std::chrono::milliseconds(500));

    EXPECT_EQ(broadcastWrites(),
        QStringList(
            { lineWrite("b1", "onoff", R"({"on":false})"), lineWrite("b2", "onoff", R"({"on":false})") }));
}

// A group under automatic control is switched to merely configured and announced before the line is
// written; the next change of the line finds no such group.
TEST_F(LineLightTest, AutomaticControlIsSwitchedOffBeforeTheLineIsWritten)
{
    for (int level : { 100, 200 }) {
        bloc->add(app::UpdateLightParameter { *line1, onAtLevel(level) });
        log.add(QStringLiteral("changed"));
        ASSERT_TRUE(waitUntil([this] {
            return log.lines()
                .mid(log.lines().lastIndexOf(QStringLiteral("changed")))
                .contains(QStringLiteral("bloc: UpdateFinished<DeviceInterface> line1"));
        }));
        settle();
        log.add(QStringLiteral("--"));
    }

    QStringList seen;
    for (const QString& entry : log.lines()) {
        if (entry.startsWith(QStringLiteral("bus: "))
            || entry.startsWith(QStringLiteral("bloc: UpdateFinished")) || entry == QStringLiteral("--")
            || entry.contains(QStringLiteral(R"({"active":false})"))
            || entry.startsWith(QStringLiteral("request: PUT rest/devices/lights/b1")))
            seen.append(entry);
    }
    EXPECT_EQ(seen,
        QStringList({ R"(request: PUT rest/devices/taskmodules/alc1 {"active":false})",
            R"(request: PUT rest/devices/taskmodules/msc1 {"active":false})",
            R"(request: PUT rest/devices/taskmodules/n1 {"active":false})",
            R"(request: PUT rest/devices/taskmodules/n3 {"active":false})",
            R"(request: PUT rest/devices/taskmodules/hcl1 {"active":false})",
            R"(request: PUT rest/devices/taskmodules/hcl2 {"active":false})",
            "bus: UpdateFinished<Group> all", lineWrite("b1", "onoff", R"({"on":true})"),
            lineWrite("b1", "levelcontrol", R"({"level":100})"),
            "bloc: UpdateFinished<DeviceInterface> line1", "--", lineWrite("b1", "onoff", R"({"on":true})"),
            lineWrite("b1", "levelcontrol", R"({"level":200})"),
            "bloc: UpdateFinished<DeviceInterface> line1", "--" }));
}

// A failed write fails the change and tells the group readers.
TEST_F(LineLightTest, AFailedBroadcastFailsForTheLineAndTheGroups)
{
    controller->failFirst("PUT", QStringLiteral("rest/devices/lights/b1/onoff"), 500);

    bloc->add(app::UpdateLightParameter { *line1, onAtLevel(100) });
    ASSERT_TRUE(
        waitUntil([this] { return !log.linesStartingWith(QStringLiteral("bus: UpdateFailure")).isEmpty(); }));
    settle();

    EXPECT_EQ(log.linesStartingWith(QStringLiteral("bloc: ")),
        QStringList({ "bloc: UpdateInProgress<DeviceInterface> line1",
            "bloc: UpdateFailure<DeviceInterface> DomainError.technicalError" }));
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("bus: ")).constLast(),
        QStringLiteral("bus: UpdateFailure<Group> DomainError.technicalError"));
}

} // namespace
