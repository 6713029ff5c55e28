#include "domain/light_management/light_parameter/on_state.h"

#include "foundation/text/text_form.h"

namespace domain {

QString OnState::toString() const
{
    return foundation::TextForm(QStringLiteral("OnState")).field(QStringLiteral("on"), on).toString();
}

} // namespace domain
