#pragma once

#include <QApplication>
#include <QChildEvent>
#include <QEvent>
#include <QObject>

namespace test {

// Counts the tiles of that kind put into a grid anywhere in the application.
template <typename Tile> class TileCount : public QObject
{
public:
    TileCount() { qApp->installEventFilter(this); }
    ~TileCount() override { qApp->removeEventFilter(this); }

    int built = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded
            && qobject_cast<Tile*>(static_cast<QChildEvent*>(event)->child()))
            ++built;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace test
