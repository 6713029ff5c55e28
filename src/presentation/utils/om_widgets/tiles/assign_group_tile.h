#pragma once

#include "application/light_management/group_management/group_state.h"

#include <QColor>
#include <QWidget>
#include <functional>

class QVariantAnimation;

namespace ui {

class OmAssignTile;
class OmInkWell;

// The group a selection of luminaires can be moved into. While the owner keeps a success or failure mark
// set, every update restarts a 1 s flash of the frame (green or red fading to the neutral frame), and each
// completed flash calls `onAnimationCompleted`, where the owner clears its mark. Taps count only while
// `enabled`; then the frame is the selected one.
class AssignGroupTile : public QWidget
{
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    AssignGroupTile(app::GroupState groupState, Callback onTap, Callback onAnimationCompleted,
        bool assignSucceeded, bool assignFailed, bool enabled, const QString& key, QWidget* parent = nullptr);

    // The owner's next build: the same tile with new values; a set mark starts the flash again.
    void rebuild(app::GroupState groupState, bool assignSucceeded, bool assignFailed, bool enabled);

    OmAssignTile* tile() const { return m_tile; }
    bool isFlashing() const;

private:
    void build();
    void paintBorder();

    app::GroupState m_groupState;
    Callback m_onTap;
    Callback m_onAnimationCompleted;
    bool m_enabled;
    QVariantAnimation* m_animation;
    OmAssignTile* m_tile = nullptr;
    OmInkWell* m_well = nullptr;
};

} // namespace ui
