#pragma once

#include "domain/light_management/logical_device/light_type.h"
#include "domain/light_management/logical_device/logical_device.h"

namespace domain {

// One light output; its features are those of its kind.
class Light : public LogicalDevice
{
public:
    Light(QString id, Name name, LightType lightType);

    // The placeholder shown while the real light loads: id "emptyId", the text trimmed as name.
    static Light createForLoading(const QString& text);

    LightType lightType() const { return m_lightType; }

    QString toString() const override;

protected:
    bool equals(const LogicalDevice& other) const override;
    size_t hash(size_t seed) const override;

private:
    LightType m_lightType;
};

} // namespace domain
