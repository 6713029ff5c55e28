#pragma once

#include <QStringList>
#include <QWidget>

namespace ui {

// The suggestion list under an auto-complete field: one row per option, the two default controller
// addresses labelled as such at the right. It never takes the focus; the field steers it by keys.
class OmAutoCompletePanel : public QWidget
{
    Q_OBJECT
public:
    explicit OmAutoCompletePanel(QWidget* parent = nullptr);

    void setOptions(const QStringList& options);
    QStringList options() const { return m_options; }
    int highlighted() const { return m_highlighted; }
    // Moves the highlight by `step` rows, staying inside the list.
    void moveHighlight(int step);
    // The label of a default address, empty for any other option.
    static QString defaultAddressLabel(const QString& option);
    QRect rowRect(int index) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void picked(const QString& option);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QStringList m_options;
    int m_highlighted = -1;
};

} // namespace ui
