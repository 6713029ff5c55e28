#pragma once

#include <QColor>
#include <QWidget>

#include <memory>

class QVariantAnimation;

namespace app {
class CommunicationBusyIdleCubit;
class ConnectedQuorvaneInfoCubit;
class SessionHealthCubit;
} // namespace app

namespace ui {

class OmLabel;

// Whether communication with the controller is fine (a green dot, "Connected") or failed (red, "Error"),
// with a ring spinning around the dot while a write is under way. A tap asks for the controller's
// information. Built once it stands below the session root, which provides its holders.
class StatusIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit StatusIndicator(QWidget* parent = nullptr);

    void watch();
    bool isFine() const { return m_fine; }
    bool isRingShown() const { return m_busy; }
    QColor symbolColor() const;
    QString text() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void render();
    QRect symbolArea() const;

    bool m_fine = true;
    bool m_busy = false;
    std::shared_ptr<app::ConnectedQuorvaneInfoCubit> m_info;
    OmLabel* m_text;
    QVariantAnimation* m_spin;
};

} // namespace ui
