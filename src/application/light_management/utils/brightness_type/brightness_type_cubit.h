#pragma once

#include "application/light_management/utils/brightness_type/brightness_type_preferences.h"
#include "application/light_management/utils/brightness_type/brightness_type_state.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace app {

// The brightness scale of the whole application. Created at every login, it applies the stored choice;
// a new choice is applied at once and stored.
class BrightnessTypeCubit : public foundation::Cubit<BrightnessTypeState>
{
public:
    explicit BrightnessTypeCubit(std::shared_ptr<BrightnessTypePreferences> preferences);

    QCoro::Task<> setNewBrightnessType(domain::BrightnessType type);

private:
    std::shared_ptr<BrightnessTypePreferences> m_preferences;
};

} // namespace app
