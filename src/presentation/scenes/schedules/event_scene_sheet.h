#pragma once

#include "domain/light_management/light_scene/light_scene.h"
#include "foundation/streams/stream_subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace app {
class EventScenesSelectionCubit;
struct EventScenesSelectionState;
} // namespace app

namespace ui {

// The scenes an event can call, as tiles under a single "Scenes" tab; a tap closes the sheet with that
// scene.
class EventSceneSheet : public QWidget
{
    Q_OBJECT
public:
    explicit EventSceneSheet(
        std::shared_ptr<app::EventScenesSelectionCubit> scenes, QWidget* parent = nullptr);

    // Opens the sheet from the bottom of the page `context` stands in; ends with the scene tapped, none
    // when it was closed otherwise.
    static QCoro::Task<std::optional<domain::LightScene>> open(
        QWidget* context, std::optional<domain::LightScene> selected);

private:
    void render(const app::EventScenesSelectionState& state);

    std::shared_ptr<app::EventScenesSelectionCubit> m_scenes;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_body = nullptr;
    foundation::StreamSubscription m_subscription;
};

} // namespace ui
