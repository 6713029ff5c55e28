#pragma once

#include <QString>

namespace domain {
class WebBrowserAdapter;
}

namespace app {

// Whether `address` was opened in the external browser; a browser adapter that throws counts as not.
bool openWebPage(domain::WebBrowserAdapter& browser, const QString& address);

} // namespace app
