#pragma once

#include "domain/light_management/building_structure/building_structures/i_structure_entity.h"
#include "domain/light_management/device_types/device_type_info.h"
#include "foundation/containers/ordered_set.h"

#include <QPointF>
#include <QString>

#include <optional>

namespace domain {

// A place in a room where devices are mounted. The id is empty until the controller has stored it; the
// position lies in the floor's plane, not relative to its room. The position at (-1, -1) is virtual: it
// collects the devices assigned to the room as a whole.
class DevicePosition : public IStructureEntity
{
public:
    struct Changes
    {
        std::optional<QString> id = std::nullopt;
        std::optional<QPointF> pos = std::nullopt;
        std::optional<foundation::OrderedSet<QString>> deviceIds = std::nullopt;
        std::optional<double> height = std::nullopt;
        std::optional<DeviceTypeInfo> info = std::nullopt;
    };

    DevicePosition(QString id, QPointF pos, foundation::OrderedSet<QString> deviceIds, double height,
        DeviceTypeInfo info);

    static QPointF virtualPos() { return QPointF(-1, -1); }
    // A virtual position not stored yet: no devices, height 0, a generic light.
    static DevicePosition newVirtual();

    QString id() const override { return m_id; }
    // A position has no name of its own.
    const Name& name() const override;
    StructureType type() const override { return StructureType::devicePosition; }
    std::vector<const IStructureEntity*> children() const override { return {}; }

    QPointF pos() const { return m_pos; }
    const foundation::OrderedSet<QString>& deviceIds() const { return m_deviceIds; }
    double height() const { return m_height; }
    const DeviceTypeInfo& info() const { return m_info; }

    bool isVirtual() const;
    bool hasDevices() const { return !m_deviceIds.isEmpty(); }

    DevicePosition copyWith(const Changes& changes) const;
    // A virtual position gains the ids; any other position holds exactly the given ones afterwards.
    DevicePosition addDeviceIds(const foundation::OrderedSet<QString>& ids) const;
    DevicePosition removeDeviceIds(const foundation::OrderedSet<QString>& ids) const;

    QString toString() const;

    friend bool operator==(const DevicePosition& a, const DevicePosition& b);
    friend size_t qHash(const DevicePosition& position, size_t seed);

private:
    QString m_id;
    QPointF m_pos;
    foundation::OrderedSet<QString> m_deviceIds;
    double m_height;
    DeviceTypeInfo m_info;
};

size_t qHash(const DevicePosition& position, size_t seed = 0);

} // namespace domain
