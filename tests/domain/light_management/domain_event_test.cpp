/*
 * Checks that domain events compare by kind, device and value, and that their text form names all
 * three.
 */
#include "domain/light_management/events/light_sensor_measure_updated.h"
#include "domain/light_management/events/motion_sensor_detection_updated.h"
#include "domain/light_management/events/switch_state_updated.h"

#include <gtest/gtest.h>

namespace domain {
namespace {

TEST(DomainEventTest, EqualityCoversKindDeviceAndValue)
{
    // The reference for the checks below: an event built from the same arguments must be equal and
    // have the same hash, while changing either the device or the button state must make it
    // unequal.
    const SwitchStateUpdated pressed(QStringLiteral("s1"), ButtonState::pressed);
    EXPECT_EQ(pressed, SwitchStateUpdated(QStringLiteral("s1"), ButtonState::pressed));
    EXPECT_EQ(pressed.hash(), SwitchStateUpdated(QStringLiteral("s1"), ButtonState::pressed).hash());
    EXPECT_NE(pressed, SwitchStateUpdated(QStringLiteral("s2"), ButtonState::pressed));
    EXPECT_NE(pressed, SwitchStateUpdated(QStringLiteral("s1"), ButtonState::released));

    // Same device and the same underlying number, different kinds of event.
    const LightSensorMeasureUpdated measure(QStringLiteral("s1"), 1);
    const MotionSensorDetectionUpdated motion(QStringLiteral("s1"), true);
    // The casts force the comparison through the common base, where only the kind can tell a
    // measure of 1 from a detection of true. It runs both ways because equality must be symmetric.
    EXPECT_NE(static_cast<const DomainEvent&>(measure), static_cast<const DomainEvent&>(motion));
    EXPECT_NE(static_cast<const DomainEvent&>(motion), static_cast<const DomainEvent&>(measure));
}

TEST(DomainEventTest, TextFormNamesKindDeviceAndValue)
{
    // Enum values print with their type name, while the flag below prints as plain false.
    EXPECT_EQ(SwitchStateUpdated(QStringLiteral("s1"), ButtonState::doubleClicked).toString(),
        QStringLiteral("SwitchStateUpdated(deviceId: s1, buttonState: ButtonState.doubleClicked)"));
    EXPECT_EQ(MotionSensorDetectionUpdated(QStringLiteral("m"), false).toString(),
        QStringLiteral("MotionSensorDetectionUpdated(deviceId: m, motionDetected: false)"));
}

} // namespace
} // namespace domain
