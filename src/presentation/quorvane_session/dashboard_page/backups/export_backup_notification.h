#pragma once

class QWidget;

namespace ui {

// The request, sent from a view upwards, to create and save a backup; the nearest export flow above it
// takes it and it goes no further.
class ExportBackupNotification
{
public:
    // Whether an export flow above `from` took it.
    static bool dispatch(QWidget* from);
};

} // namespace ui
