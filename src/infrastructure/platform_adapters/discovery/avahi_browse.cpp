#include "infrastructure/platform_adapters/discovery/avahi_browse.h"

#include <avahi-common/error.h>
#include <avahi-common/malloc.h>

#include <stdexcept>

namespace infra {
namespace {

QList<MdnsService::TxtEntry> txtEntries(AvahiStringList* txt)
{
    QList<MdnsService::TxtEntry> entries;
    for (AvahiStringList* item = txt; item; item = avahi_string_list_get_next(item)) {
        char* key = nullptr;
        char* value = nullptr;
        size_t size = 0;
        if (avahi_string_list_get_pair(item, &key, &value, &size) != 0)
            continue;
        std::optional<QByteArray> bytes;
        if (value)
            bytes = QByteArray(value, static_cast<qsizetype>(size));
        entries.append({ QByteArray(key), bytes });
        avahi_free(key);
        avahi_free(value);
    }
    return entries;
}

MdnsService resolvedService(
    const char* name, const char* host, const AvahiAddress* address, AvahiStringList* txt)
{
    MdnsService service;
    if (name)
        service.name = QString::fromUtf8(name);
    service.host = QString::fromUtf8(host ? host : "");
    if (address && address->proto == AVAHI_PROTO_INET) {
        char text[AVAHI_ADDRESS_STR_MAX] = {};
        avahi_address_snprint(text, sizeof text, address);
        service.addresses.append(QHostAddress(QString::fromLatin1(text)));
    }
    if (txt)
        service.txt = txtEntries(txt);
    return service;
}

} // namespace

AvahiBrowse::AvahiBrowse() = default;

AvahiBrowse::~AvahiBrowse()
{
    release();
}

void AvahiBrowse::start(const QString& serviceType, Listener listener)
{
    m_listener = std::move(listener);
    int error = 0;
    m_client = avahi_client_new(
        m_poll.poll(), static_cast<AvahiClientFlags>(0), &AvahiBrowse::onClient, this, &error);
    if (!m_client)
        throw std::runtime_error(std::string("mDNS browse cannot start: ") + avahi_strerror(error));
    const QByteArray type = serviceType.toUtf8();
    m_browser = avahi_service_browser_new(m_client, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, type.constData(),
        nullptr, static_cast<AvahiLookupFlags>(0), &AvahiBrowse::onBrowse, this);
    if (!m_browser) {
        const std::string reason = avahi_strerror(avahi_client_errno(m_client));
        release();
        throw std::runtime_error("mDNS browse cannot start: " + reason);
    }
}

QCoro::Task<> AvahiBrowse::stop()
{
    release();
    co_return;
}

void AvahiBrowse::release()
{
    m_listener = {};
    for (AvahiServiceResolver* resolver : m_resolvers)
        avahi_service_resolver_free(resolver);
    m_resolvers.clear();
    if (m_browser)
        avahi_service_browser_free(m_browser);
    m_browser = nullptr;
    if (m_client)
        avahi_client_free(m_client);
    m_client = nullptr;
}

void AvahiBrowse::onClient(AvahiClient*, AvahiClientState, void*)
{
    // A daemon that goes away ends the browse's notifications; nothing else to do here.
}

void AvahiBrowse::onBrowse(AvahiServiceBrowser*, AvahiIfIndex interface, AvahiProtocol protocol,
    AvahiBrowserEvent event, const char* name, const char* type, const char* domain, AvahiLookupResultFlags,
    void* self)
{
    auto* browse = static_cast<AvahiBrowse*>(self);
    if (!browse->m_listener)
        return;
    if (event == AVAHI_BROWSER_NEW) {
        AvahiServiceResolver* resolver
            = avahi_service_resolver_new(browse->m_client, interface, protocol, name, type, domain,
                AVAHI_PROTO_INET, static_cast<AvahiLookupFlags>(0), &AvahiBrowse::onResolve, browse);
        if (resolver)
            browse->m_resolvers.insert(resolver);
    } else if (event == AVAHI_BROWSER_REMOVE) {
        MdnsService lost;
        if (name)
            lost.name = QString::fromUtf8(name);
        // A copy: the listener may stop this browse, which drops the stored one.
        const Listener listener = browse->m_listener;
        listener(lost, false);
    }
}

void AvahiBrowse::onResolve(AvahiServiceResolver* resolver, AvahiIfIndex, AvahiProtocol,
    AvahiResolverEvent event, const char* name, const char*, const char*, const char* host,
    const AvahiAddress* address, uint16_t, AvahiStringList* txt, AvahiLookupResultFlags, void* self)
{
    auto* browse = static_cast<AvahiBrowse*>(self);
    browse->m_resolvers.erase(resolver);
    avahi_service_resolver_free(resolver);
    if (event != AVAHI_RESOLVER_FOUND || !browse->m_listener)
        return;
    const Listener listener = browse->m_listener;
    listener(resolvedService(name, host, address, txt), true);
}

} // namespace infra
