#pragma once

#include "domain/light_management/logical_device/logical_device.h"
#include "domain/light_management/physical_device/physical_device.h"
#include "support/light_management/logged_in_fixture.h"

#include <QStringList>

#include <initializer_list>

namespace test::light_management {

// A logged-in session over the realistic installation's devices, with what the device tests pick and read.
class DeviceSessionFixture : public LoggedInFixture
{
protected:
    explicit DeviceSessionFixture(double timeScale = 0.1, Persona persona = Persona::wifiSuperuser())
        : LoggedInFixture(timeScale)
    {
        this->persona = std::move(persona);
    }

    // The logical devices with these ids, in this order.
    foundation::OrderedSet<domain::LogicalDeviceValue> logical(std::initializer_list<const char*> ids);
    // The physical devices whose first logical device has one of these ids, in this order.
    domain::PhysicalDeviceSet physical(std::initializer_list<const char*> ids);
};

// "l1 l2 v1": a device by its first logical id.
QString firstLogicalIds(const domain::PhysicalDeviceSet& devices);

} // namespace test::light_management
