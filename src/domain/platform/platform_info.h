#pragma once

#include <QString>

#include <optional>

namespace domain {

// Facts about the running application and the host it runs on.
class PlatformInfo
{
public:
    virtual ~PlatformInfo() = default;

    // Whether the application runs as a desktop program (and so owns a resizable window).
    virtual bool isDesktop() const = 0;
    // Whether the device takes touch gestures (pinch and drag with fingers); false on the desktop.
    virtual bool takesTouchGestures() const = 0;
    virtual QString appVersion() = 0;
    virtual QString appBuildnumber() = 0;
    // The operating system's name of the local time zone, absent when the host cannot tell.
    virtual std::optional<QString> getLocalTimezone() const = 0;
};

} // namespace domain
