#pragma once

#include "foundation/streams/stream_subscription.h"

#include <QWidget>

namespace ui {

class DashboardItem;

// The dashboard's scenes as the structure filter lets them through; a tap applies one.
class SceneSection : public QWidget
{
    Q_OBJECT

public:
    // `parent` must stand below the widget that provides the session's holders.
    explicit SceneSection(QWidget* parent);

private:
    void render();
    // Reads the scenes in a later turn, once however often asked meanwhile.
    void readSoon();
    QWidget* loadingList();

    DashboardItem* m_frame;
    foundation::StreamSubscription m_sceneStates;
    foundation::StreamSubscription m_groupStates;
    foundation::StreamSubscription m_filterStates;
    bool m_readPending = false;
};

} // namespace ui
