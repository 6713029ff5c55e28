#include "presentation/utils/om_widgets/om_toggle_switch.h"

#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/styles/om_focus_mark.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace ui {

class OmToggleSwitch::Control : public QWidget
{
public:
    explicit Control(OmToggleSwitch* owner)
        : m_owner(owner)
    {
        setObjectName(QStringLiteral("OmToggleSwitchControl"));
        setFixedSize(52, 36);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const OmTheme& theme = currentTheme();
        const bool on = m_owner->value();
        const bool enabled = static_cast<bool>(m_owner->m_onChanged);
        QColor thumb = theme.color(on ? OmColorExtension::success : OmColorExtension::switchThumbOff);
        QColor track = theme.color(on ? OmColorExtension::success : OmColorExtension::switchTrackOff);
        track.setAlphaF(0.5);
        if (!enabled) {
            thumb = theme.color(OmColorExtension::switchThumbDisabled);
            track.setAlphaF(0.2);
        }
        const QRectF trackRect(9, 11, 34, 14);
        painter.setPen(Qt::NoPen);
        painter.setBrush(track);
        painter.drawRoundedRect(trackRect, 7, 7);
        const QPointF centre(on ? trackRect.right() - 7 : trackRect.left() + 7, trackRect.center().y());
        OmFocusMark::paint(painter, *this, rect(), height() / 2.0);
        painter.setBrush(theme.color(OmColorExtension::switchThumbShadow));
        painter.drawEllipse(centre + QPointF(0, 1), 10.5, 10.5);
        painter.setBrush(thumb);
        painter.drawEllipse(centre, 10.0, 10.0);
    }

    // Taken here, so a tappable area around the switch does not see the press as its own.
    void mousePressEvent(QMouseEvent* event) override
    {
        event->setAccepted(event->button() == Qt::LeftButton);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_owner->flip();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            m_owner->flip();
        else
            QWidget::keyPressEvent(event);
    }

private:
    OmToggleSwitch* m_owner;
};

OmToggleSwitch::OmToggleSwitch(
    bool value, bool isLoading, std::function<void(bool)> onChanged, QWidget* parent)
    : QWidget(parent)
    , m_value(value)
    , m_onChanged(std::move(onChanged))
    , m_control(new Control(this))
    , m_shimmer(new OmShimmer(m_control, isLoading))
{
    setObjectName(QStringLiteral("OmToggleSwitch"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shimmer);
    m_control->setEnabled(static_cast<bool>(m_onChanged));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void OmToggleSwitch::setValue(bool value)
{
    m_value = value;
    m_control->update();
}

void OmToggleSwitch::setLoading(bool loading)
{
    m_shimmer->setLoading(loading);
}

bool OmToggleSwitch::isLoading() const
{
    return m_shimmer->isLoading();
}

void OmToggleSwitch::flip()
{
    if (m_onChanged && !m_shimmer->blocksTaps())
        m_onChanged(!m_value);
}

} // namespace ui
