#include "domain/light_management/device_types/device_type_info.h"

#include "foundation/text/text_form.h"

#include <array>
#include <cmath>

namespace domain {

namespace {

DeviceTypeInfo newGeneric(DeviceType type)
{
    return DeviceTypeInfo(type, QString(), QString(), QStringLiteral("generic"), QString(), 0.0, 0.0, 0.0);
}

// Sizes compare as numbers, and a size that is no number equals itself.
bool sameSize(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

DeviceTypeInfo::DeviceTypeInfo(DeviceType type, QString id, QString manufacturer, QString model, QString toc,
    double height, double width, double depth)
    : d(new Data)
{
    d->type = type;
    d->id = std::move(id);
    d->manufacturer = std::move(manufacturer);
    d->model = std::move(model);
    d->toc = std::move(toc);
    d->height = height;
    d->width = width;
    d->depth = depth;
}

DeviceTypeInfo DeviceTypeInfo::generic(DeviceType type)
{
    // One shared info per type: an imported plan gives every position one of these.
    static const std::array<DeviceTypeInfo, 3> generics { newGeneric(DeviceType::light),
        newGeneric(DeviceType::basicSwitch), newGeneric(DeviceType::basicSensor) };
    const auto index = static_cast<std::size_t>(type);
    return index < generics.size() ? generics[index] : newGeneric(type);
}

const DeviceTypeInfo& DeviceTypeInfo::defaultInfo()
{
    static const DeviceTypeInfo info = generic(DeviceType::light);
    return info;
}

const Name& DeviceTypeInfo::name() const
{
    static const Name empty;
    return empty;
}

int DeviceTypeInfo::getIndex(int defaultIndex) const
{
    bool isNumber = false;
    const int index = d->id.toInt(&isNumber);
    return isNumber ? index : defaultIndex;
}

bool DeviceTypeInfo::hasSameValuesAs(const DeviceTypeInfo& other) const
{
    return withId(QString()) == other.withId(QString());
}

DeviceTypeInfo DeviceTypeInfo::withId(QString id) const
{
    DeviceTypeInfo copy = *this;
    copy.d->id = std::move(id);
    return copy;
}

QString DeviceTypeInfo::toString() const
{
    return foundation::TextForm(QStringLiteral("DeviceTypeInfo"))
        .field(QStringLiteral("type"), d->type)
        .field(QStringLiteral("id"), d->id)
        .field(QStringLiteral("manufacturer"), d->manufacturer)
        .field(QStringLiteral("model"), d->model)
        .field(QStringLiteral("toc"), d->toc)
        .field(QStringLiteral("height"), d->height)
        .field(QStringLiteral("width"), d->width)
        .field(QStringLiteral("depth"), d->depth)
        .toString();
}

bool operator==(const DeviceTypeInfo& a, const DeviceTypeInfo& b)
{
    const auto& x = *a.d;
    const auto& y = *b.d;
    return a.d == b.d
        || (x.type == y.type && x.id == y.id && x.manufacturer == y.manufacturer && x.model == y.model
            && x.toc == y.toc && sameSize(x.height, y.height) && sameSize(x.width, y.width)
            && sameSize(x.depth, y.depth));
}

size_t qHash(const DeviceTypeInfo& info, size_t seed)
{
    return qHashMulti(
        seed, static_cast<int>(info.d->type), info.d->id, info.d->manufacturer, info.d->model, info.d->toc);
}

} // namespace domain
