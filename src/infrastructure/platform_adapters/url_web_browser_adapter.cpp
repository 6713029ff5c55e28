#include "infrastructure/platform_adapters/url_web_browser_adapter.h"

namespace infra {

UrlWebBrowserAdapter::UrlWebBrowserAdapter(std::shared_ptr<DesktopServices> desktop)
    : m_desktop(std::move(desktop))
{
}

bool UrlWebBrowserAdapter::openWebPage(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme() != QStringLiteral("https") || parsed.host().isEmpty())
        return false;
    return m_desktop->openUrl(parsed);
}

} // namespace infra
