#include "infrastructure/firmware_update/firmware_package_files.h"

namespace infra {

bool FirmwarePackageFiles::isDescriptionFile(const QString& name)
{
    return name.endsWith(u".json");
}

bool FirmwarePackageFiles::isPartFile(const QString& name)
{
    return name.contains(u"zip.part-") || name.contains(u"raucb.part-");
}

bool FirmwarePackageFiles::isPlainName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\')
        && !name.contains(QChar(0));
}

} // namespace infra
