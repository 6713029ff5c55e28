#pragma once

#include <QWidget>
#include <optional>

namespace ui {

class OmLabel;

// A small pill with a short text: red for an error, green otherwise.
class OmInfoBubble : public QWidget
{
    Q_OBJECT
public:
    OmInfoBubble(const QString& text, bool isError, std::optional<double> verticalPadding = std::nullopt,
        std::optional<double> fontSize = std::nullopt, QWidget* parent = nullptr);

    QColor fillColor() const;
    OmLabel* label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF pill() const;

    bool m_error;
    double m_verticalPadding;
    OmLabel* m_label;
};

} // namespace ui
