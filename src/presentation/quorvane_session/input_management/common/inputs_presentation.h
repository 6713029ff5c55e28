#pragma once

#include "domain/light_management/logical_device/logical_device.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_feature.h"

#include <QString>

#include <optional>

class QWidget;

namespace domain {
class BasicSwitch;
class PhysicalDevice;
} // namespace domain

namespace l10n {
class AppLocalizations;
}

namespace ui {

// How the inputs screens show an input device: its picture, and the name of one of its inputs (a sensor
// function or a push-button terminal) in the active language.
class InputsPresentation
{
public:
    static constexpr double overviewImageSize = 70;
    static constexpr double detailsImageSize = 190;

    explicit InputsPresentation(const l10n::AppLocalizations& texts);

    // The device's picture for the tiles of the overview grids; `context` tells the connected controller.
    QWidget* overviewPageImageForDevice(const domain::PhysicalDevice& device, const QWidget& context) const;
    // The same picture in the size of the details page.
    QWidget* detailsPageImageForDevice(const domain::PhysicalDevice& device, const QWidget& context) const;
    // The asset of the device's picture; none when the device shows the sensor or push-button icon.
    static std::optional<QString> picturePath(
        const domain::PhysicalDevice& device, domain::QuorvaneFeature controllerType);
    // The type of the controller the session is connected to (`wifi` when none is known).
    static domain::QuorvaneFeature connectedControllerType(const QWidget& context);

    QString createInputDeviceName(const domain::LogicalDevice& device) const;
    // A terminal of the 4-fold DALI push-button coupler is named by its input and terminal number; any
    // other push-button keeps its own name.
    QString createSwitchName(const domain::BasicSwitch& device) const;
    // The sensor's function in words, taken from the part of its name after the last ";".
    QString basicSensorName(const domain::LogicalDevice& device) const;

private:
    QWidget* imageForDevice(const domain::PhysicalDevice& device, const QWidget& context, double size) const;

    const l10n::AppLocalizations& m_texts;
};

} // namespace ui
