#pragma once

#include <QString>

namespace app {

// Where the upload of an imported building stands.
enum class BuildingStructureUploadState { initial, loading, success, error };

// "BuildingStructureUploadState.loading".
QString toText(BuildingStructureUploadState state);

} // namespace app
