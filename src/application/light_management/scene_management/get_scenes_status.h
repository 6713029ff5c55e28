#pragma once

#include <QString>

namespace app {

// Where the scene list stands: nothing loaded, loading, scenes present, last read failed.
enum class GetScenesStatus { initial, loadingScenes, sceneStatesAvailable, error };

// "GetScenesStatus.initial" and so on.
QString toText(GetScenesStatus status);

} // namespace app
