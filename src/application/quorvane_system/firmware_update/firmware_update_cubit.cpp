#include "application/quorvane_system/firmware_update/firmware_update_cubit.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/light_management/domain_error/domain_error_of.h"
#include "domain/quorvane_system/firmware_update/quorvane_firmware_update_service.h"
#include "foundation/async/attempt.h"
#include "foundation/async/fire_and_forget.h"

#include <QPointer>

#include <algorithm>

namespace app {
namespace {

using domain::FirmwareUpdateStateEnum;
using domain::FirmwareVersion;
using Service = domain::QuorvaneFirmwareUpdateService;

QCoro::Task<FirmwareUpdateState> offer(
    std::shared_ptr<Service> service, bool isMandatory, FirmwareVersion current)
{
    auto reading = service->getLatestFirmware();
    const domain::Firmware latest = co_await std::move(reading);
    co_return FirmwareUpdateState(FirmwareUpdateState::Available { isMandatory, current, latest.version() });
}

// A controller of an unknown line has no mandatory version and gets no offer.
QCoro::Task<FirmwareUpdateState> check(std::shared_ptr<Service> service)
{
    const FirmwareVersion current = service->getCurrentFirmwareVersion();
    const std::optional<FirmwareVersion> mandatory = service->getMandatoryVersion();
    if (!mandatory)
        co_return FirmwareUpdateState(FirmwareUpdateState::NotAvailable {});
    auto needing = service->mandatoryUpdateNeeded();
    if (co_await std::move(needing)) {
        auto reaching = service->mandatoryUpdateAvailable();
        if (!co_await std::move(reaching))
            co_return FirmwareUpdateState(
                FirmwareUpdateState::MandatoryVersionNotAvailable { current, *mandatory });
        auto offering = offer(service, true, current);
        co_return co_await std::move(offering);
    }
    auto newer = service->updateAvailable();
    if (!co_await std::move(newer))
        co_return FirmwareUpdateState(FirmwareUpdateState::NotAvailable {});
    auto offering = offer(service, false, current);
    co_return co_await std::move(offering);
}

QCoro::Task<double> servedPart(std::shared_ptr<Service> service, double servedKilobytes)
{
    auto reading = service->getLatestFirmware();
    const domain::Firmware latest = co_await std::move(reading);
    if (latest.size() <= 0)
        co_return 0.0;
    co_return std::clamp(servedKilobytes / latest.size(), 0.0, 1.0);
}

} // namespace

FirmwareUpdateCubit::FirmwareUpdateCubit(std::shared_ptr<domain::QuorvaneFirmwareUpdateService> service)
    : Cubit(FirmwareUpdateState(FirmwareUpdateState::Initial {}))
    , m_service(std::move(service))
{
    m_firmwareUpdateInformationSubscription = m_service->firmwareUpdateInformation().listen(
        [this](const domain::FirmwareUpdateInformation& sample) {
            foundation::fireAndForget(handleSample(sample), QStringLiteral("firmware update sample"));
        });
}

QCoro::Task<> FirmwareUpdateCubit::checkForUpdate()
{
    emit(FirmwareUpdateState(FirmwareUpdateState::Checking {}));
    QPointer self(this);
    auto checking = foundation::attempt(check(m_service));
    const foundation::Attempt<FirmwareUpdateState> outcome = co_await std::move(checking);
    if (!self)
        co_return;
    if (outcome.failed())
        emit(FirmwareUpdateState(FirmwareUpdateState::Failure { domain::domainErrorOf(outcome.error) }));
    else
        emit(*outcome.value);
}

void FirmwareUpdateCubit::declineUpdate()
{
    emit(FirmwareUpdateState(FirmwareUpdateState::Declined {}));
}

void FirmwareUpdateCubit::startUpdate()
{
    QPointer self(this);
    auto onFileServerError = [self] {
        if (self)
            foundation::fireAndForget(self->handleFileServerError(), QStringLiteral("firmware file server"));
    };
    foundation::fireAndForget(
        m_service->updateFirmware(std::move(onFileServerError)), QStringLiteral("firmware update"));
}

QCoro::Task<> FirmwareUpdateCubit::finishUpdate(bool reboot)
{
    auto service = m_service;
    co_await service->finishFirmwareUpdate();
    if (reboot)
        co_await service->reboot();
}

void FirmwareUpdateCubit::close()
{
    m_firmwareUpdateInformationSubscription.cancel();
    Cubit::close();
}

QCoro::Task<> FirmwareUpdateCubit::handleSample(domain::FirmwareUpdateInformation sample)
{
    QPointer self(this);
    auto waiting = m_samples.lock();
    const foundation::AsyncLockGuard turn = co_await std::move(waiting);
    if (!self || m_completed)
        co_return;
    auto publishing = foundation::attempt(publishSample(sample));
    const auto published = co_await std::move(publishing);
    if (published.failed() && self)
        emit(FirmwareUpdateState(FirmwareUpdateState::Failure { domain::DomainError::unknown }));
}

QCoro::Task<> FirmwareUpdateCubit::publishSample(domain::FirmwareUpdateInformation sample)
{
    QPointer self(this);
    switch (sample.state()) {
    case FirmwareUpdateStateEnum::error:
        emit(FirmwareUpdateState(FirmwareUpdateState::Failure { domain::DomainError::technicalError }));
        co_return;
    case FirmwareUpdateStateEnum::started:
        emit(FirmwareUpdateState(FirmwareUpdateState::Started {}));
        co_return;
    case FirmwareUpdateStateEnum::rebootForMemory:
        emit(FirmwareUpdateState(FirmwareUpdateState::RebootForMemory {}));
        co_return;
    case FirmwareUpdateStateEnum::flashing: {
        m_completed = true;
        auto finishing = finishUpdate(false);
        co_await std::move(finishing);
        if (self)
            emit(FirmwareUpdateState(FirmwareUpdateState::Completed {}));
        co_return;
    }
    case FirmwareUpdateStateEnum::uploading: {
        auto measuring = servedPart(m_service, sample.servedKilobytes().value_or(0.0));
        const double progress = co_await std::move(measuring);
        if (self)
            emit(FirmwareUpdateState(FirmwareUpdateState::Processing { progress }));
        co_return;
    }
    case FirmwareUpdateStateEnum::readyForReboot:
        emit(FirmwareUpdateState(FirmwareUpdateState::RebootReady {}));
        co_return;
    case FirmwareUpdateStateEnum::idle:
        co_return;
    }
}

QCoro::Task<> FirmwareUpdateCubit::handleFileServerError()
{
    QPointer self(this);
    auto finishing = finishUpdate(false);
    co_await std::move(finishing);
    if (self)
        emit(FirmwareUpdateState(FirmwareUpdateState::FileServerFailure {}));
}

} // namespace app
