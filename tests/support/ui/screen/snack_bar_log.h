#pragma once

#include <QObject>
#include <QStringList>

class QWidget;

namespace test {

// Reads each snack bar as the overlay layer of a window takes it in, before it is shown: time runs fast in
// the screen tests, and a bar stays for a few scaled seconds of wall time only, so on a busy machine it may
// have come and gone before the test looks at the screen.
class SnackBarLog : public QObject
{
    Q_OBJECT

public:
    // The log of `window`'s overlay layer; the first call starts it.
    static SnackBarLog& of(QWidget& window);

    // "title: message" of every bar taken in since the log started, in order.
    const QStringList& entries() const { return m_entries; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SnackBarLog(QObject& layer);

    QStringList m_entries;
};

} // namespace test
