#pragma once

#include "domain/light_management/physical_device/physical_device_repository.h"
#include "infrastructure/light_management/physical_device/record_positions.h"
#include "infrastructure/rest_api/dto/device_information/dali_device_information_list.h"
#include "infrastructure/rest_api/rest_api/i_device_rest_api.h"

#include <QHash>
#include <QList>

#include <memory>
#include <optional>

namespace infra {

// The hardware on the DALI lines, built by grouping the controller's logical device records by the piece of
// hardware they belong to, with DALI status and address. Remembers the physical sensors of the last full
// read, so a sensor's sibling inputs can be found without a request.
class RestPhysicalDeviceRepository : public domain::PhysicalDeviceRepository,
                                     public std::enable_shared_from_this<RestPhysicalDeviceRepository>
{
public:
    explicit RestPhysicalDeviceRepository(std::shared_ptr<IDeviceRestApi> deviceApi);

    // A failed DALI information read is logged and the devices are built without status and address. The
    // devices are built again only once the client's records changed.
    QCoro::Task<domain::PhysicalDeviceSet> findAll() override;
    QCoro::Task<domain::PhysicalDeviceSet> findByIds(foundation::OrderedSet<QString> ids) override;
    QCoro::Task<domain::PhysicalDeviceSet> findByLogicalDeviceIds(
        foundation::OrderedSet<QString> ids) override;
    foundation::OrderedSet<QString> getAllLogicalIdsFromPhysicalSensorByLogicalIds(
        const QString& logicalId) const override;
    QCoro::Task<domain::PhysicalDeviceSet> findByDeviceInterfaceId(QString deviceInterfaceId) override;
    QCoro::Task<domain::PhysicalDeviceCount> count() override;
    // Drops the device client's caches and reads everything again, the sensors and switches in one subtree
    // read each.
    QCoro::Task<> reload() override;
    QCoro::Task<> deleteDevice(domain::PhysicalDeviceValue device) override;

private:
    // Every device, as built while the client's records had changed this often, with where each line's
    // devices sit among them: a line's look-up walked the thousands of devices of a large installation.
    struct Built
    {
        quint64 changes = 0;
        domain::PhysicalDeviceSet devices;
        QHash<QString, QList<qsizetype>> positionsByLine;
    };

    // The devices of the client's current records, built once for each state of them.
    QCoro::Task<std::shared_ptr<const Built>> current();
    static QCoro::Task<std::shared_ptr<const Built>> withLines(
        quint64 changes, domain::PhysicalDeviceSet devices);

    // Without `ids`, every device; with them, the devices built from just those logical devices.
    QCoro::Task<domain::PhysicalDeviceSet> build(
        dto::DaliDeviceInformationList information, std::optional<foundation::OrderedSet<QString>> ids);
    QCoro::Task<dto::DaliDeviceInformationList> readInformationOrNone();

    std::shared_ptr<IDeviceRestApi> m_deviceApi;
    domain::PhysicalDeviceSet m_knownSensors;
    std::shared_ptr<const Built> m_built;
    RecordPositions<dto::Light> m_lightPositions;
    RecordPositions<dto::Sensor> m_sensorPositions;
    RecordPositions<dto::Switch> m_switchPositions;
};

} // namespace infra
