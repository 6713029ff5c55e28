#pragma once

#include "infrastructure/quorvane_connection/certificate_pin_store.h"
#include "infrastructure/quorvane_connection/http_client.h"

#include <memory>

namespace infra {

// Makes the HTTPS clients that reach a controller; both trust its certificate only through the pin store.
class HttpClientProvider
{
public:
    explicit HttpClientProvider(std::shared_ptr<const CertificatePinStore> pins);

    // The REST client; its replies are bounded while they transfer.
    std::shared_ptr<HttpClient> createHttpClient() const;
    // The client of one backup transfer.
    std::shared_ptr<HttpClient> createDownloadClient() const;

private:
    std::shared_ptr<const CertificatePinStore> m_pins;
};

} // namespace infra
