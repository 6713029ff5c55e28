#pragma once

#include "domain/platform/web_browser_adapter.h"
#include "infrastructure/platform_adapters/desktop_services.h"

#include <memory>

namespace infra {

// Opens web pages in the desktop's browser. Only https addresses are opened: a link that came from
// elsewhere must not start a local program or open a file.
class UrlWebBrowserAdapter : public domain::WebBrowserAdapter
{
public:
    explicit UrlWebBrowserAdapter(std::shared_ptr<DesktopServices> desktop);

    bool openWebPage(const QString& url) override;

private:
    std::shared_ptr<DesktopServices> m_desktop;
};

} // namespace infra
