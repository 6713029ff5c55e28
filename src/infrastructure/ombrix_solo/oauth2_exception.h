#pragma once

#include <stdexcept>

namespace infra {

// A failure of the cloud account's OAuth2 client: no client, a refused redirect or code, a request that got
// no answer. The message never carries a code, token or secret.
class OAuth2Exception : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace infra
