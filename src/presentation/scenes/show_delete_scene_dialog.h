#pragma once

#include "domain/light_management/light_scene/light_scene.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

class QWidget;

namespace ui {

// Asks whether to delete the scenes and deletes them when confirmed, under the loading overlay; a failed
// deletion shows its snack bar on the context's page. Ends with the dialog's answer: true when confirmed
// (also when the deletion failed), none when dismissed.
QCoro::Task<std::optional<bool>> showDeleteSceneDialog(QWidget* context, QList<domain::LightScene> scenes);

} // namespace ui
