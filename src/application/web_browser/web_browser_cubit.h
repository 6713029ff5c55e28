#pragma once

#include "application/web_browser/web_browser_state.h"
#include "foundation/state/cubit.h"

#include <memory>

namespace domain {
class WebBrowserAdapter;
}

namespace app {

// Opens the data-security page in the external browser.
class WebBrowserCubit : public foundation::Cubit<WebBrowserState>
{
public:
    WebBrowserCubit(std::shared_ptr<domain::WebBrowserAdapter> browser, QString privacyPolicyAddress);

    void loadWebPage();

private:
    std::shared_ptr<domain::WebBrowserAdapter> m_browser;
    QString m_privacyPolicyAddress;
};

} // namespace app
