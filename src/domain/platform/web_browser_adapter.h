#pragma once

#include <QString>

namespace domain {

class WebBrowserAdapter
{
public:
    virtual ~WebBrowserAdapter() = default;

    // Whether the page was opened in the external browser.
    virtual bool openWebPage(const QString& url) = 0;
};

} // namespace domain
