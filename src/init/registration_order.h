#pragma once

#include <QString>

namespace init {

// The place of a registration in its scope: the number of its row in the registry's tables, by the
// registered type's name without namespace and the instance name. A registration the tables do not
// number ranks after all numbered ones and keeps the order in which it was made.
int rootRegistrationRank(const QString& typeName, const QString& instanceName);
int loggedInRegistrationRank(const QString& typeName, const QString& instanceName);

} // namespace init
