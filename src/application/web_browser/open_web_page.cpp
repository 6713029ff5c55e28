#include "application/web_browser/open_web_page.h"

#include "domain/platform/web_browser_adapter.h"

namespace app {

bool openWebPage(domain::WebBrowserAdapter& browser, const QString& address)
{
    try {
        return browser.openWebPage(address);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace app
