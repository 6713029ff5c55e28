#pragma once

#include <QCoro/QCoroTask>

namespace domain {

// Keeps the display from blanking while live events are shown with the application in the background.
class KeepAwake
{
public:
    virtual ~KeepAwake() = default;

    // Both throw when the desktop refuses; switching on twice or off while off does nothing.
    virtual QCoro::Task<> enable() = 0;
    virtual QCoro::Task<> disable() = 0;
};

} // namespace domain
