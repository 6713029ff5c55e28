#include "domain/light_management/device_types/device_type_info.h"

#include "foundation/text/text_form.h"

#include <cmath>

namespace domain {

namespace {

// Sizes compare as numbers, and a size that is no number equals itself.
bool sameSize(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

DeviceTypeInfo::DeviceTypeInfo(DeviceType type, QString id, QString manufacturer, QString model, QString toc,
    double height, double width, double depth)
    : m_type(type)
    , m_id(std::move(id))
    , m_manufacturer(std::move(manufacturer))
    , m_model(std::move(model))
    , m_toc(std::move(toc))
    , m_height(height)
    , m_width(width)
    , m_depth(depth)
{
}

DeviceTypeInfo DeviceTypeInfo::generic(DeviceType type)
{
    return DeviceTypeInfo(type, QString(), QString(), QStringLiteral("generic"), QString(), 0.0, 0.0, 0.0);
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
    const int index = m_id.toInt(&isNumber);
    return isNumber ? index : defaultIndex;
}

bool DeviceTypeInfo::hasSameValuesAs(const DeviceTypeInfo& other) const
{
    return withId(QString()) == other.withId(QString());
}

DeviceTypeInfo DeviceTypeInfo::withId(QString id) const
{
    DeviceTypeInfo copy = *this;
    copy.m_id = std::move(id);
    return copy;
}

QString DeviceTypeInfo::toString() const
{
    return foundation::TextForm(QStringLiteral("DeviceTypeInfo"))
        .field(QStringLiteral("type"), m_type)
        .field(QStringLiteral("id"), m_id)
        .field(QStringLiteral("manufacturer"), m_manufacturer)
        .field(QStringLiteral("model"), m_model)
        .field(QStringLiteral("toc"), m_toc)
        .field(QStringLiteral("height"), m_height)
        .field(QStringLiteral("width"), m_width)
        .field(QStringLiteral("depth"), m_depth)
        .toString();
}

bool operator==(const DeviceTypeInfo& a, const DeviceTypeInfo& b)
{
    return a.m_type == b.m_type && a.m_id == b.m_id && a.m_manufacturer == b.m_manufacturer
        && a.m_model == b.m_model && a.m_toc == b.m_toc && sameSize(a.m_height, b.m_height)
        && sameSize(a.m_width, b.m_width) && sameSize(a.m_depth, b.m_depth);
}

size_t qHash(const DeviceTypeInfo& info, size_t seed)
{
    return qHashMulti(
        seed, static_cast<int>(info.m_type), info.m_id, info.m_manufacturer, info.m_model, info.m_toc);
}

} // namespace domain
