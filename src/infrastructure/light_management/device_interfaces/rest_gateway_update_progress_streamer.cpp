#include "infrastructure/light_management/device_interfaces/rest_gateway_update_progress_streamer.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/async/attempt.h"
#include "foundation/containers/ordered_map.h"
#include "foundation/streams/stream_controller.h"
#include "infrastructure/light_management/device_interfaces/poll_timer.h"
#include "misc/logger.h"

#include <QSet>

namespace infra {

using domain::DeviceInterfaceFirmwareUpdateProgress;
using ProgressController = foundation::StreamController<DeviceInterfaceFirmwareUpdateProgress>;

struct RestGatewayUpdateProgressStreamer::Shared
{
    std::shared_ptr<IDeviceInterfaceRestApi> interfaceApi;
    std::shared_ptr<foundation::Clock> clock;
    std::unique_ptr<ProgressController> controller;
    PollTimer pollTimer;
    // Gateway name: seen offline during this update.
    foundation::OrderedMap<QString, bool> followed;
    QDateTime deadline;
    // Tells a read that finishes late whether its update is still the one followed.
    int generation = 0;
};

namespace {

using ProgressShared = RestGatewayUpdateProgressStreamer::Shared;

void stopFollowingProgress(ProgressShared& shared)
{
    shared.pollTimer.stop();
    if (shared.controller)
        shared.controller->close();
    shared.controller.reset();
    shared.followed.clear();
    ++shared.generation;
}

// A gateway counts as updated only after it was seen offline (restarting) at some poll and is connected
// again reporting success.
DeviceInterfaceFirmwareUpdateProgress progressOf(
    const dto::DaliEthernetInterfaceUpdateList& updates, foundation::OrderedMap<QString, bool>& followed)
{
    QSet<QString> seen;
    int updated = 0;
    for (const dto::DaliEthernetInterfaceUpdateGateway& gateway : updates.gateways) {
        bool* seenOffline = followed.find(gateway.name);
        if (gateway.isConnected || !seenOffline) {
            seen.insert(gateway.name);
            if (seenOffline && *seenOffline && gateway.updateSuccessfull)
                ++updated;
        } else {
            *seenOffline = true;
        }
    }
    const int toUpdate = int(followed.size());
    const bool allSeen
        = std::ranges::all_of(followed, [&seen](const auto& entry) { return seen.contains(entry.first); });
    return {
        .gatewaysToUpdate = toUpdate, .updatedGateways = updated, .isFinished = allSeen && updated == toUpdate
    };
}

void endAtDeadline(ProgressShared& shared)
{
    foundation::log(QStringLiteral("The gateway update did not finish in time"),
        foundation::LogLevel::warning, QStringLiteral("communication"));
    if (shared.controller)
        shared.controller->addError(
            std::make_exception_ptr(domain::DomainErrorException(domain::DomainError::technicalError)));
    stopFollowingProgress(shared);
}

QCoro::Task<> pollUpdates(std::shared_ptr<ProgressShared> shared)
{
    if (shared->clock->now() >= shared->deadline) {
        endAtDeadline(*shared);
        co_return;
    }
    const int generation = shared->generation;
    auto reading = foundation::attempt(shared->interfaceApi->getDaliEthernetInterfaceUpdateList());
    const foundation::Attempt<dto::DaliEthernetInterfaceUpdateList> updates = co_await std::move(reading);
    if (shared->generation != generation)
        co_return;
    if (updates.failed()) {
        foundation::log(QStringLiteral("Error polling gateway update progress"),
            foundation::LogLevel::exception, QStringLiteral("communication"));
        co_return;
    }
    const DeviceInterfaceFirmwareUpdateProgress progress = progressOf(*updates.value, shared->followed);
    if (shared->controller)
        shared->controller->add(progress);
    if (progress.isFinished)
        stopFollowingProgress(*shared);
}

QCoro::Task<> pollIfAlive(std::weak_ptr<ProgressShared> weak)
{
    if (auto shared = weak.lock()) {
        auto polling = pollUpdates(std::move(shared));
        co_await std::move(polling);
    }
}

QCoro::Task<> startFollowing(std::shared_ptr<ProgressShared> shared)
{
    shared->pollTimer.stop();
    shared->controller = std::make_unique<ProgressController>();
    shared->followed.clear();
    const int generation = ++shared->generation;
    auto reading = shared->interfaceApi->getDaliEthernetInterfaceUpdateList();
    const dto::DaliEthernetInterfaceUpdateList updates = co_await std::move(reading);
    if (shared->generation != generation)
        co_return;
    for (const dto::DaliEthernetInterfaceUpdateGateway& gateway : updates.gateways) {
        if (gateway.isConnected && gateway.updatePossible)
            shared->followed.insert(gateway.name, false);
    }
    shared->deadline = shared->clock->now().addMSecs(
        std::chrono::milliseconds(RestGatewayUpdateProgressStreamer::updateDeadline).count());
    std::weak_ptr<ProgressShared> weak = shared;
    shared->pollTimer.start(
        RestGatewayUpdateProgressStreamer::pollPeriod, [weak] { return pollIfAlive(weak); });
}

} // namespace

RestGatewayUpdateProgressStreamer::RestGatewayUpdateProgressStreamer(
    std::shared_ptr<IDeviceInterfaceRestApi> interfaceApi, std::shared_ptr<foundation::Clock> clock)
    : m_shared(std::make_shared<ProgressShared>())
{
    m_shared->interfaceApi = std::move(interfaceApi);
    m_shared->clock = std::move(clock);
}

RestGatewayUpdateProgressStreamer::~RestGatewayUpdateProgressStreamer()
{
    stopFollowingProgress(*m_shared);
}

QCoro::Task<> RestGatewayUpdateProgressStreamer::start()
{
    return startFollowing(m_shared);
}

void RestGatewayUpdateProgressStreamer::stop()
{
    stopFollowingProgress(*m_shared);
}

std::optional<foundation::Stream<DeviceInterfaceFirmwareUpdateProgress>>
RestGatewayUpdateProgressStreamer::stream() const
{
    if (!m_shared->controller)
        return std::nullopt;
    return m_shared->controller->stream();
}

} // namespace infra
