#pragma once

#include <QString>

namespace app {

// The one state of the scene details' group settings.
struct GroupSceneSettingsInitial
{
    QString toString() const { return QStringLiteral("GroupSceneSettingsInitial()"); }
    friend bool operator==(const GroupSceneSettingsInitial&, const GroupSceneSettingsInitial&) = default;
};

} // namespace app
