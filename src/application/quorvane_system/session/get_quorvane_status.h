#pragma once

#include <QString>

namespace app {

// Where the record of the connected controller stands: untouched, being changed, changed, change failed.
enum class GetQuorvaneStatus { initial, loadingQuorvane, quorvaneAvailable, error };

// "GetQuorvaneStatus.initial" and so on.
QString toText(GetQuorvaneStatus status);

} // namespace app
