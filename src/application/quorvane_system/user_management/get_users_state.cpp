#include "application/quorvane_system/user_management/get_users_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

QString variantText(const GetUsersState::Initial&)
{
    return QStringLiteral("GetUsersInitial()");
}

QString variantText(const GetUsersState::Loading&)
{
    return QStringLiteral("GetUsersLoading()");
}

QString variantText(const GetUsersState::Loaded& state)
{
    return foundation::TextForm(QStringLiteral("GetUsersLoaded"))
        .field(QStringLiteral("users"), state.users)
        .toString();
}

QString variantText(const GetUsersState::Failure& state)
{
    return foundation::TextForm(QStringLiteral("GetUsersFailure"))
        .field(QStringLiteral("error"), state.error)
        .toString();
}

} // namespace

GetUsersState::GetUsersState(Variant value)
    : m_value(std::move(value))
{
}

QString GetUsersState::toString() const
{
    return std::visit([](const auto& state) { return variantText(state); }, m_value);
}

} // namespace app
