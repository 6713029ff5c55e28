#include "infrastructure/rest_api/dto/task_modules/switch_mode.h"

namespace dto {

domain::AutomaticMode automaticModeOf(SwitchMode mode)
{
    return mode == SwitchMode::switchBoth ? domain::AutomaticMode::full : domain::AutomaticMode::half;
}

SwitchMode switchModeFromAutomaticMode(domain::AutomaticMode mode)
{
    switch (mode) {
    case domain::AutomaticMode::full:
        return SwitchMode::switchBoth;
    case domain::AutomaticMode::half:
        break;
    }
    return SwitchMode::onlySwitchOff;
}

} // namespace dto
