#pragma once

#include "domain/light_management/device_interface/ethernet_device_interface_details.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_connection_adapter.h"
#include "foundation/async/manual_clock.h"
#include "foundation/async/post_call.h"
#include "foundation/async/time_source.h"
#include "infrastructure/light_management/building_structure/rest_building_repository.h"
#include "infrastructure/light_management/device_interfaces/rest_device_interface_adapter.h"
#include "infrastructure/light_management/device_interfaces/rest_device_interface_repository.h"
#include "infrastructure/light_management/device_types/rest_device_type_info_repository.h"
#include "infrastructure/light_management/logical_device/rest_logical_device_repository.h"
#include "infrastructure/rest_api/rest_api/device_interface_rest_api.h"
#include "infrastructure/rest_api/rest_api/rest_device_type_info_api.h"
#include "infrastructure/rest_api/rest_api/structure_rest_api.h"
#include "support/controller/device_interface_state.h"
#include "support/controller/realistic_installation_fixture.h"
#include "support/controller/system_resources.h"
#include "support/run_task.h"
#include "support/wait_until.h"

#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace test {

// The connected controller as far as the device interfaces ask: its firmware edition, or none.
class StandInConnection : public domain::QuorvaneConnectionAdapter
{
public:
    // Replaces the record with a new immutable object, so a caller still holding the earlier
    // pointer keeps the earlier edition, while the next call of connectedQuorvane() sees the new
    // one.
    void connectAs(domain::FirmwareEdition edition)
    {
        record = std::make_shared<const domain::Quorvane>(domain::Quorvane::Fields { .address
            = domain::QuorvaneAddress(domain::IP(QStringLiteral("10.4.0.2")), QStringLiteral("8443")),
            .username = domain::Username(QStringLiteral("administrator")),
            .password = domain::Password(QStringLiteral("pandoret")),
            .firmwareVersion = domain::FirmwareVersion({ .edition = edition, .major = 3, .minor = 1 }) });
    }

    // Ignores its arguments and hands back whatever connectAs() stored last, which is null if
    // connectAs() has not run.
    QCoro::Task<std::shared_ptr<const domain::Quorvane>> connect(
        domain::QuorvaneAddress, domain::Username, domain::Password) override
    {
        co_return record;
    }
    // Leaves `record` in place, so connectedQuorvane() still reports the controller afterwards.
    QCoro::Task<> disconnect() override { co_return; }
    QCoro::Task<> reconnect() override { co_return; }
    foundation::Stream<domain::SessionError> sessionErrorState() const override { return errors.stream(); }
    std::shared_ptr<const domain::Quorvane> connectedQuorvane() const override { return record; }
    void updateHostname(QString) override { }
    void updatePassword(domain::Password) override { }

    // Null until connectAs() is called, which stands for no controller being connected.
    std::shared_ptr<const domain::Quorvane> record;
    // Source of the stream that sessionErrorState() hands out; being public, it lets a test feed
    // session errors to the listeners.
    foundation::StreamController<domain::SessionError> errors;
};

// The interface client, able to set the program's pace for the step that follows its next read of the gateway
// update list: the update's polls take their period from the time source in that step, while the requests
// around it, the polls' own included, keep the bounds of the pace the test runs at.
class PacedInterfaceApi : public infra::DeviceInterfaceRestApi
{
public:
    using DeviceInterfaceRestApi::DeviceInterfaceRestApi;

    // Arms the pace for one read. A second call before that read replaces the first factor.
    void paceStepAfterNextUpdateList(double factor) { m_pace = factor; }

    QCoro::Task<dto::DaliEthernetInterfaceUpdateList> getDaliEthernetInterfaceUpdateList() override
    {
        // Taking the factor and clearing it before the first suspension means that one read uses
        // it up: an overlapping or later read finds nothing, and a read that fails has still
        // consumed it.
        const std::optional<double> pace = std::exchange(m_pace, std::nullopt);
        // The request starts and finishes under the current scale, because the new one is set only
        // after the await below. If the read throws, the scale is never touched.
        auto reading = DeviceInterfaceRestApi::getDaliEthernetInterfaceUpdateList();
        dto::DaliEthernetInterfaceUpdateList list = co_await std::move(reading);
        if (pace) {
            const double previous = foundation::TimeSource::scale();
            foundation::TimeSource::setScale(*pace);
            // The posted call runs once control is back in the event loop, so the caller resumed
            // by the co_return computes its next wait under the new scale first. With a running
            // scale of 0.02 and a pace of 0.5, the scale goes 0.02, 0.5 for that step, then 0.02
            // again.
            foundation::postCall([previous] { foundation::TimeSource::setScale(previous); });
        }
        co_return list;
    }

private:
    std::optional<double> m_pace;
};

