/*
 * Turns short id lists into the device values that tests hand to the application layer, and a
 * physical device set back into one readable line. Both lookups read the whole repository, pick
 * matches from it, and check that the read succeeded and that as many devices were found as ids
 * were given. A mistyped id therefore fails in the lookup.
 */
#include "device_session_fixture.h"

#include "domain/light_management/logical_device/logical_device_repository.h"
#include "domain/light_management/physical_device/physical_device_repository.h"
#include "support/run_task.h"

namespace test::light_management {

foundation::OrderedSet<domain::LogicalDeviceValue> DeviceSessionFixture::logical(
    std::initializer_list<const char*> ids)
{
    const auto all = runTask(get<domain::LogicalDeviceRepository>()->findAll());
    EXPECT_TRUE(all.finished && !all.threw());
    foundation::OrderedSet<domain::LogicalDeviceValue> found;
    for (const char* id : ids) {
        // The ids drive the outer loop, so the result follows the order asked for and not the
        // repository's.
        for (const domain::LogicalDeviceValue& device : all.value.value_or(found)) {
            if (device->id() == QLatin1String(id))
                found.insert(device);
        }
    }
    EXPECT_EQ(found.size(), ids.size());
    return found;
}

domain::PhysicalDeviceSet DeviceSessionFixture::physical(std::initializer_list<const char*> ids)
{
    const auto all = runTask(get<domain::PhysicalDeviceRepository>()->findAll());
    EXPECT_TRUE(all.finished && !all.threw());
    domain::PhysicalDeviceSet found;
    for (const char* id : ids) {
        for (const domain::PhysicalDeviceValue& device : all.value.value_or(found)) {
            // The emptiness check comes first because begin() of an empty set must not be
            // dereferenced.
            if (!device->logicalDeviceIds().isEmpty()
                && *device->logicalDeviceIds().begin() == QLatin1String(id))
                found.insert(device);
        }
    }
    EXPECT_EQ(found.size(), ids.size());
    return found;
}

QString firstLogicalIds(const domain::PhysicalDeviceSet& devices)
{
    QStringList ids;
    for (const domain::PhysicalDeviceValue& device : devices)
        ids.append(device->logicalDeviceIds().isEmpty() ? device->id() : *device->logicalDeviceIds().begin());
    return ids.join(u' ');
}

} // namespace test::light_management
