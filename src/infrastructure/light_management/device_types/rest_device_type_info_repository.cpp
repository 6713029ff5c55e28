#include "infrastructure/light_management/device_types/rest_device_type_info_repository.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/async/attempt.h"

#include <algorithm>
#include <stdexcept>

namespace infra {
namespace {

using Infos = foundation::OrderedSet<domain::DeviceTypeInfo>;

domain::DeviceTypeInfo toDomain(const dto::DeviceTypeInfoDto& record)
{
    return domain::DeviceTypeInfo(record.deviceCategory, QString::number(record.id), record.manufacturer,
        record.model, record.toc, record.height, record.width, record.depth);
}

dto::DeviceTypeInfoDto toRecord(const domain::DeviceTypeInfo& info, qint64 id)
{
    return dto::DeviceTypeInfoDto { .id = id,
        .deviceCategory = info.type(),
        .manufacturer = info.manufacturer(),
        .model = info.model(),
        .toc = info.toc(),
        .height = info.height(),
        .width = info.width(),
        .depth = info.depth() };
}

bool isKnown(const Infos& known, const domain::DeviceTypeInfo& info)
{
    return std::ranges::any_of(
        known, [&info](const domain::DeviceTypeInfo& each) { return each.hasSameValuesAs(info); });
}

// The stored infos followed by the new ones, each under its own number or, without one, numbered after the
// highest number in use by its place in that list.
foundation::OrderedSet<dto::DeviceTypeInfoDto> numbered(const Infos& known, const Infos& fresh)
{
    QList<domain::DeviceTypeInfo> all;
    for (const Infos* infos : { &known, &fresh }) {
        for (const domain::DeviceTypeInfo& info : *infos) {
            if (!all.contains(info))
                all.append(info);
        }
    }
    int highest = -1;
    for (const domain::DeviceTypeInfo& info : all)
        highest = std::max(highest, info.getIndex());
    foundation::OrderedSet<dto::DeviceTypeInfoDto> records;
    for (qsizetype position = 0; position < all.size(); ++position) {
        bool isNumber = false;
        const qint64 own = all.at(position).id().toLongLong(&isNumber);
        records.insert(toRecord(all.at(position), isNumber ? own : highest + 1 + position));
    }
    return records;
}

[[noreturn]] void throwUnknown()
{
    throw domain::DomainErrorException(domain::DomainError::unknown);
}

} // namespace

RestDeviceTypeInfoRepository::RestDeviceTypeInfoRepository(std::shared_ptr<IDeviceTypeInfoRestApi> restApi)
    : m_restApi(std::move(restApi))
{
}

QCoro::Task<> RestDeviceTypeInfoRepository::addAll(Infos infos)
{
    auto self = shared_from_this();
    auto locking = self->m_uploads.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    auto uploading = foundation::attempt(self->upload(std::move(infos)));
    const foundation::Attempt<std::monostate> outcome = co_await std::move(uploading);
    if (outcome.failed())
        throwUnknown();
}

QCoro::Task<> RestDeviceTypeInfoRepository::reload()
{
    auto self = shared_from_this();
    auto reading = foundation::attempt(self->readAll());
    const foundation::Attempt<std::monostate> outcome = co_await std::move(reading);
    if (outcome.failed())
        throwUnknown();
}

QCoro::Task<domain::DeviceTypeInfo> RestDeviceTypeInfoRepository::applyChangedAttributes(
    domain::DeviceTypeInfo, domain::DeviceTypeInfo)
{
    throw std::logic_error("device type infos are only added as a whole list");
}

QCoro::Task<> RestDeviceTypeInfoRepository::upload(Infos infos)
{
    auto self = shared_from_this();
    const Infos known = self->state();
    Infos fresh;
    for (const domain::DeviceTypeInfo& info : infos) {
        if (!isKnown(known, info))
            fresh.insert(info);
    }
    if (fresh.isEmpty())
        co_return;
    auto created = self->m_restApi->createAll(numbered(known, fresh));
    co_await std::move(created);
    auto reading = self->readAll();
    co_await std::move(reading);
}

QCoro::Task<> RestDeviceTypeInfoRepository::readAll()
{
    auto self = shared_from_this();
    auto reading = self->m_restApi->getAll();
    const QList<dto::DeviceTypeInfoDto> records = co_await std::move(reading);
    Infos infos;
    for (const dto::DeviceTypeInfoDto& record : records)
        infos.insert(toDomain(record));
    if (!self->isDisposed())
        self->setState(std::move(infos));
}

} // namespace infra
