#pragma once

#include "foundation/containers/ordered_map.h"
#include "infrastructure/rest_api/dto/device_information/dali_device_information.h"
#include "infrastructure/rest_api/dto/record/json.h"

#include <QHashFunctions>
#include <QString>

#include <memory>

namespace dto {

// The DALI data of every light, sensor and push-button input, keyed by the logical device's id, gathered
// from the device entries of the DALI lines. Only read; it has no written form. Copies share the entries:
// the cache hands a copy to every look-up of a few devices, and copying thousands of entries each time
// held up the pages.
class DaliDeviceInformationList
{
public:
    using Map = foundation::OrderedMap<QString, DaliDeviceInformation>;

    DaliDeviceInformationList();
    explicit DaliDeviceInformationList(Map deviceInformations);
    // Copied, never moved from: a moved-from list would hold no entries to share.
    DaliDeviceInformationList(const DaliDeviceInformationList&) = default;
    DaliDeviceInformationList& operator=(const DaliDeviceInformationList&) = default;
    ~DaliDeviceInformationList() = default;

    // Reads the answer of "rest/mods/dali/interfaces?showChildren" or the "rest" subtree of the whole
    // configuration: the device entries may stand inside the object under "rest/mods/dali/interfaces" or
    // beside it. Throws JsonTypeError for a malformed answer, a path too short to hold an id included.
    static DaliDeviceInformationList fromJson(const Json& answer);

    const Map& deviceInformations() const { return *m_deviceInformations; }

    QString toString() const;

    friend bool operator==(const DaliDeviceInformationList& a, const DaliDeviceInformationList& b)
    {
        return *a.m_deviceInformations == *b.m_deviceInformations;
    }
    friend size_t qHash(const DaliDeviceInformationList& list, size_t seed = 0) { return list.hash(seed); }

private:
    size_t hash(size_t seed) const;

    std::shared_ptr<const Map> m_deviceInformations;
};

} // namespace dto
