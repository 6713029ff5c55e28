/*
 * Turns devices into the pictures and names of the inputs screens. For a picture, the connected
 * controller's type and the device lead to an asset path from the product catalog, and a device
 * without a path gets an icon instead. For a name, push-buttons and other devices take separate
 * ways, but both read the needed part from the text after the last semicolon. The localized texts
 * are held by reference, so they must outlive this object.
 */
#include "presentation/quorvane_session/input_management/common/inputs_presentation.h"

#include "domain/light_management/logical_device/basic_switch.h"
#include "domain/light_management/logical_device/light_sensor.h"
#include "domain/light_management/physical_device/physical_device.h"
#include "domain/light_management/product_catalog/product_catalog.h"
#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_connection_adapter.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/input_management/common/input_device_picture.h"
#include "presentation/utils/om_widgets/om_tile_icon.h"
#include "presentation/utils/provider/registry_provider.h"

#include <QRegularExpression>

namespace ui {
namespace {

const QString couplerModel = QStringLiteral("LMS Quorvane DALI Key 4");

// The part of a logical device's name after its last ";", all of it when there is none.
QString lastSegment(const QString& name)
{
    const qsizetype separator = name.lastIndexOf(u';');
    return separator < 0 ? name : name.mid(separator + 1);
}

// Accepts digits alone, apart from surrounding blanks: " 12 " gives 12, while "", "-1" and "1a"
// give none.
std::optional<int> wholeNumber(const QString& text)
{
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("\\d+")));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = trimmed.toInt(&ok);
    // A run of digits too large for an int passes the pattern but fails the conversion, and also
    // gives none.
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

InputsPresentation::InputsPresentation(const l10n::AppLocalizations& texts)
    : m_texts(texts)
{
}

QWidget* InputsPresentation::overviewPageImageForDevice(
    const domain::PhysicalDevice& device, const QWidget& context) const
{
    return imageForDevice(device, context, overviewImageSize);
}

QWidget* InputsPresentation::detailsPageImageForDevice(
    const domain::PhysicalDevice& device, const QWidget& context) const
{
    return imageForDevice(device, context, detailsImageSize);
}

// The widget is created without a parent, so the caller has to place it in a layout or otherwise
// own it. The size applies to the picture; the fallback icon is built without it.
QWidget* InputsPresentation::imageForDevice(
    const domain::PhysicalDevice& device, const QWidget& context, double size) const
{
    if (const auto path = picturePath(device, connectedControllerType(context)))
        return new InputDevicePicture(*path, size);
    const AppIcons icon
        = device.deviceType() == domain::DeviceType::basicSensor ? AppIcons::sensor : AppIcons::button;
    return new OmTileIcon(icon, {}, false, OmTileIconStyle::inverted);
}

std::optional<QString> InputsPresentation::picturePath(
    const domain::PhysicalDevice& device, domain::QuorvaneFeature controllerType)
{
    const domain::ProductCatalog catalog;
    // An internal device is part of the controller, so the controller's type picks the picture and
    // the product id is not consulted.
    if (device.location() == domain::DeviceLocation::internal)
        return catalog.getInternalProductInformation(controllerType).imagePath;
    if (!device.productId())
        return std::nullopt;
    return catalog.getProductInformation(*device.productId()).imagePath;
}

domain::QuorvaneFeature InputsPresentation::connectedControllerType(const QWidget& context)
{
    auto& registry = RegistryProvider::of(context);
    // Checked before the adapter is fetched, so a context without a registered connection falls
    // back to wifi just as a missing connection does.
    if (!registry.isRegistered<domain::QuorvaneConnectionAdapter>())
        return domain::QuorvaneFeature::wifi;
    const auto connected = registry.get<domain::QuorvaneConnectionAdapter>()->connectedQuorvane();
    return connected ? connected->quorvaneType() : domain::QuorvaneFeature::wifi;
}

QString InputsPresentation::createInputDeviceName(const domain::LogicalDevice& device) const
{
    if (const auto* pushButton = dynamic_cast<const domain::BasicSwitch*>(&device))
        return createSwitchName(*pushButton);
    return basicSensorName(device);
}

// Only a name that contains the coupler model is rewritten, and the number is taken from its last
// segment once "Instance " is removed.
QString InputsPresentation::createSwitchName(const domain::BasicSwitch& device) const
{
    const QString& name = device.name().text();
    if (!name.contains(couplerModel))
        return name;
    QString instance = lastSegment(name);
    instance.remove(QStringLiteral("Instance "));
    const std::optional<int> number = wholeNumber(instance);
    // A terminal whose name does not end in its number keeps the name rather than get a made-up one.
    if (!number)
        return name;
    // The number in the name counts from 0, while inputs are shown from 1 and terminals from 4. A
    // name ending in ";Instance 2" is therefore shown as input 3 with terminal 6.
    return m_texts.simple_text_constant_inputs(1) + u' ' + QString::number(*number + 1) + QStringLiteral(" (")
        + m_texts.input_switch_detail_instance() + u' ' + QString::number(*number + 4) + u')';
}

// Works by replacing known words inside the last segment, so a segment with none of them is
// returned as it is, less a trailing number.
QString InputsPresentation::basicSensorName(const domain::LogicalDevice& device) const
{
    static const QRegularExpression numberedEnd(QStringLiteral(" \\d+$"));
    QString text = lastSegment(device.name().text());
    // Cuts the blank and the number, so "MotionSensor 2" becomes "MotionSensor". This runs before
    // the translated words go in, so digits at the end of a translation are not cut.
    if (numberedEnd.match(text).hasMatch())
        text.truncate(text.lastIndexOf(u' '));
    // The general light text stands unless the device is a light sensor of the spot or diffuse
    // type.
    QString lightSensorText = m_texts.simple_text_constant_light_control();
    if (const auto* lightSensor = dynamic_cast<const domain::LightSensor*>(&device)) {
        if (lightSensor->lightSensorType() == domain::LightSensorType::spot)
            lightSensorText = m_texts.simple_text_constant_constant_light_spot();
        else if (lightSensor->lightSensorType() == domain::LightSensorType::diffuse)
            lightSensorText = m_texts.simple_text_constant_constant_light_diffuse();
    }
    text.replace(QStringLiteral("LightSensor"), lightSensorText);
    const QString presence = m_texts.simple_text_constant_presence_detection();
    text.replace(QStringLiteral("MotionSensor"), presence);
    // Motion and occupancy sensors share one text, so the two cannot be told apart by name.
    text.replace(QStringLiteral("OccupancySensor"), presence);
    return text;
}

} // namespace ui
