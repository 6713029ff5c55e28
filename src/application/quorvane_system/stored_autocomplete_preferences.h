#pragma once

#include "application/quorvane_system/ip_auto_complete_options.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace infra {
class ConnectionPreferences;
}

namespace app {

// The history of typed controller addresses: the two factory default addresses, then at most the one
// address saved last. Only well-formed addresses are kept.
class StoredAutocompletePreferences
{
public:
    explicit StoredAutocompletePreferences(std::shared_ptr<infra::ConnectionPreferences> preferences);

    static const QStringList& defaultAddresses();

    QCoro::Task<IpAutoCompleteOptions> loadOptions();
    QCoro::Task<> saveOptions(QString address);

private:
    std::shared_ptr<infra::ConnectionPreferences> m_preferences;
};

} // namespace app
