/*
 * Turns the licence texts state into text: the finished state lists licence names only, the others
 * print fixed words.
 */
#include "application/license_texts/license_texts_state.h"

namespace app {

LicenseTextsState::LicenseTextsState(Variant value)
    : m_value(std::move(value))
{
}

QString LicenseTextsState::toString() const
{
    if (const auto* finished = as<Finished>()) {
        QStringList names;
        for (const domain::LicenseContent& license : finished->licenses)
            names.append(license.name);
        // Two licences named A and B give "LicenseTextsFinished([A, B])"; an empty list leaves the
        // brackets empty.
        return QStringLiteral("LicenseTextsFinished([") + names.join(QStringLiteral(", "))
            + QStringLiteral("])");
    }
    if (is<Initial>())
        return QStringLiteral("LicenseTextsInitial()");
    if (is<Loading>())
        return QStringLiteral("LicenseTextsLoading()");
    return QStringLiteral("LicenseTextsFailure()");
}

} // namespace app
