/*
 * Checks the texts and picture paths that the inputs pages derive from domain devices, with
 * neither a window nor a controller. Each test holds a table of inputs with the expected result
 * and runs every row through one loop, adding the row's name, text or device to a failure's
 * message. Small helpers build the domain objects, so that a row states only what matters to it.
 * The expected strings are the English ones, so the calls that need texts get the localization for
 * "en".
 */
#include "domain/light_management/logical_device/basic_switch.h"
#include "domain/light_management/logical_device/light_sensor.h"
#include "domain/light_management/logical_device/motion_sensor.h"
#include "domain/light_management/physical_device/physical_device.h"
#include "domain/light_management/product_catalog/product_images.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/input_management/common/input_product_description.h"
#include "presentation/quorvane_session/input_management/common/inputs_presentation.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using domain::DeviceLocation;
using domain::DeviceType;
using domain::LightSensorType;
using domain::QuorvaneFeature;

const l10n::AppLocalizations& english()
{
    // Looked up on the first call and kept until the program ends, so the returned reference stays
    // valid for every presentation object built from it.
    static const auto texts = l10n::lookupAppLocalizations(QStringLiteral("en"));
    return *texts;
}

domain::BasicSwitch pushButton(const QString& name)
{
    // Only the name varies between rows. It is taken without validation, since the table also
    // holds an empty name.
    return domain::BasicSwitch({}, QStringLiteral("k1"), domain::Name::withoutValidation(name), {},
        domain::ButtonState::released, domain::SwitchFunction::inactive);
}

TEST(InputNamesTest, couplerTerminalsAreNumberedAndOtherPushButtonsKeepTheirNames)
{
    struct Row
    {
        QString name;
        QString shown;
    };
    // The input number is the instance plus 1 and the terminal is the instance plus 4: instance 3
    // gives input 4 on terminal 7, instance 0 gives input 1 on terminal 4. Text before the product
    // name and a space after the semicolon make no difference.
    const Row rows[] {
        { "LMS Quorvane DALI Key 4;Instance 3", "Input 4 (Terminal 7)" },
        { "OMBRIX LMS Quorvane DALI Key 4; Instance 0", "Input 1 (Terminal 4)" },
        { "Hall;LMS Quorvane DALI Key 4;Instance 1", "Input 2 (Terminal 5)" },
        // A terminal that does not end in its number keeps its own name.
        { "LMS Quorvane DALI Key 4;Instance x", "LMS Quorvane DALI Key 4;Instance x" },
        { "LMS Quorvane DALI Key 4;Instance -1", "LMS Quorvane DALI Key 4;Instance -1" },
        { "LMS Quorvane DALI Key 4", "LMS Quorvane DALI Key 4" },
        { "Hall;3", "Hall;3" },
        { "", "" },
    };
    const ui::InputsPresentation presentation(english());
    for (const Row& row : rows) {
        // Both functions must give a push-button the same name, whichever of them a caller uses.
        EXPECT_EQ(presentation.createSwitchName(pushButton(row.name)), row.shown) << row.name;
        EXPECT_EQ(presentation.createInputDeviceName(pushButton(row.name)), row.shown) << row.name;
    }
}

TEST(InputNamesTest, sensorNamesTellTheSensorsFunction)
{
    struct Row
    {
        QString name;
        // Empty makes the loop build a motion sensor instead of a light sensor.
        std::optional<LightSensorType> lightSensor;
        QString shown;
    };
    // The last part after a semicolon counts, without a number at its end: "A;B;Foyer 2" gives
    // "Foyer". "Door 2b" stays whole because "2b" is not a number. Known function words are
    // replaced by the localized function, and a light sensor's type adds "(diffuse)" or "(spot)",
    // while the normal type adds nothing.
    const Row rows[] {
        { "Multi-sensor;MotionSensor 2", std::nullopt, "Presence detection" },
        { "Room;OccupancySensor", std::nullopt, "Presence detection" },
        { "Window;LightSensor 1", LightSensorType::diffuse, "Daylight harvesting (diffuse)" },
        { "Window;LightSensor", LightSensorType::spot, "Daylight harvesting (spot)" },
        { "LightSensor 12", LightSensorType::normal, "Daylight harvesting" },
        // Outside a light sensor the word stands for the general light control.
        { "LightSensor", std::nullopt, "Daylight harvesting" },
        { "A;B;Foyer 2", std::nullopt, "Foyer" },
        { "Hall sensor", std::nullopt, "Hall sensor" },
        { "Door 2b", std::nullopt, "Door 2b" },
    };
    const ui::InputsPresentation presentation(english());
    for (const Row& row : rows) {
        const auto name = domain::Name::withoutValidation(row.name);
        if (row.lightSensor) {
            const domain::LightSensor sensor(domain::Brightness::fromDali(100), false, QStringLiteral("ls"),
                *row.lightSensor, name, std::nullopt);
            EXPECT_EQ(presentation.basicSensorName(sensor), row.shown) << row.name;
            EXPECT_EQ(presentation.createInputDeviceName(sensor), row.shown) << row.name;
        } else {
            // The name alone decides the result here, so one fixed motion state serves all rows
            // without a light sensor type.
            const domain::MotionSensor sensor(
                false, QStringLiteral("ms"), name, domain::MotionDetection::noMotionDetected, std::nullopt);
            EXPECT_EQ(presentation.basicSensorName(sensor), row.shown) << row.name;
        }
    }
}

