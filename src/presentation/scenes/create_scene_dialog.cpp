/*
 * Asks for a name, an optional template and an icon, and creates a scene from them. Two
 * subscriptions keep the dialog current: the scene list rebuilds the template dropdown, the
 * management state refreshes the button. A press runs create(), which checks that nothing is in
 * progress and starts the coroutine createAndClose(). That one closes the dialog with the updated
 * data on success, or shows the failure and leaves the dialog open for another try.
 */
#include "presentation/scenes/create_scene_dialog.h"

#include "application/light_management/scene_management/get_scenes_cubit.h"
#include "application/light_management/scene_management/scene_management_cubit.h"
#include "application/light_management/utils/update_state/update_finished.h"
#include "domain/light_management/name_parameter/name.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/scenes/scene_icon_dropdown.h"
#include "presentation/scenes/update_failure_of.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/failure_label.h"
#include "presentation/utils/errors/name_validity_error_message.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/scene_icon_app_icon.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

namespace ui {

namespace {

const QString templateItemKey = QStringLiteral("CreateSceneTemplateDropdownItem_");

} // namespace

// The titles are fetched without a widget because the base class is not constructed yet at that
// point.
CreateSceneDialog::CreateSceneDialog(std::shared_ptr<app::SceneManagementCubit> management,
    std::shared_ptr<app::GetScenesCubit> scenes, QWidget* parent)
    : OmBaseDialog(OmDialogFrame::titled(ContextExtensions::l10n().scene_create_title(),
                       ContextExtensions::l10n().scene_create_subtitle()),
        new QWidget, parent)
    , m_management(std::move(management))
    , m_scenes(std::move(scenes))
{
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, 0);
    // Has to come before the two calls below: it creates the slot that renderTemplates() fills and
    // the button that refreshButton() sets up.
    column->addWidget(body());
    renderTemplates(m_scenes->state());
    m_scenesSubscription
        = m_scenes->stream().listen([this](const app::GetScenesState& state) { renderTemplates(state); });
    m_managementSubscription = m_management->stream().listen([this](const auto&) { refreshButton(); });
    refreshButton();
}

void CreateSceneDialog::showEvent(QShowEvent* event)
{
    OmBaseDialog::showEvent(event);
    m_name->lineEdit()->setFocus(Qt::PopupFocusReason);
}

QWidget* CreateSceneDialog::body()
{
    const auto& texts = ContextExtensions::l10n(this);
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_name = new OmTextInputField;
    m_name->setObjectName(QStringLiteral("CreateSceneNameTextField"));
    m_name->setHintText(texts.simple_text_constant_scene_name());
    m_name->setOnChanged([this](const QString& text) { nameChanged(text); });
    column->addWidget(m_name);
    column->addWidget(new VSpace(8));
    column->addWidget(choices());
    column->addWidget(new VSpace(16));
    m_failure = new FailureLabel(QStringLiteral("CreateSceneDialogFailure"));
    column->addWidget(m_failure);
    m_create = new OmTonalButton(texts.simple_text_constant_create());
    m_create->setObjectName(QStringLiteral("CreateSceneDialogConfirmButton"));
    column->addWidget(m_create, 0, Qt::AlignRight);
    return box;
}

QWidget* CreateSceneDialog::choices()
{
    const bool phone = OmResponsive::isPhone(this);
    auto* box = new QWidget;
    // The two layouts are unrelated pointer types to the conditional operator, so one side is cast
    // to the common base; the spacer further down needs the same.
    QBoxLayout* layout = phone ? static_cast<QBoxLayout*>(new QVBoxLayout(box)) : new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A lasting holder for the dropdown: renderTemplates() can swap its content without disturbing
    // the order or the 2 to 1 stretch of the row.
    m_templateSlot = new QWidget;
    auto* slot = new QVBoxLayout(m_templateSlot);
    slot->setContentsMargins(0, 0, 0, 0);
    m_icons = new SceneIconDropdown({});
    layout->addWidget(m_templateSlot, 2);
    layout->addWidget(phone ? static_cast<QWidget*>(new VSpace(16)) : new HSpace(40));
    layout->addWidget(m_icons, 1);
    return box;
}

void CreateSceneDialog::nameChanged(const QString& text)
{
    m_validity = domain::Name::validate(text);
    m_name->setErrorText(getNameValidityErrorMessage(m_validity, ContextExtensions::l10n(this)));
    refreshButton();
}

