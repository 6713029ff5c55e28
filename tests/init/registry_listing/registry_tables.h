#pragma once

#include <QStringList>

namespace test {

// The registry's tables, transcribed (registry_tables.txt): one row per registration in its scope's number
// order, written "scope type instance lifetime" with "-" for no instance name.
QStringList registryTableRows();

} // namespace test
