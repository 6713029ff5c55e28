#include "infrastructure/firmware_update/rest_quorvane_firmware_update_adapter.h"

#include "foundation/async/attempt.h"
#include "foundation/async/exception_text.h"
#include "misc/za_vorovo.h"

#include <stdexcept>

namespace infra {
namespace {

using domain::FirmwareUpdateStateEnum;

const QString logSection = QStringLiteral("firmware update");

foundation::LogLevel levelOf(FirmwareUpdateStateEnum state)
{
    return state == FirmwareUpdateStateEnum::flashing || state == FirmwareUpdateStateEnum::error
        ? foundation::LogLevel::warning
        : foundation::LogLevel::info;
}

} // namespace

RestQuorvaneFirmwareUpdateAdapter::RestQuorvaneFirmwareUpdateAdapter(
    std::shared_ptr<ISystemRestApi> systemApi)
    : m_systemApi(std::move(systemApi))
{
}

QCoro::Task<domain::FirmwareUpdateInformation>
RestQuorvaneFirmwareUpdateAdapter::getFirmwareUpdateInformation(bool increasedTimeout)
{
    auto reading = foundation::attempt(m_systemApi->getOtaUpdate(increasedTimeout));
    const foundation::Attempt<dto::OtaUpdate> update = co_await std::move(reading);
    FirmwareUpdateStateEnum state = FirmwareUpdateStateEnum::error;
    if (update.error) {
        foundation::ZaVorovo::instance().logData(
            foundation::exceptionText(update.error), foundation::LogLevel::exception, logSection);
    } else {
        state = update.value->getLastUpdateMessage();
    }
    foundation::ZaVorovo::instance().logData(
        QStringLiteral("Firmware update state: ") + domain::toText(state), levelOf(state), logSection);
    co_return domain::FirmwareUpdateInformation(state, 0.0);
}

QCoro::Task<> RestQuorvaneFirmwareUpdateAdapter::updateFirmware(domain::Firmware, std::function<void()>)
{
    throw std::logic_error("installing firmware is not available");
    co_return;
}

QCoro::Task<> RestQuorvaneFirmwareUpdateAdapter::finishFirmwareUpdate()
{
    throw std::logic_error("installing firmware is not available");
    co_return;
}

} // namespace infra
