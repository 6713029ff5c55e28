/*
 * Declares a dialog that keeps its input state in fields: the verdict on the name, the chosen
 * template and whether a creation is under way. The scene list reaches it as a state object and
 * the creation runs as a coroutine, so both can go on after the call that began them.
 */
#pragma once

#include "domain/light_management/light_scene/light_scene.h"
#include "domain/light_management/name_parameter/name_validity.h"
#include "foundation/containers/ordered_set.h"
#include "foundation/streams/stream_subscription.h"
#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"

#include <QCoro/QCoroTask>

#include <map>
#include <memory>
#include <optional>

namespace app {
class GetScenesCubit;
struct GetScenesState;
class SceneManagementCubit;
} // namespace app

namespace ui {

class FailureLabel;
class OmTextInputField;
class OmTonalButton;
class SceneIconDropdown;
// A declaration is enough here, since this header only handles pointers to the dropdown.
template <class T> class OmDropdownButton;

// Creates a scene from a name, an icon and optionally an existing scene as template. Closes with the set
// holding the created scene; a failed creation keeps the dialog open with its input and says why.
class CreateSceneDialog : public OmBaseDialog
{
    Q_OBJECT
public:
    using Scenes = foundation::OrderedSet<domain::LightScene>;

    CreateSceneDialog(std::shared_ptr<app::SceneManagementCubit> management,
        std::shared_ptr<app::GetScenesCubit> scenes, QWidget* parent = nullptr);

    OmTextInputField* nameField() const { return m_name; }
    OmTonalButton* createButton() const { return m_create; }
    OmDropdownButton<int>* templateDropdown() const { return m_templates; }
    SceneIconDropdown* iconDropdown() const { return m_icons; }
    FailureLabel* failureLabel() const { return m_failure; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* body();
    QWidget* choices();
    void nameChanged(const QString& text);
    void renderTemplates(const app::GetScenesState& state);
    void chooseTemplate(int number);
    void refreshButton();
    void create();
    // Takes its arguments by value: the coroutine frame owns them, so they stay valid while it is
    // suspended.
    QCoro::Task<> createAndClose(QString name, std::optional<domain::LightScene> sceneTemplate);

    std::shared_ptr<app::SceneManagementCubit> m_management;
    std::shared_ptr<app::GetScenesCubit> m_scenes;
    // Starts as initial, so a newly opened dialog does not yet count its name as allowed.
    domain::NameValidity m_validity = domain::NameValidity::initial;
    // The dropdown's values are plain ints; this table leads from such a number back to its scene.
    std::map<int, domain::LightScene> m_templateTable;
    int m_chosenTemplate = 0;
    QString m_chosenTemplateName;
    bool m_creating = false;
    OmTextInputField* m_name = nullptr;
    OmDropdownButton<int>* m_templates = nullptr;
    SceneIconDropdown* m_icons = nullptr;
    OmTonalButton* m_create = nullptr;
    FailureLabel* m_failure = nullptr;
    QWidget* m_templateSlot = nullptr;
    // Both subscriptions are declared last and so destroyed first, before the fields above and the
    // shared pointers to the holders.
    foundation::StreamSubscription m_scenesSubscription;
    foundation::StreamSubscription m_managementSubscription;
};

} // namespace ui
