#pragma once

#include <QString>

namespace infra {

// The result of one REST call: the answer's body text and status; status 408 with "" when no try got an
// answer.
struct OmResponse
{
    QString body;
    int statusCode = 0;

    friend bool operator==(const OmResponse&, const OmResponse&) = default;
};

} // namespace infra
