#pragma once

#include "domain/light_management/device_types/device_type.h"
#include "domain/light_management/entity/i_entity.h"

#include <QHashFunctions>
#include <QSharedData>
#include <QString>

namespace domain {

// The planned device of a device position: its type with product and size data. `id` is the info's number
// on the controller as decimal text, empty for an info not stored yet. Copies share their data until one
// changes, so the many positions of a plan that carry the same info hold it once.
class DeviceTypeInfo : public IEntity
{
public:
    DeviceTypeInfo(DeviceType type, QString id, QString manufacturer, QString model, QString toc,
        double height, double width, double depth);
    // Copied, never moved: a moved-from info would hold no data, and a copy costs one count.
    DeviceTypeInfo(const DeviceTypeInfo&) = default;
    DeviceTypeInfo& operator=(const DeviceTypeInfo&) = default;

    // The info of a position planned in the system: model "generic", other texts empty, sizes 0.
    static DeviceTypeInfo generic(DeviceType type);

    // The default info: a generic light.
    static const DeviceTypeInfo& defaultInfo();

    DeviceType type() const { return d->type; }
    QString id() const override { return d->id; }
    // An info has no name of its own.
    const Name& name() const override;
    const QString& manufacturer() const { return d->manufacturer; }
    const QString& model() const { return d->model; }
    const QString& toc() const { return d->toc; }
    double height() const { return d->height; }
    double width() const { return d->width; }
    double depth() const { return d->depth; }

    // The id read as a decimal integer; `defaultIndex` when it is none (also for the empty id).
    int getIndex(int defaultIndex = -1) const;
    // Equal in every field but the id.
    bool hasSameValuesAs(const DeviceTypeInfo& other) const;
    DeviceTypeInfo withId(QString id) const;

    QString toString() const;

    friend bool operator==(const DeviceTypeInfo& a, const DeviceTypeInfo& b);
    friend size_t qHash(const DeviceTypeInfo& info, size_t seed);

private:
    struct Data : QSharedData
    {
        DeviceType type;
        QString id;
        QString manufacturer;
        QString model;
        QString toc;
        double height;
        double width;
        double depth;
    };

    QSharedDataPointer<Data> d;
};

size_t qHash(const DeviceTypeInfo& info, size_t seed = 0);

} // namespace domain
