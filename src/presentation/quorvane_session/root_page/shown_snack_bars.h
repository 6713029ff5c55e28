#pragma once

#include <QObject>
#include <QSet>

class QWidget;

namespace ui {

// Which of the page frame's snack bars stand on screen, shared by every page frame of a window and kept
// across sessions: a bar of a kind is shown by one frame only, and the error bar keeps the others away.
class ShownSnackBars : public QObject
{
    Q_OBJECT
public:
    enum class Kind { error, information, plugAndPlay };

    // The record of the context's window, made at the first request.
    static ShownSnackBars& of(QWidget* context);

    bool contains(Kind kind) const { return m_shown.contains(kind); }
    void insert(Kind kind) { m_shown.insert(kind); }
    void remove(Kind kind) { m_shown.remove(kind); }
    void clear() { m_shown.clear(); }

private:
    explicit ShownSnackBars(QObject* window);

    QSet<Kind> m_shown;
};

} // namespace ui
