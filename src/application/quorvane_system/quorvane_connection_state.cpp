#include "application/quorvane_system/quorvane_connection_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

using domain::InputErrorReason;

QString variantText(const QuorvaneConnectionState::Checking&)
{
    return QStringLiteral("QuorvaneConnectionState.checking()");
}

QString variantText(const QuorvaneConnectionState::Unauthorized& state)
{
    return foundation::TextForm(QStringLiteral("QuorvaneConnectionState.unauthorized"))
        .field(QStringLiteral("validation"), state.validation->toString())
        .toString();
}

// The user's text form leaves the password out.
QString variantText(const QuorvaneConnectionState::Authorized& state)
{
    auto form = foundation::TextForm(QStringLiteral("QuorvaneConnectionState.authorized"));
    form.field(QStringLiteral("user"), state.user.toString());
    form.field(QStringLiteral("productInfo"),
        state.productInfo ? state.productInfo->toString() : QStringLiteral("null"));
    return form.toString();
}

QString variantText(const QuorvaneConnectionState::Error& state)
{
    return foundation::TextForm(QStringLiteral("QuorvaneConnectionState.error"))
        .field(QStringLiteral("connectionError"), domain::toText(state.connectionError))
        .toString();
}

QString variantText(const QuorvaneConnectionState::NotAllowed&)
{
    return QStringLiteral("QuorvaneConnectionState.notAllowed()");
}

QString variantText(const QuorvaneConnectionState::CertificateUnconfirmed& state)
{
    return foundation::TextForm(QStringLiteral("QuorvaneConnectionState.certificateUnconfirmed"))
        .field(QStringLiteral("host"), state.host)
        .field(QStringLiteral("fingerprint"), state.fingerprint)
        .toString();
}

QString variantText(const QuorvaneConnectionState::CertificateChanged& state)
{
    return foundation::TextForm(QStringLiteral("QuorvaneConnectionState.certificateChanged"))
        .field(QStringLiteral("host"), state.host)
        .field(QStringLiteral("presentedFingerprint"), state.presentedFingerprint)
        .field(QStringLiteral("pinnedFingerprint"), state.pinnedFingerprint)
        .toString();
}

} // namespace

QuorvaneConnectionState::QuorvaneConnectionState(Variant value)
    : m_value(std::move(value))
{
}

QuorvaneConnectionState QuorvaneConnectionState::checking()
{
    return QuorvaneConnectionState(Checking {});
}

QuorvaneConnectionState QuorvaneConnectionState::unauthorized()
{
    return unauthorized(domain::CredentialsValidation(
        InputErrorReason::none, InputErrorReason::none, InputErrorReason::none));
}

QuorvaneConnectionState QuorvaneConnectionState::unauthorized(domain::CredentialsValidation validation)
{
    return QuorvaneConnectionState(
        Unauthorized { std::make_shared<const domain::CredentialsValidation>(std::move(validation)) });
}

QString QuorvaneConnectionState::toString() const
{
    return std::visit([](const auto& state) { return variantText(state); }, m_value);
}

} // namespace app