// The caching clients, telling `log` which of their caches were dropped, in order.
class RecordingDevices : public infra::CachedDeviceRestApi
{
public:
    RecordingDevices(std::shared_ptr<infra::IDeviceRestApi> api, std::shared_ptr<QStringList> log)
        : CachedDeviceRestApi(std::move(api))
        , m_log(std::move(log))
    {
    }
    void invalidateList() override
    {
        // The entry is written ahead of the base call, here and in the other recording clients, so
        // the log keeps the order in which drops were asked for, even if the base call were to
        // throw.
        m_log->append(QStringLiteral("devices list"));
        CachedDeviceRestApi::invalidateList();
    }
    void invalidateByDeviceInterfaceId(QString interfaceId) override
    {
        // The id becomes part of the entry, so dropping the devices of interface 7 reads "devices
        // of 7" and can be told apart from a drop for another line.
        m_log->append(QStringLiteral("devices of ") + interfaceId);
        CachedDeviceRestApi::invalidateByDeviceInterfaceId(interfaceId);
    }
    void invalidateAll() override
    {
        m_log->append(QStringLiteral("devices all"));
        CachedDeviceRestApi::invalidateAll();
    }

private:
    std::shared_ptr<QStringList> m_log;
};

class RecordingGroups : public infra::CachedGroupRestApi
{
public:
    // `caller` and `utils` are copied rather than moved because the base constructor needs them
    // twice, for the plain client and for itself; argument evaluation order is unspecified, so a
    // move could leave one of them null.
    RecordingGroups(std::shared_ptr<infra::IRestCaller> caller, std::shared_ptr<infra::ApiUtils> utils,
        std::shared_ptr<QStringList> log)
        : CachedGroupRestApi(std::make_shared<infra::GroupRestApi>(caller, utils), caller, utils)
        , m_log(std::move(log))
    {
    }
    // The one drop of groups that leaves an entry; anything else done to this cache does not show
    // in the log.
    void invalidateAll() override
    {
        m_log->append(QStringLiteral("groups all"));
        CachedGroupRestApi::invalidateAll();
    }

private:
    std::shared_ptr<QStringList> m_log;
};

class RecordingTaskModules : public infra::CachedTaskModuleRestApi
{
public:
    RecordingTaskModules(std::shared_ptr<infra::IRestCaller> caller, std::shared_ptr<infra::ApiUtils> utils,
        std::shared_ptr<QStringList> log)
        : CachedTaskModuleRestApi(std::make_shared<infra::TaskModuleRestApi>(caller, utils), caller, utils)
        , m_log(std::move(log))
    {
    }
    // List and full drops have separate entries, so a test can tell a narrow invalidation from a
    // complete one.
    void invalidateList() override
    {
        m_log->append(QStringLiteral("task modules list"));
        CachedTaskModuleRestApi::invalidateList();
    }
    void invalidateAll() override
    {
        m_log->append(QStringLiteral("task modules all"));
        CachedTaskModuleRestApi::invalidateAll();
    }

private:
    std::shared_ptr<QStringList> m_log;
};

class RecordingSensorGroups : public infra::CachedSensorGroupRestApi
{
public:
    RecordingSensorGroups(std::shared_ptr<infra::ISensorGroupRestApi> api, std::shared_ptr<QStringList> log)
        : CachedSensorGroupRestApi(std::move(api))
        , m_log(std::move(log))
    {
    }
    void invalidateList() override
    {
        m_log->append(QStringLiteral("sensor groups list"));
        CachedSensorGroupRestApi::invalidateList();
    }
    void invalidateAll() override
    {
        m_log->append(QStringLiteral("sensor groups all"));
        CachedSensorGroupRestApi::invalidateAll();
    }

private:
    std::shared_ptr<QStringList> m_log;
};

class RecordingScenes : public infra::CachedSceneRestApi
{
public:
    RecordingScenes(std::shared_ptr<infra::ISceneRestApi> api, std::shared_ptr<QStringList> log)
        : CachedSceneRestApi(std::move(api))
        , m_log(std::move(log))
    {
    }
    void invalidateAll() override
    {
        m_log->append(QStringLiteral("scenes all"));
        CachedSceneRestApi::invalidateAll();
    }

private:
    std::shared_ptr<QStringList> m_log;
};

// Everything a stream delivered, and whether and how it ended.
template <typename T> struct Received
{
    // In order of arrival, kept across repeated calls of listenTo().
    std::vector<T> values;
    // Set by a failure alone, which leaves `ended` as it is, so a test can tell a failed stream
    // from one that finished normally.
    std::exception_ptr error;
    bool ended = false;
    // Declared last so that it is destroyed first, before the fields its callbacks write to.
    foundation::StreamSubscription subscription;

    // The callbacks capture `this`, so the object must stay at its address while the subscription
    // lives; do not copy or move it after this call.
    void listenTo(const foundation::Stream<T>& stream)
    {
        subscription = stream.listen([this](const T& value) { values.push_back(value); },
            [this](std::exception_ptr failure) { error = std::move(failure); }, [this] { ended = true; });
    }
};

