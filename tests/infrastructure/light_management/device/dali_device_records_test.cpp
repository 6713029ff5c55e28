/*
 * Checks how the status and the DALI address of a device are derived from its optional DALI
 * information. Reachability outranks the lamp: a device that does not answer is unreachable even
 * if a lamp failure was reported before.
 */
#include "infrastructure/light_management/device/dali_device_records.h"

#include <gtest/gtest.h>

namespace infra {
namespace {

using namespace dali_device_records;
using domain::DeviceStatus;

TEST(DaliDeviceRecordsTest, StatusAndAddressOfAPhysicalDevice)
{
    struct Row
    {
        const char* label;
        bool reachable;
        std::optional<bool> lampFailure;
        DeviceStatus status;
    };
    const Row rows[] = {
        { "answers, nothing reported", true, std::nullopt, DeviceStatus::ok },
        { "answers, lamp fine", true, false, DeviceStatus::ok },
        { "answers with a lamp failure", true, true, DeviceStatus::lampFailure },
        { "does not answer", false, std::nullopt, DeviceStatus::unreachable },
        { "does not answer, lamp failure reported before", false, true, DeviceStatus::unreachable },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const dto::DaliDeviceInformation information { .daliAddress = { .address = 63 },
            .deviceIsReachable = row.reachable,
            .lampFailure = row.lampFailure };
        EXPECT_EQ(statusOf(&information), row.status);
        EXPECT_EQ(daliAddressOf(&information), QStringLiteral("63"));
    }
    // Without DALI information there is nothing to report, so the status is ok, and the address is
    // absent rather than an empty text.
    EXPECT_EQ(statusOf(nullptr), DeviceStatus::ok);
    EXPECT_EQ(daliAddressOf(nullptr), std::nullopt);
}

} // namespace
} // namespace infra
