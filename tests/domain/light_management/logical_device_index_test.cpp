/*
 * Checks the lookup of a device by a set of ids. The index is built once from an ordered list, and
 * firstOf() returns the matching device that stands earliest in that list, or nothing when no id
 * matches. The rows tell the cases apart by light type, because two of the devices share an id.
 */
#include "domain/light_management/logical_device/light.h"
#include "domain/light_management/logical_device/logical_device_index.h"

#include <gtest/gtest.h>

namespace domain {
namespace {

// The device found for a set of ids is the one a walk over the list in its order finds first.
TEST(LogicalDeviceIndexTest, FirstListedDeviceAmongTheIds)
{
    // Both devices with id "a" stay in the set because it compares whole values and their light
    // types differ. The index must keep the first of them and not let the later one overwrite it.
    const foundation::OrderedSet<LogicalDeviceValue> list {
        Light("a", Name(), LightType::dimmableLight),
        Light("b", Name(), LightType::onOffLight),
        Light("a", Name(), LightType::emergencyLight),
    };
    const LogicalDeviceIndex index(list);
    const struct
    {
        const char* label;
        foundation::OrderedSet<QString> ids;
        std::optional<LightType> found;
    } rows[] {
        { "no ids", {}, std::nullopt },
        { "an id the list lacks", { "x" }, std::nullopt },
        { "one id", { "b" }, LightType::onOffLight },
        { "the list's order, not the ids' order", { "b", "a" }, LightType::dimmableLight },
        { "an unknown id beside a known one", { "x", "b" }, LightType::onOffLight },
        { "an id listed twice: its first device", { "a" }, LightType::dimmableLight },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        const std::optional<LogicalDeviceValue> device = index.firstOf(row.ids);
        const Light* light = device ? device->as<Light>() : nullptr;
        // Nothing found becomes an empty optional, so hits and misses go through the same
        // comparison.
        EXPECT_EQ(light ? std::optional(light->lightType()) : std::nullopt, row.found);
    }
    EXPECT_FALSE(LogicalDeviceIndex().firstOf({ "a" }).has_value());
}

} // namespace
} // namespace domain
