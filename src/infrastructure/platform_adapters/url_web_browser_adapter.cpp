#include "infrastructure/platform_adapters/url_web_browser_adapter.h"

#include <QDesktopServices>
#include <QUrl>

namespace infra {

bool UrlWebBrowserAdapter::openWebPage(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme() != QStringLiteral("https") || parsed.host().isEmpty())
        return false;
    return QDesktopServices::openUrl(parsed);
}

} // namespace infra
