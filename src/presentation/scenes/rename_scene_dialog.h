/*
 * Declares a dialog that starts from a scene with a usable name, so it can save at once, and that
 * tracks one rename at a time.
 */
#pragma once

#include "domain/light_management/light_scene/light_scene.h"
#include "domain/light_management/name_parameter/name_validity.h"
#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace app {
class SceneManagementCubit;
}

namespace ui {

class FailureLabel;
class OmTextInputField;
class OmTonalButton;

// Gives a scene a new name; closes once it is stored, stays open with the typed name when that failed.
class RenameSceneDialog : public OmBaseDialog
{
    Q_OBJECT
public:
    RenameSceneDialog(domain::LightScene scene, std::shared_ptr<app::SceneManagementCubit> management,
        QWidget* parent = nullptr);

    OmTextInputField* nameField() const { return m_name; }
    OmTonalButton* saveButton() const { return m_save; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void nameChanged(const QString& text);
    void save();
    // Owns its copy of the name, so later edits in the field do not change a rename under way.
    QCoro::Task<> renameAndClose(QString name);

    domain::LightScene m_scene;
    std::shared_ptr<app::SceneManagementCubit> m_management;
    // Starts as allowed because the field opens with the scene's present name.
    domain::NameValidity m_validity = domain::NameValidity::allowed;
    // True from the start of a rename until its result is in; save() does nothing meanwhile.
    bool m_saving = false;
    OmTextInputField* m_name = nullptr;
    OmTonalButton* m_save = nullptr;
    FailureLabel* m_failure = nullptr;
};

} // namespace ui
