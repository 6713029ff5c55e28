#include "presentation/connection_page/quorvane_service_discovery.h"

#include "application/quorvane_system/quorvane_discovery_cubit.h"
#include "l10n/app_localizations.h"
#include "presentation/connection_page/quorvane_service_list_item.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/om_label.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

QuorvaneServiceDiscovery::QuorvaneServiceDiscovery(
    std::shared_ptr<app::QuorvaneDiscoveryCubit> discovery, Pick pick, QWidget* parent)
    : QWidget(parent)
    , m_pick(std::move(pick))
{
    setObjectName(QStringLiteral("QuorvaneServiceDiscovery"));
    const auto& texts = ContextExtensions::l10n(this);
    m_status = new OmLabel(QString(), OmTextExtension::discoveryStatusText, this);
    m_status->setObjectName(QStringLiteral("QuorvaneServiceDiscoveryStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    m_rows = new QWidget(this);
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    m_hint = new OmInfoTile(texts.connection_discovery_no_quorvane_found(),
        texts.connection_discovery_unsuccessful_search_hint(), AppIcons::wifiWarning, nullptr, false, this);
    m_hint->setObjectName(QStringLiteral("UnsuccessfulSearchHint"));
    auto* layout = new QVBoxLayout(this);
    layout->addSpacing(32);
    layout->addWidget(m_status);
    layout->addSpacing(32);
    layout->addWidget(m_rows);
    layout->addWidget(m_hint);
    layout->addStretch(1);
    render(discovery->state());
    m_states
        = discovery->stream().listen([this](const app::QuorvaneDiscoveryState& state) { render(state); });
}

void QuorvaneServiceDiscovery::render(const app::QuorvaneDiscoveryState& state)
{
    const auto* searching = state.as<app::QuorvaneDiscoveryState::Searching>();
    const QList<domain::QuorvaneAdvertisement> found
        = searching ? searching->foundQuorvanes : QList<domain::QuorvaneAdvertisement> {};
    m_status->setText(ContextExtensions::l10n(this).connection_discovery_status(int(found.size())));
    const int focusedRow = focusedRowIndex();
    while (QLayoutItem* item = m_rowsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (qsizetype i = 0; i < found.size(); ++i) {
        if (i > 0) {
            auto* divider = new QFrame(m_rows);
            divider->setObjectName(QStringLiteral("QuorvaneServiceDivider"));
            divider->setFrameShape(QFrame::HLine);
            append(divider);
        }
        append(row(found[i]));
    }
    m_hint->setVisible(state.is<app::QuorvaneDiscoveryState::UnsuccessfulSearch>());
    // The keyboard starts at the first found controller and stays on its row while the list grows; only
    // typing in a field keeps it where it is.
    const QList<QuorvaneServiceListItem*> rows = m_rows->findChildren<QuorvaneServiceListItem*>();
    if (!rows.isEmpty() && isVisible()
        && (focusedRow >= 0 || !qobject_cast<QLineEdit*>(QApplication::focusWidget())))
        rows.at(std::clamp(focusedRow, 0, int(rows.size()) - 1))->setFocus(Qt::OtherFocusReason);
}

void QuorvaneServiceDiscovery::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (auto* first = m_rows->findChild<QuorvaneServiceListItem*>(); first && !QApplication::focusWidget())
        first->setFocus(Qt::OtherFocusReason);
}

int QuorvaneServiceDiscovery::focusedRowIndex() const
{
    const QList<QuorvaneServiceListItem*> rows = m_rows->findChildren<QuorvaneServiceListItem*>();
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i)->hasFocus())
            return i;
    }
    return -1;
}

void QuorvaneServiceDiscovery::append(QWidget* widget)
{
    m_rowsLayout->addWidget(widget);
    // Shown in this step, as the old rows went in it: a layout would show it a turn of the event loop later,
    // and until then the list stood empty and the first row could not take the keyboard.
    widget->show();
}

QWidget* QuorvaneServiceDiscovery::row(const domain::QuorvaneAdvertisement& advertisement)
{
    return new QuorvaneServiceListItem(
        advertisement, [this, advertisement] { m_pick(advertisement); }, m_rows);
}

} // namespace ui
