#pragma once

#include <QWidget>

namespace ui {

class OmFadeEffect;

// The busy look: while loading, the child is drawn at the inactive opacity and ignores taps and keys.
class OmShimmer : public QWidget
{
    Q_OBJECT
public:
    explicit OmShimmer(
        QWidget* child, bool isLoading = false, bool isDisabled = false, QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }
    bool isLoading() const { return m_loading; }
    void setLoading(bool loading);
    void setDisabledTaps(bool disabled);
    bool blocksTaps() const { return m_loading || m_disabled; }
    double opacity() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    QWidget* m_child;
    OmFadeEffect* m_effect;
    bool m_loading;
    bool m_disabled;
};

} // namespace ui