// The device-interface repository and adapter of one login, on the realistic installation with the
// device-interface resources, a serial controller (apex on request) and the program's time 50 times faster.
class DeviceInterfaceFixture : public RealisticInstallationFixture
{
protected:
    using Interfaces = foundation::OrderedSet<domain::DeviceInterface>;
    using State = domain::DeviceInterfaceAdapterState;

    // The body runs after every member initialiser, so the repository and adapter are built while
    // the connection still has no record. Resources and edition are put in place before the
    // listener is attached, so `states` starts on a controller that is already set up.
    DeviceInterfaceFixture()
    {
        installDeviceInterfaceResources(*controller);
        connection->connectAs(domain::FirmwareEdition::wifi);
        states.listenTo(adapter->stateStream());
    }

    // Runs an operation without a value to its end; what it threw is thrown again.
    static void complete(QCoro::Task<> task)
    {
        auto outcome = runTask(std::move(task));
        outcome.rethrow();
    }

    DeviceInterfaceState& interfaces() { return DeviceInterfaceState::of(*controller); }

    // The simulated gateways and the reported edition are separate sources, and both have to
    // change for the code under test to see a consistent apex controller.
    void presentApex()
    {
        interfaces().presentApexGateways();
        connection->connectAs(domain::FirmwareEdition::apex);
    }

    // A broadcast light on `lineId` with these on/off and level records.
    void addBroadcastLight(const QString& lightId, const QString& lineId, bool on, int level)
    {
        ResourceStore& store = controller->resources();
        // Works on a copy of the list, which must already exist because the result is
        // dereferenced; the change takes effect when the copy is stored again below. A repeated id
        // is not checked and would add a second entry.
        auto lights = *store.get(QStringLiteral("rest/devices/lights"));
        lights["devices"].push_back({ { "id", lightId.toStdString() }, { "type", "dimmablelight" },
            { "technologyInfo",
                { { "type", "DaliDevice" }, { "location", "Internal" },
                    { "url", "rest/mods/dali/interfaces/" + lineId.toStdString() + "/broadcast" },
                    { "interfaceId", lineId.toStdString() }, { "deviceId", "16bit254" } } } });
        store.set(QStringLiteral("rest/devices/lights"), lights);
        // The on/off and level records live under their own paths, such as
        // "rest/devices/lights/42/onoff" for light 42, apart from the list entry. The level is
        // stored without a range check.
        store.set(
            QStringLiteral("rest/devices/lights/") + lightId + QStringLiteral("/onoff"), { { "on", on } });
        store.set(QStringLiteral("rest/devices/lights/") + lightId + QStringLiteral("/levelcontrol"),
            { { "level", level } });
    }

    // The lines the repository reads, one per line.
    QStringList summaries(const Interfaces& found)
    {
        QStringList lines;
        for (const domain::DeviceInterface& line : found)
            lines.append(summaryOf(line));
        return lines;
    }

    // A line without a possible update simply lacks the word: "in use updatable" against "in use".
    // The fragments bring their own spaces, so expected texts must match the spacing exactly.
    static QString summaryOf(const domain::DeviceInterface& line)
    {
        return line.id() + u' ' + line.name().text() + u' ' + domain::toText(line.type()) + u' '
            + domain::toText(line.connectionState())
            + (line.isInUse() ? QStringLiteral(" in use") : QStringLiteral(" available"))
            + (line.firmwareUpdatePossible() ? QStringLiteral(" updatable ") : QStringLiteral(" "))
            + line.interfaceLightParameter().toString() + u' ' + line.details()->toString();
    }

    // Reads through the repository on each call, so the result reflects its present answer rather
    // than an earlier copy. An unknown id throws, which stops the test instead of letting it go on
    // with a wrong line.
    domain::DeviceInterface lineNamed(const QString& id)
    {
        const Interfaces all = valueOf(repository->findAll());
        for (const domain::DeviceInterface& line : all) {
            if (line.id() == id)
                return line;
        }
        throw std::runtime_error("no such line");
    }

    // The requests since `from` whose "METHOD path" starts with `prefix`.
    QStringList requestsTo(qsizetype from, const QString& prefix) const
    {
        QStringList found;
        for (const QString& line : requestsSince(from)) {
            if (line.startsWith(prefix))
                found.append(line);
        }
        return found;
    }

    // Counts over the controller's whole request record with exact equality of method and path,
    // unlike requestsTo(), which starts at an index and also accepts longer paths.
    qsizetype countOf(const QByteArray& method, const QString& path) const
    {
        return std::ranges::count_if(controller->requests(), [&](const SimulatedRequest& request) {
            return request.method == method && request.path == path;
        });
    }

