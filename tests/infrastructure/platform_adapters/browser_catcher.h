#pragma once

#include "infrastructure/platform_adapters/desktop_services.h"

#include <QList>
#include <QUrl>

namespace test {

// Receives what the desktop would hand to the browser.
class BrowserCatcher : public infra::DesktopServices
{
public:
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }

    QList<QUrl> opened;
};

} // namespace test
