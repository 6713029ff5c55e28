#pragma once

#include "presentation/utils/styles/app_icons.h"

#include <QVariant>
#include <QWidget>
#include <optional>

namespace ui {

class OmLabel;
class Space;

// How a dialog's frame looks around its content.
struct OmDialogFrame
{
    QString title;
    std::optional<QString> text;
    bool showCloseButton = false;
    bool centered = false;
    std::optional<AppIcons> icon;
    // The body takes its natural height and the dialog scrolls; otherwise the content fills the dialog.
    bool scrollable = true;

    static OmDialogFrame titled(QString title, std::optional<QString> text = std::nullopt)
    {
        OmDialogFrame frame;
        frame.title = std::move(title);
        frame.text = std::move(text);
        return frame;
    }
};

// The frame of every modal dialog: rounded box on the page background, as wide as 0.65 of the window (the
// whole window on phones), with header icon, title, subtitle, optional close icon and the content. Enter
// presses the dialog's enabled confirm button.
class OmBaseDialog : public QWidget
{
    Q_OBJECT
public:
    OmBaseDialog(OmDialogFrame frame, QWidget* content, QWidget* parent = nullptr);

    // Closes the dialog that holds `context` (else the topmost dialog of its window) without a result, or
    // with one.
    static void close(QWidget* context);
    static void closeWithResult(QWidget* context, QVariant result);

    // Whether Escape (the back key) closes the dialog; true unless set otherwise.
    bool isBackDismissible() const { return m_backDismissible; }
    void setBackDismissible(bool dismissible) { m_backDismissible = dismissible; }

    OmLabel* titleLabel() const { return m_title; }
    QSize sizeHint() const override;

protected:
    QWidget* content() const { return m_content; }

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static void finish(QWidget* context, std::optional<QVariant> result);
    QWidget* titleRow(const OmDialogFrame& frame);
    // Paddings, gaps and the title style follow the window's device class and orientation.
    void applyWindow();
    QSizeF windowSize() const;

    QWidget* m_body;
    QWidget* m_content;
    OmLabel* m_title = nullptr;
    QList<Space*> m_gaps;
    bool m_scrollable;
    bool m_backDismissible = true;
};

} // namespace ui
