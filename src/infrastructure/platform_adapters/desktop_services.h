#pragma once

#include <QUrl>

namespace infra {

// The desktop's own handlers for web pages and folders, provided by the presentation layer (the layers
// below it link no Qt Gui).
class DesktopServices
{
public:
    virtual ~DesktopServices() = default;

    // Hands `url` to the program the desktop opens it with; false when none took it.
    virtual bool openUrl(const QUrl& url) = 0;
};

} // namespace infra
