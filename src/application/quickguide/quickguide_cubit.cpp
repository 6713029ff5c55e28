#include "application/quickguide/quickguide_cubit.h"

#include "application/web_browser/open_web_page.h"

namespace app {

QuickguideCubit::QuickguideCubit(
    std::shared_ptr<domain::WebBrowserAdapter> browser, Addresses addresses, LocaleName localeName)
    : Cubit(QuickguideState::init)
    , m_browser(std::move(browser))
    , m_addresses(std::move(addresses))
    , m_localeName(std::move(localeName))
{
}

void QuickguideCubit::openQuickguide()
{
    emit(QuickguideState::loading);
    emit(openWebPage(*m_browser, address()) ? QuickguideState::success : QuickguideState::failure);
}

QString QuickguideCubit::address() const
{
    const QString language = m_localeName().section(QLatin1Char('_'), 0, 0);
    if (const QString* found = m_addresses.find(language))
        return *found;
    const QString* english = m_addresses.find(QStringLiteral("en"));
    return english ? *english : QString();
}

} // namespace app
