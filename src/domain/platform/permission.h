#pragma once

namespace domain {

// The runtime permissions the application may need.
enum class Permission {
    locationWhenInUse,
    manageExternalStorage,
};

// What the platform says about a permission, in the platform's order.
enum class PermissionStatus {
    denied,
    granted,
    restricted,
    limited,
    permanentlyDenied,
    provisional,
};

} // namespace domain
