#pragma once

#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

namespace ui {

class OmLabel;
class OmTonalButton;

// The content of a snack bar: title and message, and an optional button (below on phones, else at the
// right end), on the floating rounded surface of the theme, with an optional close symbol.
class OmSnackBarView : public QWidget
{
    Q_OBJECT
public:
    OmSnackBarView(const QString& title, const QString& message, OmTonalButton* button, bool showCloseButton,
        bool phoneLayout, QWidget* parent = nullptr);

    OmTonalButton* button() const { return m_button; }
    QWidget* closeButton() const { return m_close; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OmTonalButton* m_button;
    QWidget* m_close = nullptr;
};

struct OmSnackBarOptions
{
    std::function<void()> buttonCallback;
    std::optional<QString> buttonLabel;
    QString key;
    bool showCloseButton = false;
    std::function<void()> snackBarCallback;
    // Called with the bar once it is built, for what lives as long as the bar (a watch that closes it
    // when its reason goes); the bar's `closeRequested` closes it.
    std::function<void(OmSnackBarView& bar)> whileShown;
};

// Requests snack bars on the overlay layer of the caller's window.
class OmSnackBar
{
public:
    using Options = OmSnackBarOptions;

    // Nothing shows at once: the bar is queued after the current step (it may be asked for while a view
    // is being built) and appears when the bar before it has closed.
    static void showSnackBar(QWidget* context, std::chrono::milliseconds duration, const QString& message,
        const QString& title, Options options = {});
    static void removeCurrentSnackBar(QWidget* context);
    // A finished action told as briefly as a failure is: `title` says what was done, `message` to what.
    static void showDone(QWidget* context, const QString& title, const QString& message);
};

} // namespace ui
