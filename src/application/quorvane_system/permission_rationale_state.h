#pragma once

#include "domain/platform/permission_rationale.h"

#include <QString>

#include <optional>

namespace app {

// Whether the explanation of a runtime permission is wanted, and which one: none is RationaleInactive,
// a value is RationaleActive with that rationale.
class PermissionRationaleState
{
public:
    static PermissionRationaleState inactive() { return PermissionRationaleState(std::nullopt); }
    static PermissionRationaleState active(domain::Rationales rationale)
    {
        return PermissionRationaleState(rationale);
    }

    bool isActive() const { return m_rationale.has_value(); }
    const std::optional<domain::Rationales>& rationale() const { return m_rationale; }

    QString toString() const;

    friend bool operator==(const PermissionRationaleState&, const PermissionRationaleState&) = default;

private:
    explicit PermissionRationaleState(std::optional<domain::Rationales> rationale)
        : m_rationale(rationale)
    {
    }

    std::optional<domain::Rationales> m_rationale;
};

} // namespace app
