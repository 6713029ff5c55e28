/*
 * Wraps one of four discovery variants and renders it as text. toString visits the stored variant,
 * and overload resolution picks the matching variantText.
 */
#include "application/quorvane_system/quorvane_discovery_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

QString variantText(const QuorvaneDiscoveryState::Idle&)
{
    return QStringLiteral("QuorvaneDiscoveryState.idle()");
}

// Searching is the one variant with data, so its text goes through TextForm to include the found
// controllers.
QString variantText(const QuorvaneDiscoveryState::Searching& state)
{
    return foundation::TextForm(QStringLiteral("QuorvaneDiscoveryState.searching"))
        .field(QStringLiteral("foundQuorvanes"), state.foundQuorvanes)
        .toString();
}

QString variantText(const QuorvaneDiscoveryState::UnsuccessfulSearch&)
{
    return QStringLiteral("QuorvaneDiscoveryState.unsuccessfulSearch()");
}

QString variantText(const QuorvaneDiscoveryState::Failure&)
{
    return QStringLiteral("QuorvaneDiscoveryState.failure()");
}

} // namespace

QuorvaneDiscoveryState::QuorvaneDiscoveryState(Variant value)
    : m_value(std::move(value))
{
}

QString QuorvaneDiscoveryState::toString() const
{
    // A new alternative in Variant needs its own variantText overload, or this visit does not
    // compile.
    return std::visit([](const auto& state) { return variantText(state); }, m_value);
}

} // namespace app
