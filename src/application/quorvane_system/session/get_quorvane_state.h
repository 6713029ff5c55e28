#pragma once

#include "application/quorvane_system/session/get_quorvane_status.h"
#include "domain/light_management/domain_error/domain_error.h"
#include "domain/quorvane_system/quorvane_connection/quorvane.h"

#include <memory>
#include <optional>

namespace app {

// The current record of the connected controller as the shell reads it. The record is present only with
// `quorvaneAvailable`, the error only with `error`; records compare by identity.
struct GetQuorvaneState
{
    GetQuorvaneStatus status = GetQuorvaneStatus::initial;
    std::optional<std::shared_ptr<const domain::Quorvane>> quorvane;
    std::optional<domain::DomainError> error;

    static GetQuorvaneState loading();
    static GetQuorvaneState available(std::shared_ptr<const domain::Quorvane> record);
    static GetQuorvaneState failed(domain::DomainError error);

    // "GetQuorvaneState(status: ..., quorvanes: {...} or null, error: ...)".
    QString toString() const;

    friend bool operator==(const GetQuorvaneState&, const GetQuorvaneState&) = default;
};

} // namespace app
