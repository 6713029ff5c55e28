#pragma once

#include "application/quickguide/quickguide_state.h"
#include "foundation/containers/ordered_map.h"
#include "foundation/state/cubit.h"

#include <functional>
#include <memory>

namespace domain {
class WebBrowserAdapter;
}

namespace app {

// Opens the quick guide in the user's language, the English one for a language without its own.
class QuickguideCubit : public foundation::Cubit<QuickguideState>
{
public:
    // Language code to document address.
    using Addresses = foundation::OrderedMap<QString, QString>;
    // The platform's locale name, such as "de_AT".
    using LocaleName = std::function<QString()>;

    QuickguideCubit(
        std::shared_ptr<domain::WebBrowserAdapter> browser, Addresses addresses, LocaleName localeName);

    void openQuickguide();

private:
    QString address() const;

    std::shared_ptr<domain::WebBrowserAdapter> m_browser;
    Addresses m_addresses;
    LocaleName m_localeName;
};

} // namespace app
