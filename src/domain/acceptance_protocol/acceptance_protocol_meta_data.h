#pragma once

#include <QString>

namespace domain {

// What the engineer types on the report page; the comment is empty when nothing was typed.
struct AcceptanceProtocolMetaData
{
    QString objectName {};
    QString engineerName {};
    QString accepterName {};
    QString comment {};

    QString toString() const;

    friend bool operator==(const AcceptanceProtocolMetaData&, const AcceptanceProtocolMetaData&) = default;
};

} // namespace domain