    // Uses the scale in force at the time of the call: 1000 ms becomes 20 ms at 0.02, but a
    // different value during a step paced by `interfaceApi`.
    static std::chrono::milliseconds scaled(std::chrono::milliseconds duration)
    {
        return foundation::TimeSource::scaled(duration);
    }

    // First among the members, so it is constructed before and destroyed after the others, whose
    // work therefore falls under this scale. The base fixture is already built by then.
    foundation::TimeSource::ScopedScale fastTime { 0.02 };
    // The single log shared by the recording clients; it must precede them because their
    // initialisers copy this pointer.
    std::shared_ptr<QStringList> drops = std::make_shared<QStringList>();
    std::shared_ptr<StandInConnection> connection = std::make_shared<StandInConnection>();
    // The adapter receives this same object, so a test holding it acts on the clock the adapter
    // reads.
    std::shared_ptr<foundation::ManualClock> clock
        = std::make_shared<foundation::ManualClock>(QDateTime(QDate(2026, 12, 15), QTime(2, 0), Qt::UTC));
    // Shared by the scan information, the repository and the adapter, so an armed pace goes to
    // whichever of their update list reads comes first.
    std::shared_ptr<PacedInterfaceApi> interfaceApi = std::make_shared<PacedInterfaceApi>(caller, apiUtils);
    std::shared_ptr<infra::RestDeviceScanInformationAdapter> scanInformation
        = std::make_shared<infra::RestDeviceScanInformationAdapter>(interfaceApi);
    // One cache for the repository, the streamer and the adapter, so a drop by any of them affects
    // the others and lands in `drops`.
    std::shared_ptr<RecordingDevices> recordingDevices
        = std::make_shared<RecordingDevices>(std::make_shared<infra::DeviceRestApi>(caller, apiUtils), drops);
    std::shared_ptr<infra::RestDeviceInterfaceRepository> repository
        = std::make_shared<infra::RestDeviceInterfaceRepository>(
            interfaceApi, connection, recordingDevices, scanInformation);
    std::shared_ptr<RecordingTaskModules> recordingTaskModules
        = std::make_shared<RecordingTaskModules>(caller, apiUtils, drops);
    std::shared_ptr<RecordingSensorGroups> recordingSensorGroups = std::make_shared<RecordingSensorGroups>(
        std::make_shared<infra::SensorGroupRestApi>(caller, apiUtils), drops);
    std::shared_ptr<infra::RestDeviceScanStreamer> streamer = std::make_shared<infra::RestDeviceScanStreamer>(
        scanInformation, recordingDevices, recordingTaskModules, recordingSensorGroups);
    std::shared_ptr<infra::RestDeviceTypeInfoRepository> deviceTypeInfos
        = std::make_shared<infra::RestDeviceTypeInfoRepository>(
            std::make_shared<infra::RestDeviceTypeInfoApi>(caller, apiUtils));
    // The logical-device repositories are built on `devices` and `scenes`, not on the recording
    // clients, so their use of those does not appear in `drops`.
    std::shared_ptr<infra::RestBuildingRepository> buildings
        = std::make_shared<infra::RestBuildingRepository>(
            std::make_shared<infra::StructureRestApi>(caller, apiUtils), deviceTypeInfos,
            std::make_shared<infra::BuildingProjectConverter>(
                std::make_shared<infra::RestLogicalDeviceRepository>(
                    std::make_shared<infra::RestLightRepository>(devices),
                    std::make_shared<infra::RestBasicSensorRepository>(devices, taskModuleMapping),
                    std::make_shared<infra::RestBasicSwitchRepository>(
                        devices, scenes, taskModuleMapping, callerMapping, aggregatedGroupMapping)),
                deviceTypeInfos));
    // Comes after its dependencies because the initialiser copies their pointers. The group and
    // scene clients are created in place, so a test observes them through `drops`.
    std::shared_ptr<infra::RestDeviceInterfaceAdapter> adapter
        = std::make_shared<infra::RestDeviceInterfaceAdapter>(
            infra::RestDeviceInterfaceAdapter::Dependencies {
                .interfaceApi = interfaceApi,
                .deviceApi = recordingDevices,
                .groupApi = std::make_shared<RecordingGroups>(caller, apiUtils, drops),
                .taskModuleApi = recordingTaskModules,
                .sensorGroupApi = recordingSensorGroups,
                .sceneApi = std::make_shared<RecordingScenes>(
                    std::make_shared<infra::ScenesRestApi>(caller, apiUtils), drops),
                .scanStreamer = streamer,
                .buildingRepository = buildings,
                .deviceInterfaceRepository = repository,
                .clock = clock,
            });
    // Last member, so it is destroyed before the adapter whose stream it listens to.
    Received<State> states;
};

} // namespace test
