#include "presentation/utils/om_widgets/om_context_menu.h"

#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_divider.h"
#include "presentation/utils/om_widgets/om_fade_effect.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_side_sheet.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_opacity.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ui {

OmContextMenuListHeader::OmContextMenuListHeader(const QString& title, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OmContextMenuListHeader"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, static_cast<int>(Insets::xs()), 0, static_cast<int>(Insets::sm()));
    auto* label = new OmLabel(title, OmTextExtension::sheetHeaderText);
    label->setWordWrap(true);
    layout->addWidget(label);
}

OmContextMenuEntry::OmContextMenuEntry(OmContextMenuEntryInformation information, QWidget* parent)
    : QWidget(parent)
    , m_information(std::move(information))
{
    setObjectName(m_information.key.isEmpty() ? QStringLiteral("OmContextMenuEntry") : m_information.key);
    auto* row = new QHBoxLayout(this);
    const int gap = static_cast<int>(Insets::xs());
    row->setContentsMargins(0, gap, 0, gap);
    auto* label = new OmLabel(m_information.label, OmTextExtension::contextMenuEntryText);
    label->setWordWrap(true);
    row->addWidget(label, 1);
    if (m_information.icon)
        row->addWidget(new OmAppIcon(*m_information.icon, 16));
    if (m_information.isEnabled) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    } else {
        auto* dim = new OmFadeEffect(this);
        dim->setOpacity(opacityOf(OmOpacity::inactive));
        setGraphicsEffect(dim);
    }
}

void OmContextMenuEntry::tap()
{
    if (m_information.isEnabled && m_information.onTap)
        m_information.onTap();
}

void OmContextMenuEntry::paintEvent(QPaintEvent*)
{
    if (!m_information.isEnabled || !(m_hovered || hasFocus()))
        return;
    QPainter painter(this);
    QColor ink = currentTheme().scheme(SchemeColor::primary);
    ink.setAlphaF(0.06);
    painter.fillRect(rect(), ink);
}

void OmContextMenuEntry::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

void OmContextMenuEntry::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
        tap();
    else
        QWidget::keyPressEvent(event);
}

void OmContextMenuEntry::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void OmContextMenuEntry::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

OmContextMenu::OmContextMenu(const QList<QWidget*>& children, const QString& footerText, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OmContextMenu"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* list = new QWidget;
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    for (QWidget* child : children) {
        listLayout->addWidget(child);
        const auto* gap = qobject_cast<Space*>(child);
        if (gap && gap->isVertical())
            listLayout->addWidget(VSpace::xxs());
        else
            listLayout->addWidget(new OmDivider);
    }
    listLayout->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("OmContextMenuScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    if (!footerText.isEmpty()) {
        column->addWidget(new VSpace(Insets::med()));
        auto* footer = new OmLabel(footerText, OmTextExtension::contextMenuFooterText);
        footer->setObjectName(QStringLiteral("OmContextMenuFooter"));
        footer->setWordWrap(true);
        column->addWidget(footer);
    }
}

OmContextMenu* OmContextMenu::withMenuList(
    const QString& footerText, const QList<OmContextMenuList>& lists, const QList<QWidget*>& otherWidgets)
{
    QList<QWidget*> children;
    for (const OmContextMenuList& list : lists) {
        children << new OmContextMenuListHeader(list.title);
        for (const OmContextMenuEntryInformation& entry : list.entries)
            children << new OmContextMenuEntry(entry);
        children << new VSpace(Insets::med());
    }
    children << otherWidgets;
    return new OmContextMenu(children, footerText);
}

std::function<void()> OmContextMenu::closingFirst(QPointer<QWidget> page, std::function<void()> action)
{
    return [page, action = std::move(action)] {
        if (!page)
            return;
        ContextExtensions::pop(page);
        action();
    };
}

QCoro::Task<std::optional<QVariant>> OmContextMenu::right(
    QWidget* context, QList<OmContextMenuList> lists, QString footerText, QList<QWidget*> otherWidgets)
{
    co_return co_await OmSideSheet::right(withMenuList(footerText, lists, otherWidgets), context);
}

} // namespace ui
