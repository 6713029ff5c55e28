/*
 * Holds either the initial state or the controller's facts, and renders whichever is present as
 * text. The visit in toString selects the variantText overload for the stored alternative.
 */
#include "application/quorvane_system/session/connected_quorvane_info_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

QString variantText(const ConnectedQuorvaneInfoState::Initial&)
{
    return QStringLiteral("ConnectedQuorvaneInfoState.initial()");
}

// The field names and their order form the text documented at toString, so a new fact in Info has
// to be added here too.
QString variantText(const ConnectedQuorvaneInfoState::Info& info)
{
    return foundation::TextForm(QStringLiteral("ConnectedQuorvaneInfoState.info"))
        .field(QStringLiteral("connectedAddress"), info.connectedAddress)
        .field(QStringLiteral("serialNumber"), info.serialNumber)
        .field(QStringLiteral("firmwareVersion"), info.firmwareVersion)
        .toString();
}

} // namespace

ConnectedQuorvaneInfoState::ConnectedQuorvaneInfoState(Variant value)
    : m_value(std::move(value))
{
}

QString ConnectedQuorvaneInfoState::toString() const
{
    return std::visit([](const auto& state) { return variantText(state); }, m_value);
}

} // namespace app
