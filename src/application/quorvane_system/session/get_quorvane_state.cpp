/*
 * Builds the states so that record and error appear only with their own status, and renders them
 * as text. Loading and failed both drop the record, so a reader has none until the next available
 * state.
 */
#include "application/quorvane_system/session/get_quorvane_state.h"

#include "foundation/text/text_form.h"

namespace app {

GetQuorvaneState GetQuorvaneState::loading()
{
    return { GetQuorvaneStatus::loadingQuorvane, std::nullopt, std::nullopt };
}

GetQuorvaneState GetQuorvaneState::available(std::shared_ptr<const domain::Quorvane> record)
{
    return { GetQuorvaneStatus::quorvaneAvailable, std::move(record), std::nullopt };
}

GetQuorvaneState GetQuorvaneState::failed(domain::DomainError error)
{
    return { GetQuorvaneStatus::error, std::nullopt, error };
}

QString GetQuorvaneState::toString() const
{
    // The braces present the single record as a set of one; without a record the field reads null.
    const QString records = quorvane ? u'{' + foundation::textOf(*quorvane) + u'}' : QStringLiteral("null");
    return foundation::TextForm(QStringLiteral("GetQuorvaneState"))
        .field(QStringLiteral("status"), status)
        .field(QStringLiteral("quorvanes"), records)
        .field(QStringLiteral("error"), error)
        .toString();
}

} // namespace app
