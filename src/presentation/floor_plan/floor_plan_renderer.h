#pragma once

#include "application/floor_plan/floor_plan_renderer_cubit.h"
#include "foundation/streams/stream_subscription.h"
#include "presentation/floor_plan/floor_plan_colors.h"
#include "presentation/floor_plan/floor_plan_glyph_stamps.h"
#include "presentation/floor_plan/floor_plan_labels.h"

#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QTimer>
#include <QWidget>

class QTouchEvent;

#include <memory>
#include <optional>

namespace ui {

class FloorPlanButtonBar;

// The floor plan as one custom-painted widget: rooms with their names, device-position glyphs, the selection
// rectangle and a small button bar, with pan, zoom and quarter turns. While the plan moves (a pan-zoom or
// touch gesture), the floor is one cached picture under the view transform; otherwise rooms and glyphs are
// drawn by their own rules into a picture that a drag shifts and a selection redraws in part, and hit
// testing is done here. Taps and long presses go to `onSelection` as render events.
class FloorPlanRenderer : public QWidget
{
    Q_OBJECT
public:
    explicit FloorPlanRenderer(app::FloorPlanCallbackFunction onSelection = {},
        app::FloorPlanRenderMode renderMode = app::FloorPlanRenderMode::normal,
        std::optional<QString> currentGroupId = std::nullopt, QWidget* parent = nullptr);
    ~FloorPlanRenderer() override;

    // The state holder, made at the first layout; null before.
    app::FloorPlanRendererCubit* cubit() const { return m_cubit.get(); }
    // Whether the plan has been drawn: the first picture of a floor comes a turn after the first paint.
    bool hasPicture() const { return m_restCache.has_value(); }

    // Press before a press-and-hold counts as a long press, and how far a tap may wander.
    static constexpr int longPressMs = 500;
    static constexpr double tapSlop = 18;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct MovingCache
    {
        QImage image;
        // The area rectangle the image covers, in area coordinates at the time it was drawn.
        QRectF rect;
        double scale = 0;
        QPointF offset;
        int rotation = 0;
        QList<app::FloorPlanRoom> rooms;
        app::FloorPlanIds selectedIds;
        FloorPlanColors colors;
    };
    // The plan at rest as last drawn: a new view draws it again, a new selection only where it changed.
    struct RestCache
    {
        // The picture in its top left `pixels`; the rest of its memory is left from a larger view.
        QImage image;
        QSize pixels;
        double scale = 0;
        QPointF offset;
        int rotation = 0;
        QSize size;
        double dpr = 0;
        QList<app::FloorPlanRoom> rooms;
        FloorPlanColors colors;
        // The ids drawn as selected: the selection and the rectangle's pending ids.
        app::FloorPlanIds shown;
        // The picture before the last shift, whose memory the next shift draws into, and how many of its rows
        // have been cleared since it was made.
        QImage spare;
        int spareCleared = 0;
    };
    // Where a room's label goes on the view and how wide its text may be.
    struct LabelSpot
    {
        QPointF topLeft;
        double textWidth = 0;
    };

