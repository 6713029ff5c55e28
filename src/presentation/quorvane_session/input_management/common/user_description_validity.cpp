/*
 * Judges a typed description by its number of UTF-16 code units, so an emoji outside the basic
 * plane counts as two towards the limit.
 */
#include "presentation/quorvane_session/input_management/common/user_description_validity.h"

#include "application/light_management/input_management/input_management_cubit.h"

namespace ui {

UserDescriptionValidity validateUserDescription(const QString& text)
{
    return text.size() <= app::InputManagementCubit::maxDescriptionLength ? UserDescriptionValidity::allowed
                                                                          : UserDescriptionValidity::tooLong;
}

} // namespace ui
