#pragma once

#include "domain/platform/platform_info.h"

namespace infra {

class HostPlatformInfo : public domain::PlatformInfo
{
public:
    bool isDesktop() const override;
    bool takesTouchGestures() const override;
    QString appVersion() override;
    QString appBuildnumber() override;
    std::optional<QString> getLocalTimezone() const override;
};

} // namespace infra
