/*
 * Keeps the history of typed addresses as JSON in the connection preferences. Loading falls back
 * to the defaults when nothing is stored; saving loads the history, adds the address, trims the
 * result and writes it back with the defaults in front.
 */
#include "application/quorvane_system/stored_autocomplete_preferences.h"

#include "domain/quorvane_system/quorvane_connection/credentials/ip.h"
#include "infrastructure/stored_credentials/connection_preferences.h"

namespace app {
namespace {

// From this length on only the newest entry stays beside the defaults.
constexpr qsizetype keptBesidesDefaults = 4;

bool isKeptAddress(const QString& address)
{
    return domain::IP::isIPValid(address) == domain::InputErrorReason::none;
}

} // namespace

StoredAutocompletePreferences::StoredAutocompletePreferences(
    std::shared_ptr<infra::ConnectionPreferences> preferences)
    : m_preferences(std::move(preferences))
{
}

const QStringList& StoredAutocompletePreferences::defaultAddresses()
{
    static const QStringList defaults { QStringLiteral("192.168.42.10"), QStringLiteral("192.168.193.1") };
    return defaults;
}

QCoro::Task<IpAutoCompleteOptions> StoredAutocompletePreferences::loadOptions()
{
    auto reading = m_preferences->getIpAutoCompleteOptions();
    const std::optional<QString> stored = co_await std::move(reading);
    if (!stored || stored->isEmpty())
        co_return IpAutoCompleteOptions(defaultAddresses());
    co_return IpAutoCompleteOptions::fromJson(*stored);
}

QCoro::Task<> StoredAutocompletePreferences::saveOptions(QString address)
{
    // The address is saved even when this object goes while the history is read.
    const auto preferences = m_preferences;
    auto loading = loadOptions();
    QStringList options = (co_await std::move(loading)).options();
    // A default, a duplicate or a malformed address is not added, but the history is still trimmed
    // and stored again.
    if (!defaultAddresses().contains(address) && !options.contains(address) && isKeptAddress(address))
        options.append(address);
    // With the two defaults and A stored, adding B makes four entries, so only the last, B, is a
    // candidate and the defaults plus B are stored. Adding A to the bare defaults makes three, and
    // the loop below filters the defaults out.
    const QStringList candidates
        = options.size() < keptBesidesDefaults ? options : options.mid(options.size() - 1);
    QStringList kept;
    for (const QString& option : candidates) {
        if (!defaultAddresses().contains(option) && isKeptAddress(option))
            kept.append(option);
    }
    auto storing
        = preferences->storeIpAutoCompleteOptions(IpAutoCompleteOptions(defaultAddresses() + kept).toJson());
    co_await std::move(storing);
}

} // namespace app
