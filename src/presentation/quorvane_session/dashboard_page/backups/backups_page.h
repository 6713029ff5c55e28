#pragma once

#include <QWidget>

namespace foundation {
class ServiceLocator;
}

namespace ui {

// Creates a backup of the controller's configuration and saves it as a file, or restores the controller from
// such a file; both flows have their own state holder for the life of the page.
class BackupsPage : public QWidget
{
    Q_OBJECT

public:
    explicit BackupsPage(foundation::ServiceLocator& registry, QWidget* parent = nullptr);

private:
    QWidget* body();
    QWidget* createTile(QWidget* parent);
    QWidget* importTile(QWidget* parent);
};

} // namespace ui
