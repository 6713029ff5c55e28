#include "application/quorvane_system/configuration_reset/quorvane_configuration_reset_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

QString exceptionText(const domain::InputError& error)
{
    return error.toString();
}

QString exceptionText(const domain::DomainErrorException& error)
{
    return foundation::TextForm(QStringLiteral("DomainErrorException"))
        .field(QStringLiteral("error"), error.error())
        .toString();
}

QString variantText(const QuorvaneConfigurationResetState::Initial&)
{
    return QStringLiteral("QuorvaneConfigurationResetInitial()");
}

QString variantText(const QuorvaneConfigurationResetState::PasswordValidating&)
{
    return QStringLiteral("QuorvaneConfigurationResetPasswordValidating()");
}

QString variantText(const QuorvaneConfigurationResetState::Executed&)
{
    return QStringLiteral("QuorvaneConfigurationResetExecuted()");
}

QString variantText(const QuorvaneConfigurationResetState::PasswordValidationFailure& state)
{
    return QStringLiteral("QuorvaneConfigurationResetPasswordValidationFailure(exception: %1)")
        .arg(std::visit([](const auto& error) { return exceptionText(error); }, state.exception));
}

} // namespace

QuorvaneConfigurationResetState::QuorvaneConfigurationResetState(Variant value)
    : m_value(std::move(value))
{
}

QString QuorvaneConfigurationResetState::toString() const
{
    return std::visit([](const auto& state) { return variantText(state); }, m_value);
}

} // namespace app
