#pragma once

#include "domain/light_management/device_types/device_type_info.h"
#include "domain/repositories/reactive_repository.h"

#include <QCoro/QCoroTask>

namespace domain {

// The device type infos the controller stores as a numbered list; device positions refer to them by number.
class DeviceTypeInfoRepository : public ReactiveRepository<DeviceTypeInfo>
{
public:
    // The stored info numbered `index`. A number the controller does not hold gives a generic light that
    // keeps the number, so a position written back refers to the same number as before.
    DeviceTypeInfo getByIndex(int index) const;

    // The number of the info: its own id, else that of the first stored info with the same values. An info
    // without a number (empty id and no stored counterpart, or an id that is no number) throws
    // DomainErrorException(unknown): a number invented here could name another device type.
    int getInfoIndex(const DeviceTypeInfo& info) const;

    // Stores the infos without a number that have no stored counterpart, numbered after the highest number in
    // use, then reads the list again. Any failure is DomainErrorException(unknown).
    virtual QCoro::Task<> addAll(foundation::OrderedSet<DeviceTypeInfo> infos) = 0;
    // Reads the list again; any failure is DomainErrorException(unknown).
    virtual QCoro::Task<> reload() = 0;
};

} // namespace domain
