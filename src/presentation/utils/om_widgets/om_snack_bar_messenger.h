#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <chrono>
#include <deque>
#include <functional>

class QTimer;

namespace ui {

// Shows a window's snack bars one at a time: a request waits until the bar before it has closed. Each
// bar stays for its own duration (on the program's time source) and its callback runs once when it closes.
class OmSnackBarMessenger : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QWidget* bar = nullptr;
        std::chrono::milliseconds duration {};
        std::optional<int> width;
        std::function<void()> onClosed;
    };

    explicit OmSnackBarMessenger(QWidget* layer);
    ~OmSnackBarMessenger() override;

    void show(Request request);
    // Removes the bar on screen at once; the next one follows.
    void removeCurrent();
    QWidget* current() const { return m_current.bar; }
    qsizetype queued() const { return static_cast<qsizetype>(m_queue.size()); }

    void place(const QRect& area);
    QRect barGeometry() const;

    static constexpr int margin = 16;

private:
    void showNext();
    void close();

    QWidget* m_layer;
    std::deque<Request> m_queue;
    Request m_current;
    QTimer* m_timer;
    QRect m_area;
};

} // namespace ui
