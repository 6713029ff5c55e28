/*
 * Gives each alternative of the acceptance report state its text through the overloads of
 * variantText, from which toString() picks by visiting the variant.
 */
#include "application/light_management/acceptance_protocol/acceptance_protocol_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

QString variantText(const AcceptanceProtocolState::Initial&)
{
    return QStringLiteral("AcceptanceProtocolInitialState()");
}

QString variantText(const AcceptanceProtocolState::Update& state)
{
    return foundation::TextForm(QStringLiteral("AcceptanceProtocolUpdateState"))
        .field(QStringLiteral("progress"), state.progress)
        .field(QStringLiteral("done"), state.done)
        .toString();
}

QString variantText(const AcceptanceProtocolState::Failure& state)
{
    return foundation::TextForm(QStringLiteral("AcceptanceProtocolFailureState"))
        .field(QStringLiteral("error"), state.error)
        .toString();
}

} // namespace

AcceptanceProtocolState::AcceptanceProtocolState(Variant value)
    : m_value(std::move(value))
{
}

QString AcceptanceProtocolState::toString() const
{
    // The overload is resolved at compile time for each alternative, so one added to the variant
    // without its own variantText does not build.
    return std::visit([](const auto& state) { return variantText(state); }, m_value);
}

} // namespace app
