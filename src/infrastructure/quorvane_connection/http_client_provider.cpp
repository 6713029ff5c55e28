#include "infrastructure/quorvane_connection/http_client_provider.h"

#include "foundation/async/time_source.h"

namespace infra {
namespace {

using namespace std::chrono_literals;

// A stalled answer or archive transfer must not hold its caller for ever.
constexpr auto stallBound = 30s;

} // namespace

HttpClientProvider::HttpClientProvider(std::shared_ptr<const CertificatePinStore> pins)
    : m_pins(std::move(pins))
{
}

std::shared_ptr<HttpClient> HttpClientProvider::createHttpClient() const
{
    return std::make_shared<HttpClient>(
        m_pins, HttpClient::Settings { foundation::TimeSource::scaled(stallBound) });
}

std::shared_ptr<HttpClient> HttpClientProvider::createDownloadClient() const
{
    // The same settings; what differs is that each transfer gets a client of its own.
    return createHttpClient();
}

} // namespace infra
