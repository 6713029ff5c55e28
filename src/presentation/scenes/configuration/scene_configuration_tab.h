#pragma once

#include "domain/light_management/light_parameter/light_parameter.h"
#include "foundation/state/value_notifier.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>

namespace app {
class GroupParametersBloc;
class SceneConfiguration;
class SceneConfigurationCubit;
class SceneConfigurationState;
class ScenePreferences;
} // namespace app

namespace ui {

// What the three tabs of the scene configuration share: the page's editing model, the live preview on
// the luminaires and the hints about what the groups lack, each shown at most once per visit.
class SceneConfigurationTab : public QWidget
{
    Q_OBJECT
public:
    struct Services
    {
        std::shared_ptr<app::SceneConfigurationCubit> cubit;
        std::shared_ptr<app::GroupParametersBloc> preview;
        std::shared_ptr<app::ScenePreferences> preferences;
        // Whether any group is being updated, for the sliders.
        std::shared_ptr<foundation::ValueNotifier<bool>> groupBusy;
    };

    // Redraws the controls from the model, asks the holder whether the tab's part is possible and reacts
    // to the state: the page calls it for the tab shown, on every change of the model or the holder.
    void build(const app::SceneConfigurationState& state);

protected:
    explicit SceneConfigurationTab(Services services, QWidget* parent = nullptr);

    virtual void refresh() = 0;
    virtual void checkPart() = 0;
    virtual void react(const app::SceneConfigurationState& state) = 0;

    app::SceneConfiguration& model() const;
    const Services& services() const { return m_services; }
    // Shows the groups the parameter at once; nothing is stored in the scene.
    void preview(const domain::LightParameter& parameter) const;
    // The parameter of the brightness and colour tabs: on state, the brightness in use and the colour
    // temperature.
    domain::LightParameter lightParameter() const;
    // The hint after the current step; `dontShowAgain` runs when its box was ticked, `closed` after it.
    void showHint(const QString& title, const QString& text, std::function<QCoro::Task<>()> dontShowAgain,
        std::function<void()> closed = {});

private:
    Services m_services;
};

} // namespace ui
