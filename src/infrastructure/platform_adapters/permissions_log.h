#pragma once

#include "misc/log_level.h"

#include <QString>

namespace infra {

// Writes `message` in the log section "permissions".
void logPermissions(const QString& message, foundation::LogLevel level = foundation::LogLevel::verbose);

} // namespace infra
