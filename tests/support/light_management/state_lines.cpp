#include "support/light_management/state_lines.h"

#include "foundation/text/text_of.h"

#include <QStringList>

namespace test::light_management {

QString groupRows(const app::GetGroupsState& state)
{
    if (state.status == app::GetGroupsStatus::error)
        return QStringLiteral("error ") + domain::toText(*state.error);
    if (state.status != app::GetGroupsStatus::groupStatesAvailable)
        return app::toText(state.status).section(u'.', 1);
    QStringList texts;
    for (const app::GroupState& row : state.groupStates)
        texts.append(row.name.text() + (row.group ? u' ' + row.group->id() : QString())
            + (row.isUpdating ? QStringLiteral(" busy") : QString()));
    return texts.join(QStringLiteral(", "));
}

QString lightLists(const app::GetLightsState& state)
{
    const auto* loaded = std::get_if<app::GetLightsLoaded>(&state);
    if (!loaded)
        return foundation::textOf(state);
    QStringList parts;
    for (const auto* set : { &loaded->tunableWhiteLights, &loaded->dimmableLights, &loaded->onOffLights,
             &loaded->emergencyLights }) {
        QStringList ids;
        for (const domain::Light& light : *set)
            ids.append(light.id());
        parts.append(u'[' + ids.join(u',') + u']');
    }
    return parts.join(u' ')
        + QStringLiteral(" count %1/%2")
              .arg(loaded->allNonEmergencyLightsCount())
              .arg(loaded->allLightsCount());
}

QString buildingsLine(const QList<domain::Building>& buildings)
{
    QStringList lines;
    for (const domain::Building& building : buildings) {
        QStringList floors;
        for (const domain::Floor& floor : building.floors()) {
            QStringList rooms;
            for (const domain::Room& room : floor.rooms())
                rooms.append(room.name().text());
            floors.append(
                floor.name().text() + QStringLiteral(" (") + rooms.join(QStringLiteral(", ")) + u')');
        }
        lines.append(building.name().text() + QStringLiteral(": ") + floors.join(QStringLiteral("; ")));
    }
    return lines.join(QStringLiteral(" / "));
}

} // namespace test::light_management
