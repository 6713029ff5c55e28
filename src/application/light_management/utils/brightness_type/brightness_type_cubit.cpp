#include "application/light_management/utils/brightness_type/brightness_type_cubit.h"

#include "domain/light_management/light_parameter/brightness.h"

#include <QPointer>

namespace app {

BrightnessTypeCubit::BrightnessTypeCubit(std::shared_ptr<BrightnessTypePreferences> preferences)
    : foundation::Cubit<BrightnessTypeState>(BrightnessTypeState { preferences->lastBrightnessType() })
    , m_preferences(std::move(preferences))
{
    domain::Brightness::setType(state().brightnessType);
}

QCoro::Task<> BrightnessTypeCubit::setNewBrightnessType(domain::BrightnessType type)
{
    domain::Brightness::setType(type);
    QPointer self(this);
    auto storing = m_preferences->setLastBrightnessType(type);
    co_await std::move(storing);
    if (self)
        emit(state().copyWith(type));
}

} // namespace app
