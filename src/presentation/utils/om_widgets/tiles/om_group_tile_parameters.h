#pragma once

#include "domain/light_management/group/group.h"

#include <QString>

namespace domain {
class LightScene;
}

namespace ui {

// Whether a group tile shows real values: only `loaded` makes it interactive.
enum class OmGroupTileLoadingState { notLoaded, partialLoaded, loaded };

// What a group tile shows, read once from a group's live values or from a scene's settings for it.
struct OmGroupTileParameters
{
    QString name;
    bool isOn = false;
    bool switchEnabled = false;
    bool supportsColorTemperature = false;
    int colorTemperature = 0;
    QString brightnessText;
    QString brightnessUnit;
    qsizetype lightCount = 0;
    qsizetype sensorCount = 0;
    qsizetype switchCount = 0;
    domain::Group::LightFunctionStates lightFunctionStates;

    static OmGroupTileParameters ofGroup(const domain::Group& group);
    // The scene's functions for the group applied in type order, so a fixed brightness wins over an
    // automatic one.
    static OmGroupTileParameters ofScene(const domain::Group& group, const domain::LightScene& scene);

    // The brightness as shown: the text while on, "0" and the unit while off.
    QString shownBrightness() const { return isOn ? brightnessText : QStringLiteral("0") + brightnessUnit; }
    bool showsColorTemperature() const { return supportsColorTemperature && colorTemperature != 0; }
};

} // namespace ui
