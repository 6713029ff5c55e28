#pragma once

#include "domain/light_management/building_structure/building_structures/room.h"
#include "domain/light_management/group/group.h"
#include "domain/light_management/light_scene/light_scene.h"

#include <QWidget>

namespace foundation {
class ServiceLocator;
}

namespace gallery {

// What the session kit's gallery shows, read from the demo installation of a logged-in session.
struct SessionKitData
{
    QList<domain::Group> groups;
    QList<domain::LightScene> scenes;
    QList<domain::Room> rooms;
};

// Every tile of the session kit on one page, in the current theme (not part of the application): group
// tiles in their forms, assignment and output tiles, device markers and count rows, DALI line tiles, room
// tiles and the ready-made information tiles.
class SessionKitGallery : public QWidget
{
    Q_OBJECT
public:
    SessionKitGallery(
        foundation::ServiceLocator& registry, const SessionKitData& data, QWidget* parent = nullptr);

private:
    QWidget* groupTiles(const SessionKitData& data);
    QWidget* assignTiles(const SessionKitData& data);
    QWidget* deviceTiles();
    QWidget* lineTiles();
    QWidget* roomTiles(foundation::ServiceLocator& registry, const SessionKitData& data);
    QWidget* infoTiles();
};

} // namespace gallery
