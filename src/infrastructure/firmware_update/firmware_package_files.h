#pragma once

#include <QString>

namespace infra {

// The naming rules of a firmware package: one description file ("*.json", its name carries the version)
// and part files whose names contain "zip.part-" or "raucb.part-", all directly in one folder.
class FirmwarePackageFiles
{
public:
    static bool isDescriptionFile(const QString& name);
    static bool isPartFile(const QString& name);
    static bool isPackageFile(const QString& name) { return isDescriptionFile(name) || isPartFile(name); }
    // A name that can only mean a file directly in a folder: not empty, no separator, not "." or "..".
    static bool isPlainName(const QString& name);
};

} // namespace infra
