#pragma once

#include <QString>

namespace app {

// Where the opening of a web page in the external browser stands.
enum class WebBrowserState {
    init,
    loading,
    success,
    failure,
};

// "WebBrowserInit", "WebBrowserStateLoading", and so on.
QString toText(WebBrowserState state);

} // namespace app
