#pragma once

#include <QWidget>

class QVariantAnimation;

namespace ui {

// The circular busy indicator in the active icon colour, turning while visible.
class OmLoadingIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit OmLoadingIndicator(QWidget* parent = nullptr);

    QSize sizeHint() const override { return { 48, 48 }; }
    // The theme's active icon colour, read at each paint so a theme change while it turns reaches it.
    QColor color() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation* m_spin;
};

// A horizontal progress bar from 0 to 1: surface-coloured track, primary-coloured bar. Without a known end
// a short bar runs along the track.
class OmLinearProgressIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit OmLinearProgressIndicator(double progress, QWidget* parent = nullptr);
    static OmLinearProgressIndicator* withoutEnd(QWidget* parent = nullptr);
    bool isRunning() const { return m_sweep != nullptr; }

    double progress() const { return m_progress; }
    void setProgress(double progress);
    QSize sizeHint() const override { return { 200, 4 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_progress;
    QVariantAnimation* m_sweep = nullptr;
};

} // namespace ui
