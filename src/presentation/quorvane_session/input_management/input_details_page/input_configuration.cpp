/*
 * Follows the session's assignment holder and draws what the selected input does. Each state it
 * knows is first copied into the members by follow(), and render() then redraws from those members
 * alone. The function dropdown is built anew on each redraw, while the output section stays and is
 * given new contents. A choice in the dropdown goes to the holder and not into the members, so it
 * becomes visible here through the holder's next success state.
 */
#include "presentation/quorvane_session/input_management/input_details_page/input_configuration.h"

#include "application/light_management/input_management/input_assignment_cubit.h"
#include "application/light_management/input_management/input_assignment_failure.h"
#include "application/light_management/input_management/input_assignment_loading.h"
#include "application/light_management/input_management/input_assignment_success.h"
#include "domain/light_management/logical_device/basic_switch.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/input_management/input_details_page/assigned_output_section.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/layout/swap_widget.h"
#include "presentation/utils/om_widgets/om_dropdown_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/styles/insets.h"

#include <QVBoxLayout>

namespace ui {
namespace {

// Names the feature a group must support to be driven by the function. Inactive and scene need
// none, so they give an empty result, which offeredGroups() takes as no restriction.
std::optional<domain::DeviceFeature> featureFor(domain::SwitchFunction function)
{
    switch (function) {
    case domain::SwitchFunction::switchOnly:
        return domain::DeviceFeature::onoff;
    case domain::SwitchFunction::touchDim:
        return domain::DeviceFeature::dimmable;
    case domain::SwitchFunction::colorTouchDim:
        return domain::DeviceFeature::wwcw;
    case domain::SwitchFunction::inactive:
    case domain::SwitchFunction::scene:
        break;
    }
    return std::nullopt;
}

OmDropdownButton<domain::SwitchFunction>::Items functionChoices(const l10n::AppLocalizations& texts)
{
    return {
        { texts.input_switch_assign_function_inactive(), domain::SwitchFunction::inactive },
        { texts.input_switch_assign_function_switch(), domain::SwitchFunction::switchOnly },
        { texts.input_switch_assign_function_dimming(), domain::SwitchFunction::touchDim },
        { texts.simple_text_constant_colortemp(), domain::SwitchFunction::colorTouchDim },
        { texts.simple_text_constant_scenes(1), domain::SwitchFunction::scene },
    };
}

} // namespace

// The parent must not be null: it is dereferenced to find the assignment holder before the body
// runs.
InputConfiguration::InputConfiguration(QWidget* parent)
    : QWidget(parent)
    , m_assignment(HolderProvider::read<app::InputAssignmentCubit>(*parent))
{
    setObjectName(QStringLiteral("InputDetailsInputConfiguration"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // An empty placeholder, so that render() has a widget to swap out the first time too.
    m_functionPart = new QWidget;
    m_layout->addWidget(m_functionPart);
    m_outputs = new AssignedOutputSection(this);
    m_layout->addWidget(m_outputs, 1);
    // Takes the height the outputs leave while they are hidden.
    m_layout->addStretch();
    // Comes last because follow() leads to render(), which uses the layout, the function part and
    // the output section made above.
    HolderProvider::watch<app::InputAssignmentCubit>(
        *this, [this](const app::UpdateStatePtr<domain::Group>& state) { follow(state); });
}

QList<domain::Group> InputConfiguration::offeredGroups(
    const QList<domain::Group>& possible, std::optional<domain::SwitchFunction> function)
{
    // With touchDim the needed feature is dimmable, so a group that supports just onoff is left
    // out. With scene, inactive or no function at all nothing is needed and the whole list is
    // returned in its old order.
    const std::optional<domain::DeviceFeature> needed = function ? featureFor(*function) : std::nullopt;
    QList<domain::Group> offered;
    for (const domain::Group& group : possible) {
        if (!needed || group.supportedFeatures().supports(needed))
            offered.append(group);
    }
    return offered;
}

void InputConfiguration::follow(const app::UpdateStatePtr<domain::Group>& state)
{
    if (const auto* success = dynamic_cast<const app::InputAssignmentSuccess*>(state.get())) {
        m_loading = false;
        m_selected = success->selectedDevice();
        m_function = success->switchFunction();
        m_groups = success->groups();
        m_scenes = success->scenes();
        m_possibleGroups = success->possibleGroups();
    } else if (dynamic_cast<const app::InputAssignmentLoading*>(state.get())) {
        // Only the flag changes here and on failure. The selection, function, groups and scenes
        // keep their last values, so render() can go on showing them.
        m_loading = true;
    } else if (dynamic_cast<const app::InputAssignmentFailure*>(state.get())) {
        m_loading = false;
    } else {
        // A state of another kind changes nothing, so there is nothing to redraw.
        return;
    }
    render();
}

void InputConfiguration::render()
{
    const bool isSwitch = m_selected && m_selected->is<domain::BasicSwitch>();
    // An input that is not a push-button, or no selection yet, gets an empty widget in this place,
    // so the layout keeps the same number of parts in the same order.
    QWidget* part = isSwitch ? functionPart() : new QWidget;
    swapWidget(*m_layout, m_functionPart, part);
    const bool inactive = isSwitch && m_function == domain::SwitchFunction::inactive;
    m_outputs->setVisible(!inactive);
    // An inactive push-button acts on nothing, so the section is hidden and its contents are left
    // as they are. The next redraw with another function shows it again and fills it.
    if (inactive)
        return;
    const bool scenes = isSwitch && m_function == domain::SwitchFunction::scene;
    // For a sensor the function is withheld even if the state carried one, so its groups are not
    // filtered by a push-button's needs.
    m_outputs->render(scenes ? AssignedEntitiesType::scenes : AssignedEntitiesType::groups, m_groups,
        m_scenes, offeredGroups(m_possibleGroups, isSwitch ? m_function : std::nullopt), m_loading);
}

QWidget* InputConfiguration::functionPart()
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    auto* part = new QWidget;
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* title = new OmLabel(texts.input_switch_assign_function_title(), OmTextExtension::sectionTitleText);
    title->setObjectName(QStringLiteral("SwitchFunctionDropDownTitle"));
    column->addWidget(title);
    column->addWidget(new VSpace(Insets::sm()));
    // The callback holds the holder itself rather than this widget, so it does not depend on the
    // widget or on the dropdown, which render() replaces when the state changes.
    const auto assignment = m_assignment;
    auto* choice = new OmDropdownButton<domain::SwitchFunction>(
        m_function,
        [assignment](domain::SwitchFunction chosen) {
            foundation::fireAndForget(
                assignment->updateSwitchFunction(chosen), QStringLiteral("push-button function"));
        },
        functionChoices(texts), {}, false, false, !m_loading);
    choice->setObjectName(QStringLiteral("SwitchFunctionDropdown"));
    column->addWidget(new OmShimmer(choice, m_loading));
    column->addWidget(new VSpace(Insets::lg()));
    return part;
}

} // namespace ui
