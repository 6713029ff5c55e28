/*
 * Asks for a new name, checks it on each change and stores it through the shared management
 * holder. Input goes from the text field to nameChanged(), which arms or disarms the button; the
 * button calls save(), which starts the coroutine renameAndClose(). The outcome is not returned by
 * the rename call but read from the holder's state afterwards.
 */
#include "presentation/scenes/rename_scene_dialog.h"

#include "application/light_management/scene_management/scene_management_cubit.h"
#include "domain/light_management/name_parameter/name.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/scenes/update_failure_of.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/failure_label.h"
#include "presentation/utils/errors/name_validity_error_message.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/space.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace ui {

// The base is built with an empty widget, whose layout is filled below. The frame texts are looked
// up without a widget because the dialog does not exist yet at that point.
RenameSceneDialog::RenameSceneDialog(
    domain::LightScene scene, std::shared_ptr<app::SceneManagementCubit> management, QWidget* parent)
    : OmBaseDialog(OmDialogFrame::titled(ContextExtensions::l10n().rename_scene_dialog_title(),
                       ContextExtensions::l10n().rename_scene_dialog_text()),
        new QWidget, parent)
    , m_scene(std::move(scene))
    , m_management(std::move(management))
{
    const auto& texts = ContextExtensions::l10n(this);
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_name = new OmTextInputField;
    m_name->setObjectName(QStringLiteral("RenameSceneNameTextField"));
    m_name->setHintText(texts.simple_text_constant_scene_name());
    m_name->setText(m_scene.name().text());
    m_name->lineEdit()->selectAll();
    // Connected only after the old name is filled in: nameChanged() uses m_save, which is still
    // null here.
    m_name->setOnChanged([this](const QString& text) { nameChanged(text); });
    column->addWidget(m_name);
    column->addWidget(new VSpace(8));
    m_failure = new FailureLabel(QStringLiteral("RenameSceneDialogFailure"));
    column->addWidget(m_failure);
    m_save = new OmTonalButton(texts.simple_text_constant_save(), [this] { save(); });
    m_save->setObjectName(QStringLiteral("SaveSceneNameButton"));
    column->addWidget(m_save, 0, Qt::AlignRight);
}

void RenameSceneDialog::showEvent(QShowEvent* event)
{
    OmBaseDialog::showEvent(event);
    m_name->lineEdit()->setFocus(Qt::PopupFocusReason);
    // Selected again after the focus is set, so that typing replaces the old name. A Qt line edit
    // selects its text by itself on tab focus, but not on popup focus.
    m_name->lineEdit()->selectAll();
}

void RenameSceneDialog::nameChanged(const QString& text)
{
    m_validity = domain::Name::validate(text);
    m_name->setErrorText(getNameValidityErrorMessage(m_validity, ContextExtensions::l10n(this)));
    const bool allowed = m_validity == domain::NameValidity::allowed;
    // An empty callback leaves the button with nothing to run while the name is not allowed.
    m_save->setOnPressed(allowed ? OmButton::Callback([this] { save(); }) : OmButton::Callback());
}

void RenameSceneDialog::save()
{
    // Checked here as well as at the button, because the holder is shared and may be busy with
    // work this dialog did not start.
    if (m_saving || m_validity != domain::NameValidity::allowed || m_management->isCurrentlyBusy())
        return;
    foundation::fireAndForget(renameAndClose(m_name->text()), QStringLiteral("rename scene"));
}

QCoro::Task<> RenameSceneDialog::renameAndClose(QString name)
{
    // The dialog can be destroyed during the wait. The guard then reads null, and the copied
    // pointer keeps the holder alive for the coroutine.
    QPointer self(this);
    const auto management = m_management;
    // Set before the first suspension, so a second press during the rename stops in save().
    m_saving = true;
    m_save->setLoading(true);
    m_failure->hide();
    auto renaming = management->renameScene(m_scene, std::move(name));
    co_await std::move(renaming);
    // No member may be touched before this check.
    if (!self)
        co_return;
    m_saving = false;
    m_save->setLoading(false);
    if (const std::exception_ptr failure = updateFailureOf(management->state())) {
        m_failure->showFailure(failure);
        co_return;
    }
    OmBaseDialog::close(this);
}

} // namespace ui
