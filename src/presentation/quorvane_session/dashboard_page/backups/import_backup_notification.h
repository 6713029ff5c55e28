#pragma once

class QWidget;

namespace ui {

// The request, sent from a view upwards, to upload the chosen backup file; the nearest import flow above it
// takes it and it goes no further.
class ImportBackupNotification
{
public:
    // Whether an import flow above `from` took it.
    static bool dispatch(QWidget* from);
};

} // namespace ui
