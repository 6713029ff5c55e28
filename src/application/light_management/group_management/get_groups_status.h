#pragma once

#include <QString>

namespace app {

// Where the group list stands: nothing loaded, names being read, rows present, last load failed.
enum class GetGroupsStatus { initial, loadingNames, groupStatesAvailable, error };

// "GetGroupsStatus.initial" and so on.
QString toText(GetGroupsStatus status);

} // namespace app