// Builds a device in which only the given details are set. An omitted manufacturer, product name
// or product id stays empty, which is how the rows express missing data, and the device is
// external unless a row says otherwise.
domain::PhysicalDevice device(DeviceType type, std::optional<QString> manufacturer = std::nullopt,
    std::optional<QString> productName = std::nullopt, std::optional<QString> productId = std::nullopt,
    DeviceLocation location = DeviceLocation::external)
{
    domain::PhysicalDevice::Fields fields;
    fields.id = QStringLiteral("tech/1");
    fields.deviceType = type;
    fields.manufacturer = std::move(manufacturer);
    fields.productName = std::move(productName);
    fields.productId = std::move(productId);
    fields.location = location;
    return domain::PhysicalDevice(std::move(fields));
}

TEST(InputProductDescriptionTest, productLineFallsBackToTheGenericTextOfTheKind)
{
    struct Row
    {
        // Empty means that there is no device at all, which is a different case from a device
        // without manufacturer and product name.
        std::optional<domain::PhysicalDevice> device;
        // Chooses between the two generic texts when the device offers nothing to show.
        bool pushButtonDevice;
        QString shown;
    };
    // Manufacturer and product name are joined with a space, as in "Steinel Dual HF", and one of
    // them alone is enough. For the first row both "OMBRIX" and the leading "LMS" are dropped. The
    // generic text appears only when both are missing.
    const Row rows[] {
        { device(DeviceType::basicSwitch, "OMBRIX", "LMS Quorvane DALI Key 4"), true, "Quorvane DALI Key 4" },
        { device(DeviceType::basicSensor, "Steinel", "Dual HF"), false, "Steinel Dual HF" },
        { device(DeviceType::basicSensor, std::nullopt, "Dual HF"), false, "Dual HF" },
        { device(DeviceType::basicSwitch, "Ombrix"), true, "Ombrix" },
        { device(DeviceType::basicSwitch), true, "Quorvane S input" },
        { device(DeviceType::basicSensor), false, "DALI sensor" },
        { std::nullopt, true, "Quorvane S input" },
        { std::nullopt, false, "DALI sensor" },
    };
    for (const Row& row : rows) {
        // The description takes a pointer, with null for no device. It points into the row, which
        // outlives the call.
        const domain::PhysicalDevice* shown = row.device ? &*row.device : nullptr;
        EXPECT_EQ(
            ui::InputProductDescription::getProductDescriptionForUI(english(), shown, row.pushButtonDevice),
            row.shown)
            << row.shown;
    }
}

TEST(InputPictureTest, theControllersOwnDevicesShowTheControllerAndOthersTheirCataloguedProduct)
{
    using domain::ProductImages;
    struct Row
    {
        domain::PhysicalDevice device;
        QuorvaneFeature controller;
        std::optional<QString> picture;
    };
    // Carries the same product id as the external push-button device below, so that only the
    // location can explain their different pictures.
    const auto internal = device(
        DeviceType::basicSwitch, std::nullopt, std::nullopt, "0x01e2c4d6a715", DeviceLocation::internal);
    // For an internal device the controller's kind picks the picture and the product id is
    // ignored. For an external one the product id picks it, whichever controller is given.
    const Row rows[] {
        { internal, QuorvaneFeature::apex, domain::path(ProductImages::quorvaneApexServer5604100DbWeb) },
        { internal, QuorvaneFeature::ethernet, domain::path(ProductImages::quorvaneLanDrConnect) },
        { internal, QuorvaneFeature::wifi, domain::path(ProductImages::lmsQuorvaneWifiDbWeb) },
        { device(DeviceType::basicSwitch, std::nullopt, std::nullopt, "0x01e2c4d6a715"),
            QuorvaneFeature::apex, domain::path(ProductImages::lmsQuorvaneDaliKey4DbWeb) },
        { device(DeviceType::basicSensor, std::nullopt, std::nullopt, "0x03a525f09024"),
            QuorvaneFeature::wifi, domain::path(ProductImages::lmsQuorvaneSensorDualHfDbWeb) },
        // Unknown or missing products show the icon of their kind instead.
        { device(DeviceType::basicSensor, std::nullopt, std::nullopt, "4000000000002"), QuorvaneFeature::apex,
            std::nullopt },
        { device(DeviceType::basicSwitch), QuorvaneFeature::apex, std::nullopt },
    };
    for (const Row& row : rows)
        EXPECT_EQ(ui::InputsPresentation::picturePath(row.device, row.controller), row.picture)
            << row.device.toString();
}

} // namespace
