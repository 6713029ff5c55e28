#include "application/web_browser/web_browser_state.h"

#include <array>

namespace app {

QString toText(WebBrowserState state)
{
    static constexpr std::array<QStringView, 4> names { u"WebBrowserInit", u"WebBrowserStateLoading",
        u"WebBrowserStateSuccess", u"WebBrowserStateFailure" };
    return names.at(static_cast<std::size_t>(state)).toString();
}

} // namespace app
