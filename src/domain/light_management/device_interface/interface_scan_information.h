#pragma once

#include "domain/light_management/device_interface/interface_scan_type.h"

#include <QHashFunctions>
#include <QString>

namespace domain {

// The state of a DALI line's bus search and what it found.
struct InterfaceScanInformation
{
    InterfaceScanType type = InterfaceScanType::unknown;
    bool active = false;
    int progress = 0;
    int deviceCount = 0;
    int lightCount = 0;
    int sensorCount = 0;
    int switchCount = 0;

    // What a line that is not in use carries: no search, complete, nothing found.
    static const InterfaceScanInformation& notInUse();

    InterfaceScanInformation copyWith(bool newActive, int newProgress) const;

    QString toString() const;

    friend bool operator==(const InterfaceScanInformation&, const InterfaceScanInformation&) = default;
    friend size_t qHash(const InterfaceScanInformation& scan, size_t seed = 0)
    {
        return qHashMulti(seed, static_cast<int>(scan.type), scan.active, scan.progress, scan.deviceCount,
            scan.lightCount, scan.sensorCount, scan.switchCount);
    }
};

} // namespace domain
