#pragma once

#include "infrastructure/platform_adapters/discovery/avahi_qt_poll.h"
#include "infrastructure/platform_adapters/discovery/mdns_browse.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>

#include <QString>

#include <memory>
#include <set>

namespace infra {

// A DNS-SD browse through the Avahi daemon (over the system D-Bus), run on the Qt event loop. Every service
// found is resolved for IPv4 before it is reported.
class AvahiBrowse : public MdnsBrowse
{
public:
    AvahiBrowse();
    ~AvahiBrowse() override;

    void start(const QString& serviceType, Listener listener) override;
    QCoro::Task<> stop() override;

private:
    static void onClient(AvahiClient* client, AvahiClientState state, void* self);
    static void onBrowse(AvahiServiceBrowser* browser, AvahiIfIndex interface, AvahiProtocol protocol,
        AvahiBrowserEvent event, const char* name, const char* type, const char* domain,
        AvahiLookupResultFlags flags, void* self);
    static void onResolve(AvahiServiceResolver* resolver, AvahiIfIndex interface, AvahiProtocol protocol,
        AvahiResolverEvent event, const char* name, const char* type, const char* domain, const char* host,
        const AvahiAddress* address, uint16_t port, AvahiStringList* txt, AvahiLookupResultFlags flags,
        void* self);

    void release();

    AvahiQtPoll m_poll;
    AvahiClient* m_client = nullptr;
    AvahiServiceBrowser* m_browser = nullptr;
    std::set<AvahiServiceResolver*> m_resolvers;
    Listener m_listener;
};

} // namespace infra
