/*
 * Makes an unstored building from a read plan, sending the project, floor and room names through
 * cleanName.
 */
#include "application/light_management/building_structure/import/imported_building.h"

namespace app {
namespace {

domain::Name cleanedName(const QString& text)
{
    return domain::Name::withoutValidation(ImportedBuilding::cleanName(text));
}

} // namespace

domain::Building ImportedBuilding::fromResult(const domain::ImportResult& result)
{
    QList<domain::Room> rooms;
    rooms.reserve(result.rooms.size());
    for (const domain::Room& room : result.rooms)
        rooms.append(room.copyWith({ .name = cleanedName(room.name().text()) }));
    const domain::ProjectMetaData& meta = result.metaData;
    return domain::Building(QString(), meta.projectNumber, cleanedName(meta.projectName), meta.author,
        meta.description, { domain::Floor(QString(), cleanedName(meta.floorName), std::move(rooms)) });
}

QString ImportedBuilding::cleanName(const QString& text)
{
    QString cleaned = text;
    for (QChar& c : cleaned) {
        // Replaced before trimming, so a line break at either end disappears too.
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    cleaned = cleaned.trimmed();
    if (cleaned.size() <= nameLimit)
        return cleaned;
    // With 39 letters and then an emoji, units 39 and 40 are the two halves; end drops from 40 to
    // 39 and the emoji is left out whole.
    qsizetype end = nameLimit;
    if (cleaned.at(end).isLowSurrogate() && cleaned.at(end - 1).isHighSurrogate())
        --end;
    // The cut can fall right after a blank, hence the second trim.
    return cleaned.first(end).trimmed();
}

} // namespace app