// Builds a new dropdown for each state. Number 0 means no template and the sorted scenes follow
// from 1, so three scenes get 1, 2 and 3. Zero is left out of m_templateTable on purpose: a failed
// lookup is how chooseTemplate() and create() recognise "no template".
void CreateSceneDialog::renderTemplates(const app::GetScenesState& state)
{
    QList<domain::LightScene> available;
    for (const domain::LightScene& scene : state.availableScenes())
        available.append(scene);
    // Sorting comes before numbering, so the numbers follow the displayed order.
    std::ranges::sort(available, domain::EntityOrder());
    const auto& texts = ContextExtensions::l10n(this);
    OmDropdownButton<int>::Items items { { texts.scene_detail_no_template(), 0 } };
    QStringList keys { templateItemKey + QStringLiteral("NoTemplate") };
    m_templateTable.clear();
    for (int index = 0; index < available.size(); ++index) {
        m_templateTable.emplace(index + 1, available[index]);
        items.append({ available[index].name().text(), index + 1 });
        keys.append(templateItemKey + available[index].name().text());
    }
    const QString hint
        = m_chosenTemplateName.isEmpty() ? texts.scene_create_choose_template() : m_chosenTemplateName;
    auto* dropdown = new OmDropdownButton<int>(
        m_chosenTemplate, [this](int number) { chooseTemplate(number); }, items, hint, false, true);
    dropdown->setObjectName(QStringLiteral("CreateSceneTemplateDropdown"));
    // Keys and items were appended in step, so the same index addresses both, with the entry for
    // no template at 0.
    for (int index = 0; index < keys.size(); ++index)
        dropdown->setItemData(index, keys[index], Qt::UserRole);
    // There is no old dropdown on the first call. Later ones go through deleteLater(), so a
    // dropdown that is still handling an event is not destroyed under it.
    if (m_templates)
        m_templates->deleteLater();
    m_templates = dropdown;
    m_templateSlot->layout()->addWidget(dropdown);
}

// For 0 the name becomes empty, which makes the next rebuild fall back to the general hint text.
void CreateSceneDialog::chooseTemplate(int number)
{
    m_chosenTemplate = number;
    const auto found = m_templateTable.find(number);
    m_chosenTemplateName = found != m_templateTable.end() ? found->second.name().text() : QString();
}

void CreateSceneDialog::refreshButton()
{
    m_create->setLoading(m_management->isCurrentlyBusy());
    const bool allowed = m_validity == domain::NameValidity::allowed;
    // With a name that is not allowed the button gets an empty callback, so create() cannot be
    // started from it. Being busy only changes the loading display here; create() tests for that
    // itself.
    m_create->setOnPressed(allowed ? OmButton::Callback([this] { create(); }) : OmButton::Callback());
}

void CreateSceneDialog::create()
{
    // A command given while the holder is busy is dropped: the dialog then waits for the user.
    if (m_creating || m_management->isCurrentlyBusy())
        return;
    // The template is copied out because the table is cleared with each new scene list, which may
    // arrive while the creation is still running.
    const auto found = m_templateTable.find(m_chosenTemplate);
    std::optional<domain::LightScene> sceneTemplate;
    if (found != m_templateTable.end())
        sceneTemplate = found->second;
    m_failure->hide();
    foundation::fireAndForget(
        createAndClose(m_name->text(), std::move(sceneTemplate)), QStringLiteral("create scene"));
}

// Name and template are taken by value: the coroutine outlives the call in create(), and
// references to its temporaries would dangle after the first suspension.
QCoro::Task<> CreateSceneDialog::createAndClose(QString name, std::optional<domain::LightScene> sceneTemplate)
{
    // The dialog can be destroyed during the wait. The guarded pointer detects that, and the local
    // copy of the shared pointer keeps the cubit alive until its state has been read.
    QPointer self(this);
    const auto management = m_management;
    const app::SceneIcon icon
        = m_icons->chosenIcon() ? SceneIconAppIcon::fromAppIcon(*m_icons->chosenIcon()) : app::SceneIcon();
    // Set before the command starts, so a second press is turned away until the wait is over.
    m_creating = true;
    auto creating = management->createScene(std::move(name), icon, std::move(sceneTemplate));
    co_await std::move(creating);
    // Has to be the first step after the wait, since everything below touches members.
    if (!self)
        co_return;
    m_creating = false;
    // The outcome is read from the cubit's state, not from the awaited task, which yields no
    // value.
    const auto state = management->state();
    if (const auto* finished = app::asUpdateFinished(state)) {
        OmBaseDialog::closeWithResult(this, QVariant::fromValue(finished->updatedData()));
        co_return;
    }
    if (const std::exception_ptr failure = updateFailureOf(state))
        m_failure->showFailure(failure);
    refreshButton();
}

} // namespace ui
