/*
 * Wraps the content made by the builder in a PermissionListener that carries the storage
 * rationale. The constructor puts both together, and the first show event starts the listener.
 */
#include "presentation/quorvane_session/dashboard_page/backups/storage_permission_frame.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/permission_listener.h"

#include <QVBoxLayout>

namespace ui {

StoragePermissionFrame::StoragePermissionFrame(const Builder& builder, QWidget* parent)
    : QWidget(parent)
{
    const auto& texts = ContextExtensions::l10n(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PermissionListener(domain::Rationales::storage,
        texts.structure_overview_import_dialog_permission_rationale_title(),
        texts.structure_overview_import_dialog_permission_rationale(), content, this));
    column->addWidget(builder(content));
}

void StoragePermissionFrame::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event every time the widget is shown again, so the flag keeps listen() to a
    // single call.
    if (m_listening)
        return;
    m_listening = true;
    findChild<PermissionListener*>()->listen();
}

} // namespace ui
