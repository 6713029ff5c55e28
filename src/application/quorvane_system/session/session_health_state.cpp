/*
 * Holds either a fine session or the error being shown, and renders it as text. The visit in
 * toString needs a variantText overload for each alternative of the variant.
 */
#include "application/quorvane_system/session/session_health_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

QString variantText(const SessionHealthState::Fine&)
{
    return QStringLiteral("SessionIsFineState()");
}

QString variantText(const SessionHealthState::Error& state)
{
    // The text names differ from the C++ type names: Error is written as SessionErrorState.
    return foundation::TextForm(QStringLiteral("SessionErrorState"))
        .field(QStringLiteral("error"), state.error)
        .toString();
}

} // namespace

SessionHealthState::SessionHealthState(Variant value)
    : m_value(std::move(value))
{
}

QString SessionHealthState::toString() const
{
    return std::visit([](const auto& state) { return variantText(state); }, m_value);
}

} // namespace app
