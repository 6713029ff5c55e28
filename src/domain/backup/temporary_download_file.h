#pragma once

#include <QString>

namespace domain {

// A file that a download left in a temporary place, with the name the server gave it.
struct TemporaryDownloadFile
{
    QString file; // path on the local disk
    QString name;

    friend bool operator==(const TemporaryDownloadFile&, const TemporaryDownloadFile&) = default;
};

} // namespace domain
