#include "application/web_browser/web_browser_cubit.h"

#include "application/web_browser/open_web_page.h"

namespace app {

WebBrowserCubit::WebBrowserCubit(
    std::shared_ptr<domain::WebBrowserAdapter> browser, QString privacyPolicyAddress)
    : Cubit(WebBrowserState::init)
    , m_browser(std::move(browser))
    , m_privacyPolicyAddress(std::move(privacyPolicyAddress))
{
}

void WebBrowserCubit::loadWebPage()
{
    emit(WebBrowserState::loading);
    emit(openWebPage(*m_browser, m_privacyPolicyAddress) ? WebBrowserState::success
                                                         : WebBrowserState::failure);
}

} // namespace app
