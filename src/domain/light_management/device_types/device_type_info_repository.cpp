#include "domain/light_management/device_types/device_type_info_repository.h"

#include "domain/light_management/domain_error/domain_error_exception.h"

#include <algorithm>

namespace domain {
namespace {

int numberOf(const DeviceTypeInfo& info)
{
    bool isNumber = false;
    const int number = info.id().toInt(&isNumber);
    if (!isNumber)
        throw DomainErrorException(DomainError::unknown);
    return number;
}

} // namespace

DeviceTypeInfo DeviceTypeInfoRepository::getByIndex(int index) const
{
    const QString id = QString::number(index);
    if (const std::optional<DeviceTypeInfo> stored = getById(id))
        return *stored;
    return DeviceTypeInfo::defaultInfo().withId(id);
}

int DeviceTypeInfoRepository::getInfoIndex(const DeviceTypeInfo& info) const
{
    if (!info.id().isEmpty())
        return numberOf(info);
    const auto& infos = state();
    const auto stored = std::ranges::find_if(
        infos, [&info](const DeviceTypeInfo& each) { return each.hasSameValuesAs(info); });
    if (stored == infos.end())
        throw DomainErrorException(DomainError::unknown);
    return numberOf(*stored);
}

} // namespace domain
