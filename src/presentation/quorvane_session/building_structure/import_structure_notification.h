#pragma once

class QWidget;

namespace ui {

// The request, sent from a view upwards, to import a light plan; the nearest import flow above it takes it.
class ImportStructureNotification
{
public:
    // Whether an import flow above `from` took it.
    static bool dispatch(QWidget* from);
};

} // namespace ui
