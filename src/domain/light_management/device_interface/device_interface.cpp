#include "domain/light_management/device_interface/device_interface.h"

#include "foundation/text/text_form.h"

namespace domain {

DeviceInterface::DeviceInterface(QString id, Name name, DeviceInterfaceConnectionState connectionState,
    DeviceInterfaceType type, LightParameter interfaceLightParameter,
    std::shared_ptr<const DeviceInterfaceDetails> details, InterfaceScanInformation scanInformation,
    InterfaceScanError interfaceError, bool isInUse, bool firmwareUpdatePossible)
    : m_id(std::move(id))
    , m_name(std::move(name))
    , m_connectionState(connectionState)
    , m_type(type)
    , m_interfaceLightParameter(std::move(interfaceLightParameter))
    , m_details(std::move(details))
    , m_scanInformation(scanInformation)
    , m_interfaceError(interfaceError)
    , m_isInUse(isInUse)
    , m_firmwareUpdatePossible(firmwareUpdatePossible)
{
}

QString DeviceInterface::gatewayLaneId(const QString& macAddress, int port)
{
    QString withoutColons = macAddress;
    withoutColons.remove(u':');
    return QStringLiteral("ethernet_") + withoutColons + u'_' + QString::number(port);
}

DeviceInterface DeviceInterface::copyWith(std::optional<bool> firmwareUpdatePossible,
    std::optional<LightParameter> interfaceLightParameter, std::optional<bool> isInUse,
    std::optional<InterfaceScanInformation> scanInformation) const
{
    return DeviceInterface(m_id, m_name, m_connectionState, m_type,
        interfaceLightParameter.value_or(m_interfaceLightParameter), m_details,
        scanInformation.value_or(m_scanInformation), m_interfaceError, isInUse.value_or(m_isInUse),
        firmwareUpdatePossible.value_or(m_firmwareUpdatePossible));
}

DeviceInterface DeviceInterface::updateLightParameter(const LightParameter& parameter) const
{
    return copyWith(std::nullopt,
        m_interfaceLightParameter.copyWith(parameter.brightness(), std::nullopt, parameter.onState()));
}

int DeviceInterface::compareTo(const DeviceInterface& other) const
{
    return m_name.compareTo(other.m_name);
}

QString DeviceInterface::toString() const
{
    return foundation::TextForm(QStringLiteral("DeviceInterface"))
        .field(QStringLiteral("id"), m_id)
        .field(QStringLiteral("name"), m_name)
        .field(QStringLiteral("connectionState"), m_connectionState)
        .field(QStringLiteral("type"), m_type)
        .field(QStringLiteral("interfaceLightParameter"), m_interfaceLightParameter)
        .field(QStringLiteral("details"), m_details)
        .field(QStringLiteral("scanInformation"), m_scanInformation)
        .field(QStringLiteral("interfaceError"), m_interfaceError)
        .field(QStringLiteral("isInUse"), m_isInUse)
        .field(QStringLiteral("recentlyAdded"), m_recentlyAdded)
        .field(QStringLiteral("firmwareUpdatePossible"), m_firmwareUpdatePossible)
        .toString();
}

bool operator==(const DeviceInterface& a, const DeviceInterface& b)
{
    return a.m_id == b.m_id && a.m_name == b.m_name && a.m_connectionState == b.m_connectionState
        && a.m_type == b.m_type && a.m_interfaceLightParameter == b.m_interfaceLightParameter
        && a.m_details == b.m_details && a.m_scanInformation == b.m_scanInformation
        && a.m_interfaceError == b.m_interfaceError && a.m_isInUse == b.m_isInUse
        && a.m_firmwareUpdatePossible == b.m_firmwareUpdatePossible;
}

size_t DeviceInterface::hash(size_t seed) const
{
    return qHashMulti(seed, m_id, m_name, static_cast<int>(m_connectionState), static_cast<int>(m_type),
        m_interfaceLightParameter, m_details.get(), m_scanInformation, static_cast<int>(m_interfaceError),
        m_isInUse, m_recentlyAdded, m_firmwareUpdatePossible);
}

} // namespace domain