    void ensureCubit();
    void onState();
    QPointF areaCentre() const;
    QPointF toDisplay(QPointF local) const;
    bool overPlan(QPointF local) const;
    app::FloorPlanPointerEvent pointerEvent(const QMouseEvent* event) const;
    void tapAt(QPointF local, bool isLongPress);
    // A press that may turn into a tap or long press: started, followed, given up, ended.
    void beginPress(QPointF local, bool tapCandidate);
    void trackPress(QPointF local);
    void cancelTap();
    void endPress(QPointF local, bool tapAllowed);
    void touchEvent(QTouchEvent* event);
    void onLongPress();
    const QList<QPainterPath>& roomPaths();
    QRectF visibleDisplayRect() const;
    void applyTransform(QPainter& painter, const app::FloorPlanRendererState& state) const;
    void paintAtRest(
        QPainter& painter, const app::FloorPlanRendererState& state, const FloorPlanColors& colors);
    // The picture was drawn for this view, perhaps at another offset.
    bool restCacheMatches(const RestCache& cache, const app::FloorPlanRendererState& state,
        const FloorPlanColors& colors) const;
    // Moves the picture at rest to the state's offset and draws what came into view; false when it cannot
    // move by whole pixels.
    bool shiftRestCache(const app::FloorPlanRendererState& state);
    // The painter's transform from plan units to the cached picture's pixels.
    QTransform restTransform(const app::FloorPlanRendererState& state) const;
    void renderRestCache(const app::FloorPlanRendererState& state, const FloorPlanColors& colors,
        const app::FloorPlanIds& shown);
    // An image to draw the picture at rest into: the last picture's memory where the view fits in it, since
    // fresh memory costs a page fault on the first touch of every 4 KiB (as much as the drawing) and a page
    // that settles its layout resizes the plan a few times in a row.
    QImage restImage(QSize pixels);
    // The view's size in device pixels.
    QSize viewPixels() const;
    // Clears the next band of rows of `image` after the `cleared` first; true once all are.
    static bool clearBand(QImage& image, int& cleared);
    // Makes the picture's spare when it has none of its size and clears one band of it per turn.
    void prepareSpare();
    // The first picture of the plan, a turn after the page that shows it.
    void drawFirstPicture();
    // Draws the first picture's next strips into its cleared memory for a few milliseconds, at least one;
    // true once it holds the whole view. A view changed meanwhile is drawn anew.
    bool drawFirstStrips();
    // Draws again, in the cached picture, only the rooms and glyphs whose selection changed; false when so
    // much changed that drawing everything is cheaper.
    bool refreshRestCache(const app::FloorPlanRendererState& state, const app::FloorPlanIds& shown);
    // The rooms and glyphs that reach into `within` (plan units), as they look at rest.
    void paintRooms(QPainter& painter, const app::FloorPlanRendererState& state,
        const FloorPlanColors& colors, const app::FloorPlanIds& shown, const QRectF& within);
    void paintMoving(
        QPainter& painter, const app::FloorPlanRendererState& state, const FloorPlanColors& colors);
    // The floor's box as drawn now, in area coordinates.
    QRectF planOnScreen(const app::FloorPlanRendererState& state) const;
    bool movingCacheFits(const app::FloorPlanRendererState& state, const FloorPlanColors& colors) const;
    void renderMovingCache(const app::FloorPlanRendererState& state, const FloorPlanColors& colors);
    void paintLabels(QPainter& painter, const app::FloorPlanRendererState& state);
    void paintSelectionRect(
        QPainter& painter, const app::FloorPlanRendererState& state, const FloorPlanColors& colors);
    // The room's label spot as drawn now; none where its label is left out.
    std::optional<LabelSpot> labelSpot(
        const app::FloorPlanRendererState& state, const app::FloorPlanRoom& room) const;
    // Measures the next labels of the first picture for a few milliseconds, at least one; true once all are.
    bool measureLabels();

    app::FloorPlanCallback m_callback;
    app::FloorPlanRenderMode m_renderMode;
    std::optional<QString> m_currentGroupId;
    std::shared_ptr<app::FloorPlanRendererCubit> m_cubit;
    std::optional<foundation::StreamSubscription> m_subscription;
    FloorPlanButtonBar* m_bar;

    QList<app::FloorPlanRoom> m_pathRooms;
    QList<QPainterPath> m_roomPaths;
    std::optional<MovingCache> m_movingCache;
    std::optional<RestCache> m_restCache;
    FloorPlanLabels m_labels;
    FloorPlanGlyphStamps m_stamps;

    // The first picture is being made; paints until then leave the plan out.
    bool m_firstPicturePending = false;
    // The memory the first picture is drawn into, cleared in bands before, the view drawn into it (without
    // its image) and how many of its rows are drawn.
    QImage m_firstImage;
    int m_firstImageCleared = 0;
    std::optional<RestCache> m_firstView;
    int m_firstRowsDrawn = 0;
    // How many rooms' labels have been measured for the first picture.
    qsizetype m_labelsMeasured = 0;
    bool m_pressed = false;
    bool m_tapCandidate = false;
    QPointF m_pressPos;
    QPointF m_lastPos;
    QTimer m_longPress;
    bool m_pointerInput = true;
    bool m_touchGestures = false;
    // Fingers of the running touch gesture and their mean distance from its focal point at its start.
    int m_touchCount = 0;
    double m_touchSpan = 0;
};

} // namespace ui
