#pragma once

#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "application/light_management/structure_filter/structure_notifier.h"
#include "misc/listeners.h"
#include "support/light_management/logged_in_fixture.h"

#include <QStringList>

namespace test::light_management {

// A logged-in session over the realistic installation with its repositories loaded: the building "b1"
// with the floors "f1" Ground floor (rooms "r1" Office, "r2" Meeting room) and "f2" First floor (room
// "r3" Corridor), groups "g1" to "g4" and scenes "sc1" to "sc3"; every room has an outline but those of the
// floors named in `floorsWithoutOutlines`. The log follows the structure notifier as "notifier: ..." lines.
class StructureSessionFixture : public LoggedInFixture
{
protected:
    explicit StructureSessionFixture(bool apex, QStringList floorsWithoutOutlines = {});

    void SetUp() override;
    void installInstallation() override;

    // Changes the room lists of the floors on the controller; the building repository learns of it at its
    // next read.
    void editRoomsOnController(
        const std::function<void(const std::string& floorId, ResourceStore::Json& rooms)>& edit);
    // Removes or gives back the outlines of the rooms of a floor on the controller.
    void setOutlinesOnController(const QString& floorId, bool outlines);
    void renameRoomOnController(const char* roomId, const char* name);
    // Appends a room without device positions to a floor, with an outline or without.
    void addRoomOnController(const char* floorId, const char* roomId, const char* name, bool outline);
    void removeRoomOnController(const char* roomId);
    // Reads the buildings again, as after a change on the controller.
    void reloadBuildings();
    // A new structure filter of the session, followed by the log as "filter: ..." lines.
    std::shared_ptr<app::StructureFilterCubit> watchedFilter();
    QStringList filterLines() const { return log.linesStartingWith(QStringLiteral("filter: ")); }
    // The lines of the holders and the notifier, without the requests.
    QStringList stateLines() const;
    QStringList notifierLines() const { return log.linesStartingWith(QStringLiteral("notifier: ")); }

    std::shared_ptr<app::StructureNotifier> notifier;
    foundation::Listeners listeners;

private:
    const QStringList m_floorsWithoutOutlines;
};

// The ids `id` gives of the values, joined by blanks.
template <typename Values, typename Id> QString idsOf(const Values& values, Id id)
{
    QStringList ids;
    for (const auto& value : values)
        ids.append(id(value));
    return ids.join(u' ');
}

// "r1 r2 | groups g1 g3 | scenes sc1 sc2 | devices l1 | lights l1 | plan" (no selection: "none"), with
// "first" while the first floor plan may still open by itself and "no geometry" when no room has an
// outline.
QString filterLine(const app::StructureFilterState& state);
// "f1/r1 plan" or "-/- lists".
QString notifierLine(const app::StructureState& state);

} // namespace test::light_management
