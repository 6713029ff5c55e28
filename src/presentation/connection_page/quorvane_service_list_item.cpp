#include "presentation/connection_page/quorvane_service_list_item.h"

#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>

namespace ui {
namespace {

QString nameOf(const domain::QuorvaneAdvertisement& advertisement)
{
    return advertisement.hostname() == domain::Quorvane::factoryHostname ? advertisement.id()
                                                                         : advertisement.hostname();
}

} // namespace

QuorvaneServiceListItem::QuorvaneServiceListItem(
    domain::QuorvaneAdvertisement advertisement, std::function<void()> onPicked, QWidget* parent)
    : QWidget(parent)
    , m_onPicked(std::move(onPicked))
{
    setObjectName(QStringLiteral("QuorvaneServiceListItem"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 15, 20, 15);
    layout->addWidget(new OmLabel(nameOf(advertisement), OmTextExtension::bodyText, this), 2);
    layout->addWidget(new OmLabel(advertisement.product(), OmTextExtension::bodyText, this), 3);
    auto* configured = new OmAppIcon(AppIcons::checkCircle, 16, std::nullopt, this);
    QSizePolicy keepsItsPlace = configured->sizePolicy();
    keepsItsPlace.setRetainSizeWhenHidden(true);
    configured->setSizePolicy(keepsItsPlace);
    configured->setObjectName(QStringLiteral("ConfiguredMark"));
    configured->setVisible(advertisement.configStep() == domain::ConfigStep::configFinished);
    layout->addWidget(configured);
    layout->addSpacing(32);
    layout->addWidget(new OmAppIcon(AppIcons::arrowRight, 20, std::nullopt, this));
}

void QuorvaneServiceListItem::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        m_onPicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QuorvaneServiceListItem::mouseReleaseEvent(QMouseEvent*)
{
    m_onPicked();
}

void QuorvaneServiceListItem::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void QuorvaneServiceListItem::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void QuorvaneServiceListItem::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), currentTheme().scheme(SchemeColor::secondary));
}

} // namespace ui
