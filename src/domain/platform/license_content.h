#pragma once

#include <QString>

namespace domain {

// A licence text and the name it is shown under; both empty stand for: no licence texts available.
struct LicenseContent
{
    QString name;
    QString text;

    friend bool operator==(const LicenseContent&, const LicenseContent&) = default;
};

} // namespace domain
