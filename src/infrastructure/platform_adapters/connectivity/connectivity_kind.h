#pragma once

#include <QList>

namespace infra {

// The kinds of connection the platform reports; none when there is no connection at all.
enum class ConnectivityKind {
    ethernet,
    wifi,
    other,
    none,
};

using ConnectivityKinds = QList<ConnectivityKind>;

} // namespace infra
