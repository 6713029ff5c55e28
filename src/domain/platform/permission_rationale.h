#pragma once

namespace domain {

// Which explanation the screens show before a permission is asked again.
enum class Rationales {
    storage,
    wifiName,
};

struct PermissionRationale
{
    Rationales rationale;

    friend bool operator==(const PermissionRationale&, const PermissionRationale&) = default;
};

} // namespace domain
