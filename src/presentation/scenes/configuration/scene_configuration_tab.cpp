/*
 * Gives the configuration tabs their common flow: the page calls build, which refreshes the
 * controls, asks the cubit about the tab's part and lets the tab react to the state. Tabs edit the
 * model owned jointly with the cubit and send the resulting parameter to the groups as a preview.
 * Hints are posted and then awaited as a coroutine, so they outlast the call that requested them.
 */
#include "presentation/scenes/configuration/scene_configuration_tab.h"

#include "application/light_management/group_management/group_parameters_bloc.h"
#include "application/light_management/scene_management/scene_configuration.h"
#include "application/light_management/scene_management/scene_configuration_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/post_call.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/om_hint_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"

#include <QPointer>

namespace ui {

namespace {

// The bounds in kelvin of each colour temperature that lightParameter builds.
constexpr int minimumKelvin = 2700;
constexpr int maximumKelvin = 6500;

// The arguments are taken by value, because the coroutine goes on after its caller has returned
// and references would dangle.
QCoro::Task<> askHint(QPointer<QWidget> context, QString title, QString text,
    std::function<QCoro::Task<>()> dontShowAgain, std::function<void()> closed)
{
    if (!context)
        co_return;
    const QString close = ContextExtensions::l10n(context).simple_text_constant_understood();
    std::function<QWidget*()> build
        = [title, text, close] { return new OmHintDialog(title, text, true, close); };
    OmDialogOptions options;
    options.showLoaderOverlay = false;
    auto dialog = showOmDialog<bool>(context, std::move(build), std::move(options));
    const std::optional<bool> ticked = co_await std::move(dialog);
    // A dialog closed without a result counts as not ticked, so nothing is stored.
    if (ticked.value_or(false)) {
        auto storing = dontShowAgain();
        co_await std::move(storing);
    }
    // Checked again after the waits: `closed` may use the tab that asked for the hint, and that
    // tab can be gone by now.
    if (context && closed)
        closed();
}

} // namespace

SceneConfigurationTab::SceneConfigurationTab(Services services, QWidget* parent)
    : QWidget(parent)
    , m_services(std::move(services))
{
}

void SceneConfigurationTab::build(const app::SceneConfigurationState& state)
{
    refresh();
    checkPart();
    react(state);
}

app::SceneConfiguration& SceneConfigurationTab::model() const
{
    // Requires that the page has set a configuration on the cubit, as the pointer is not checked.
    return *m_services.cubit->sceneConfiguration();
}

void SceneConfigurationTab::preview(const domain::LightParameter& parameter) const
{
    m_services.preview->add(app::ChangeGroupParameter { model().currentGroups(), parameter, false });
}

domain::LightParameter SceneConfigurationTab::lightParameter() const
{
    // With automatic brightness enabled its own level counts, otherwise the fixed one, the same
    // choice the brightness slider shows.
    const app::SceneConfiguration& edited = model();
    const domain::Brightness brightness
        = edited.enableAutomaticBrightness() ? edited.automaticBrightness() : edited.brightness();
    return domain::LightParameter(brightness,
        domain::ColorTemperature { edited.colorTemperatureValue(), maximumKelvin, minimumKelvin },
        domain::OnState { edited.isOn() });
}

void SceneConfigurationTab::showHint(const QString& title, const QString& text,
    std::function<QCoro::Task<>()> dontShowAgain, std::function<void()> closed)
{
    // The tab may be destroyed before the posted call runs; askHint then returns without opening a
    // dialog.
    const QPointer<QWidget> context(this);
    foundation::postCall(
        [context, title, text, dontShowAgain = std::move(dontShowAgain), closed = std::move(closed)] {
            foundation::fireAndForget(
                askHint(context, title, text, dontShowAgain, closed), QStringLiteral("hint"));
        });
}

} // namespace ui
