#pragma once

#include "domain/platform/web_browser_adapter.h"

namespace infra {

// Opens web pages in the desktop's browser. Only https addresses are opened: a link that came from
// elsewhere must not start a local program or open a file.
class UrlWebBrowserAdapter : public domain::WebBrowserAdapter
{
public:
    bool openWebPage(const QString& url) override;
};

} // namespace infra
