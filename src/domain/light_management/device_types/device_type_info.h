#pragma once

#include "domain/light_management/device_types/device_type.h"
#include "domain/light_management/entity/i_entity.h"

#include <QHashFunctions>
#include <QString>

namespace domain {

// The planned device of a device position: its type with product and size data. `id` is the info's number
// on the controller as decimal text, empty for an info not stored yet.
class DeviceTypeInfo : public IEntity
{
public:
    DeviceTypeInfo(DeviceType type, QString id, QString manufacturer, QString model, QString toc,
        double height, double width, double depth);

    // The info of a position planned in the system: model "generic", other texts empty, sizes 0.
    static DeviceTypeInfo generic(DeviceType type);

    // The default info: a generic light.
    static const DeviceTypeInfo& defaultInfo();

    DeviceType type() const { return m_type; }
    QString id() const override { return m_id; }
    // An info has no name of its own.
    const Name& name() const override;
    const QString& manufacturer() const { return m_manufacturer; }
    const QString& model() const { return m_model; }
    const QString& toc() const { return m_toc; }
    double height() const { return m_height; }
    double width() const { return m_width; }
    double depth() const { return m_depth; }

    // The id read as a decimal integer; `defaultIndex` when it is none (also for the empty id).
    int getIndex(int defaultIndex = -1) const;
    // Equal in every field but the id.
    bool hasSameValuesAs(const DeviceTypeInfo& other) const;
    DeviceTypeInfo withId(QString id) const;

    QString toString() const;

    friend bool operator==(const DeviceTypeInfo& a, const DeviceTypeInfo& b);
    friend size_t qHash(const DeviceTypeInfo& info, size_t seed);

private:
    DeviceType m_type;
    QString m_id;
    QString m_manufacturer;
    QString m_model;
    QString m_toc;
    double m_height;
    double m_width;
    double m_depth;
};

size_t qHash(const DeviceTypeInfo& info, size_t seed = 0);

} // namespace domain
