#pragma once

#include "domain/platform/permission_rationale.h"
#include "foundation/streams/stream_subscription.h"

#include <QWidget>

namespace ui {

// Shows `child` and, when the platform asks to explain this listener's permission, a dialog with the
// explanation. However the dialog is closed, the explanation counts as given.
class PermissionListener : public QWidget
{
    Q_OBJECT

public:
    PermissionListener(
        domain::Rationales rationale, QString title, QString text, QWidget* child, QWidget* parent = nullptr);

    // Starts listening; the state holder is found through the widgets above, so the listener must stand
    // in its window by then.
    void listen();

private:
    void explain();

    domain::Rationales m_rationale;
    QString m_title;
    QString m_text;
    bool m_open = false;
};

} // namespace ui
