#include "presentation/floor_plan/floor_plan_renderer.h"

#include "foundation/registry/get_it.h"
#include "misc/geometric_extensions.h"
#include "presentation/floor_plan/floor_plan_button_bar.h"
#include "presentation/floor_plan/floor_plan_hit_test.h"
#include "presentation/floor_plan/floor_plan_painter.h"
#include "presentation/floor_plan/floor_plan_path.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QRegion>
#include <QTouchEvent>
#include <QWheelEvent>

#include <cmath>
#include <cstring>
#include <utility>

namespace ui {

namespace {

using app::FloorPlanGestureMode;
using app::FloorPlanRendererState;

constexpr double labelPadding = 3;
constexpr double labelRadius = 4;
constexpr double labelMargin = 0.1;
constexpr int selectionFillAlpha = 10;
constexpr double selectionBorder = 2;
// Rooms and glyphs whose selection changed are drawn again one by one up to this many; beyond that the
// whole picture is drawn again.
constexpr qsizetype maxRefreshedParts = 200;
// How many times the pixels in view a picture's memory may hold and still be drawn into again.
constexpr qint64 maxKeptArea = 2;
// A new picture's memory is first touched this many bytes per turn: a page fault on every 4 KiB of a whole
// picture costs a frame.
constexpr qsizetype clearedBandBytes = 1 << 20;
// New picture memory is cleared a frame apart band by band, and the first picture drawn a frame after the
// page's first: posted one after the other, the page's frame, the bands, the drawing and the frame that
// follows it ran in one turn.
constexpr int bandPauseMs = 16;
// How far from a whole number of pixels a shift of the picture at rest may be and still keep its pixels.
constexpr double wholePixel = 1e-6;
// The first picture's labels are measured, and then the picture drawn in strips of so many rows, this long
// per turn: a floor's names measured at once took as long as a frame, its drawing at once 5-15 ms.
constexpr qint64 labelSliceMs = 3;
constexpr qint64 stripSliceMs = 3;
constexpr int stripRows = 128;

QRectF glyphBox(QPointF centre)
{
    constexpr double glyphReach = FloorPlanGlyphStamps::glyphReach;
    return QRectF(centre - QPointF(glyphReach, glyphReach), QSizeF(2 * glyphReach, 2 * glyphReach));
}

// What is drawn as selected: the selection and what the rectangle being drawn holds.
app::FloorPlanIds shownSelected(const app::FloorPlanRendererState& state)
{
    app::FloorPlanIds shown = state.selectedIds;
    for (const QString& id : state.currentSelectedIds)
        shown.insert(id);
    return shown;
}

app::PointerDeviceKind kindOf(const QMouseEvent* event)
{
    if (event->source() == Qt::MouseEventSynthesizedBySystem
        || event->source() == Qt::MouseEventSynthesizedByQt)
        return event->pointingDevice()
                && event->pointingDevice()->type() == QInputDevice::DeviceType::TouchPad
            ? app::PointerDeviceKind::trackpad
            : app::PointerDeviceKind::touch;
    return app::PointerDeviceKind::mouse;
}

} // namespace

FloorPlanRenderer::FloorPlanRenderer(app::FloorPlanCallbackFunction onSelection,
    app::FloorPlanRenderMode renderMode, std::optional<QString> currentGroupId, QWidget* parent)
    : QWidget(parent)
    , m_renderMode(renderMode)
    , m_currentGroupId(std::move(currentGroupId))
{
    // Without a screen that answers, nothing ever becomes selected.
    if (!onSelection)
        onSelection = [](const app::FloorPlanRenderEvent&) {
            return std::optional<app::FloorPlanIds>(app::FloorPlanIds {});
        };
    m_callback = std::make_shared<const app::FloorPlanCallbackFunction>(std::move(onSelection));
    m_bar = new FloorPlanButtonBar(FloorPlanButtonBar::Actions {
                                       [this](int turns) {
                                           if (m_cubit)
                                               m_cubit->rotate(turns);
                                           onState();
                                       },
                                       [this] {
                                           if (m_cubit)
                                               m_cubit->center();
                                           onState();
                                       },
                                       [this] {
                                           if (m_cubit && m_cubit->state().hasUndo())
                                               m_cubit->undo();
                                           onState();
                                       },
                                       [this] {
                                           if (m_cubit && m_cubit->state().hasRedo())
                                               m_cubit->redo();
                                           onState();
                                       },
                                   },
        this);
    m_bar->render(FloorPlanRendererState::init(nullptr, 0, 0, 0, renderMode, m_currentGroupId));
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(longPressMs);
    connect(&m_longPress, &QTimer::timeout, this, [this] { onLongPress(); });
    connect(&ThemeManager::instance(), &ThemeManager::themeChanged, this, [this] { update(); });
    setMouseTracking(false);
}

FloorPlanRenderer::~FloorPlanRenderer() = default;

void FloorPlanRenderer::ensureCubit()
{
    if (m_cubit)
        return;
    const double s = Insets::scale();
    auto initial = FloorPlanRendererState::init(
        m_callback, width(), height(), 70 * s + 40 * s, m_renderMode, m_currentGroupId);
    m_cubit = foundation::getIt().getWith<app::FloorPlanRendererCubit>(std::move(initial));
    HolderProvider::provide(*this, m_cubit);
    m_subscription = m_cubit->stream().listen([this](const FloorPlanRendererState&) { onState(); });
    // Touch devices drive the plan by scale gestures, the desktop by pointer events; on the desktop Qt turns
    // touches into pointer events, as it does when the widget does not take touch events itself.
    const auto platform = foundation::getIt().get<domain::PlatformInfo>();
    m_pointerInput = platform->isDesktop();
    m_touchGestures = platform->takesTouchGestures();
    setAttribute(Qt::WA_AcceptTouchEvents, m_touchGestures);
}

void FloorPlanRenderer::onState()
{
    if (m_cubit)
        m_bar->render(m_cubit->state());
    m_bar->move(0, height() - m_bar->height());
    update();
}

// The picture's memory is cleared a band per turn first: its first touch costs as much as the drawing.
void FloorPlanRenderer::drawFirstPicture()
{
    if (!m_cubit || m_restCache) {
        m_firstPicturePending = false;
        return;
    }
    const QSize pixels = viewPixels();
    if (m_firstImage.size() != pixels) {
        m_firstImage = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_firstImageCleared = 0;
        m_firstView.reset();
    }
    const bool cleared = clearBand(m_firstImage, m_firstImageCleared);
    if (!measureLabels() || !cleared || !drawFirstStrips()) {
        QTimer::singleShot(bandPauseMs, this, &FloorPlanRenderer::drawFirstPicture);
        return;
    }
    m_firstPicturePending = false;
    m_restCache = std::move(m_firstView);
    m_restCache->image = std::exchange(m_firstImage, QImage());
    m_firstView.reset();
    QTimer::singleShot(bandPauseMs, this, &FloorPlanRenderer::prepareSpare);
    // Shown from a timer: the drawing and the frame that shows it made one long turn, and a posted call
    // would run before timers and input get their turn.
    QTimer::singleShot(std::chrono::milliseconds(1), Qt::PreciseTimer, this, [this] { update(); });
}

bool FloorPlanRenderer::drawFirstStrips()
{
    const FloorPlanRendererState& state = m_cubit->state();
    const FloorPlanColors colors = FloorPlanColors::of(currentTheme());
    const app::FloorPlanIds shown = shownSelected(state);
    const QSize pixels = m_firstImage.size();
    if (!m_firstView || !restCacheMatches(*m_firstView, state, colors)
        || !foundation::samePoint(m_firstView->offset, state.offset) || m_firstView->shown != shown
        || m_firstView->pixels != pixels) {
        if (m_firstView)
            m_firstImage.fill(Qt::transparent);
        m_firstView = RestCache { QImage(), pixels, state.scale, state.offset, state.rotation, size(),
            devicePixelRatioF(), state.rooms, colors, shown, QImage(), 0 };
        m_firstRowsDrawn = 0;
    }
    QElapsedTimer slice;
    slice.start();
    QPainter painter(&m_firstImage);
    painter.setRenderHint(QPainter::Antialiasing);
    const QTransform toPixels = restTransform(state);
    while (m_firstRowsDrawn < pixels.height()) {
        const QRect strip(
            0, m_firstRowsDrawn, pixels.width(), std::min(stripRows, pixels.height() - m_firstRowsDrawn));
        painter.resetTransform();
        painter.setClipRect(strip);
        painter.setTransform(toPixels);
        paintRooms(painter, state, colors, shown, toPixels.inverted().mapRect(QRectF(strip)));
        m_firstRowsDrawn += strip.height();
        if (slice.elapsed() >= stripSliceMs)
            break;
    }
    return m_firstRowsDrawn >= pixels.height();
}

void FloorPlanRenderer::resizeEvent(QResizeEvent*)
{
    ensureCubit();
    m_cubit->updateParentSize(width(), height());
    onState();
}

QPointF FloorPlanRenderer::areaCentre() const
{
    return QPointF(width() / 2.0, height() / 2.0);
}

QPointF FloorPlanRenderer::toDisplay(QPointF local) const
{
    return m_cubit->state().toDisplay(local - areaCentre());
}

bool FloorPlanRenderer::overPlan(QPointF local) const
{
    if (!m_cubit)
        return false;
    const QSizeF size = m_cubit->state().size;
    return QRectF(QPointF(0, 0), size).contains(toDisplay(local));
}

app::FloorPlanPointerEvent FloorPlanRenderer::pointerEvent(const QMouseEvent* event) const
{
    app::FloorPlanPointerEvent out;
    out.windowPosition = event->scenePosition();
    out.localPosition = event->position();
    out.delta = event->position() - m_lastPos;
    out.kind = kindOf(event);
    out.buttons = static_cast<int>(event->buttons() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton));
    return out;
}

void FloorPlanRenderer::beginPress(QPointF local, bool tapCandidate)
{
    m_pressed = true;
    m_pressPos = local;
    m_lastPos = local;
    m_tapCandidate = tapCandidate;
    if (m_tapCandidate)
        m_longPress.start();
}

void FloorPlanRenderer::trackPress(QPointF local)
{
    m_lastPos = local;
    const QPointF moved = m_lastPos - m_pressPos;
    if (std::hypot(moved.x(), moved.y()) > tapSlop)
        cancelTap();
}

void FloorPlanRenderer::cancelTap()
{
    m_tapCandidate = false;
    m_longPress.stop();
}

void FloorPlanRenderer::endPress(QPointF local, bool tapAllowed)
{
    m_pressed = false;
    m_longPress.stop();
    if (m_tapCandidate && tapAllowed)
        tapAt(local, false);
    m_tapCandidate = false;
}

void FloorPlanRenderer::mousePressEvent(QMouseEvent* event)
{
    const QPointF local = event->position();
    if (!m_cubit || m_pressed || !overPlan(local)) {
        event->ignore();
        return;
    }
    beginPress(local, event->button() == Qt::LeftButton);
    if (m_pointerInput)
        m_cubit->onPointerDown(pointerEvent(event));
    onState();
}

void FloorPlanRenderer::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    const auto pointer = pointerEvent(event);
    trackPress(event->position());
    if (m_pointerInput)
        m_cubit->onPointerMove(pointer);
    onState();
}

void FloorPlanRenderer::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    if (m_pointerInput)
        m_cubit->onPointerUp(pointerEvent(event));
    endPress(event->position(), event->button() == Qt::LeftButton);
    onState();
}

void FloorPlanRenderer::touchEvent(QTouchEvent* event)
{
    QPointF centre;
    int held = 0;
    for (const QEventPoint& point : event->points()) {
        if (point.state() == QEventPoint::Released)
            continue;
        centre += point.position();
        ++held;
    }
    if (held > 0)
        centre /= held;
    double span = 0;
    for (const QEventPoint& point : event->points()) {
        if (point.state() != QEventPoint::Released)
            span += QLineF(point.position(), centre).length() / held;
    }
    const bool ends = event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel || held == 0;
    if (m_touchCount > 0 && (ends || held != m_touchCount)) {
        // A finger more or less starts a new gesture, as the platform's scale gestures do.
        m_cubit->onEndGesture();
        if (ends)
            endPress(m_lastPos, event->type() == QEvent::TouchEnd);
        else
            cancelTap();
        m_touchCount = 0;
    }
    if (!ends && m_touchCount == 0) {
        if (!m_pressed)
            beginPress(centre, held == 1);
        m_touchCount = held;
        m_touchSpan = span;
        m_cubit->onStartGesture(centre, held == 1);
    } else if (!ends) {
        trackPress(centre);
        m_cubit->onUpdateGesture(centre, m_touchSpan > 0 ? span / m_touchSpan : 1.0);
    }
    event->accept();
    onState();
}

void FloorPlanRenderer::onLongPress()
{
    if (!m_pressed || !m_tapCandidate)
        return;
    m_tapCandidate = false;
    tapAt(m_lastPos, true);
    onState();
}

void FloorPlanRenderer::tapAt(QPointF local, bool isLongPress)
{
    if (auto hit = FloorPlanHitTest::hit(m_cubit->state(), roomPaths(), toDisplay(local), isLongPress))
        m_cubit->select(*hit);
}

void FloorPlanRenderer::wheelEvent(QWheelEvent* event)
{
    // Wheel and trackpad belong to the pointer input, which only the desktop has.
    if (!m_cubit || !m_pointerInput)
        return;
    switch (event->phase()) {
    case Qt::ScrollBegin:
        if (overPlan(event->position()))
            m_cubit->onPanZoomStart();
        break;
    case Qt::ScrollUpdate:
    case Qt::ScrollMomentum:
        if (m_cubit->state().mode == FloorPlanGestureMode::moving)
            m_cubit->onPanZoomUpdate(app::FloorPlanPanZoomUpdate { 1, QPointF(event->pixelDelta()) });
        break;
    case Qt::ScrollEnd:
        if (m_cubit->state().mode == FloorPlanGestureMode::moving)
            m_cubit->onPanZoomEnd();
        break;
    case Qt::NoScrollPhase:
        // Qt counts a wheel turned away from the user as positive; the holder expects it negative.
        if (overPlan(event->position()))
            m_cubit->onPointerSignal(app::FloorPlanPointerSignal { true, -QPointF(event->angleDelta()) });
        break;
    }
    event->accept();
    onState();
}

bool FloorPlanRenderer::event(QEvent* event)
{
    const auto type = event->type();
    const bool touch = type == QEvent::TouchBegin || type == QEvent::TouchUpdate || type == QEvent::TouchEnd
        || type == QEvent::TouchCancel;
    if (touch && m_cubit && m_touchGestures) {
        touchEvent(static_cast<QTouchEvent*>(event));
        return true;
    }
    if (type != QEvent::NativeGesture || !m_cubit || !m_pointerInput)
        return QWidget::event(event);
    const auto* gesture = static_cast<QNativeGestureEvent*>(event);
    switch (gesture->gestureType()) {
    case Qt::BeginNativeGesture:
        if (overPlan(gesture->position()))
            m_cubit->onPanZoomStart();
        break;
    case Qt::ZoomNativeGesture:
        m_cubit->onPanZoomUpdate(app::FloorPlanPanZoomUpdate { 1 + gesture->value(), gesture->delta() });
        break;
    case Qt::EndNativeGesture:
        m_cubit->onPanZoomEnd();
        break;
    default:
        return QWidget::event(event);
    }
    onState();
    return true;
}

const QList<QPainterPath>& FloorPlanRenderer::roomPaths()
{
    const auto& rooms = m_cubit->state().rooms;
    // The rooms list is shared between states until new rooms arrive; a kept copy holds its data alive, so
    // the same data pointer means the same rooms.
    if (m_pathRooms.constData() != rooms.constData() || m_pathRooms.size() != rooms.size()) {
        m_pathRooms = rooms;
        m_roomPaths.clear();
        m_labels.clear();
        for (const app::FloorPlanRoom& room : rooms)
            m_roomPaths.append(FloorPlanPath::getPath(room.corners));
    }
    return m_roomPaths;
}

QRectF FloorPlanRenderer::visibleDisplayRect() const
{
    const QRectF area = rect();
    return foundation::toBoundingRect(QList<QPointF> { toDisplay(area.topLeft()), toDisplay(area.topRight()),
        toDisplay(area.bottomLeft()), toDisplay(area.bottomRight()) });
}

void FloorPlanRenderer::applyTransform(QPainter& painter, const FloorPlanRendererState& state) const
{
    painter.translate(areaCentre() + state.offset);
    painter.rotate(90.0 * state.rotation);
    painter.scale(state.scale, state.scale);
    painter.translate(-state.size.width() / 2, -state.size.height() / 2);
}

void FloorPlanRenderer::paintEvent(QPaintEvent*)
{
    if (!m_cubit)
        return;
    const FloorPlanRendererState& state = m_cubit->state();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(rect());
    // The first frame of the page that shows the plan paints every widget of the page; the first picture of
    // a floor takes as long again and comes a turn later.
    if (!m_restCache && !state.rooms.isEmpty() && state.mode != FloorPlanGestureMode::moving) {
        if (!m_firstPicturePending) {
            m_labelsMeasured = 0;
            QTimer::singleShot(bandPauseMs, this, &FloorPlanRenderer::drawFirstPicture);
        }
        m_firstPicturePending = true;
        m_bar->paintShadow(painter);
        return;
    }
    const FloorPlanColors colors = FloorPlanColors::of(currentTheme());
    // A drag that pans keeps the mode idle: its frames shift the picture at rest.
    if (state.mode == FloorPlanGestureMode::moving) {
        paintMoving(painter, state, colors);
    } else {
        m_movingCache.reset();
        paintAtRest(painter, state, colors);
    }
    paintLabels(painter, state);
    paintSelectionRect(painter, state, colors);
    m_bar->paintShadow(painter);
}

void FloorPlanRenderer::paintAtRest(
    QPainter& painter, const FloorPlanRendererState& state, const FloorPlanColors& colors)
{
    const app::FloorPlanIds shown = shownSelected(state);
    if (!m_restCache || !restCacheMatches(*m_restCache, state, colors) || !shiftRestCache(state))
        renderRestCache(state, colors, shown);
    else if (m_restCache->shown != shown && !refreshRestCache(state, shown))
        renderRestCache(state, colors, shown);
    painter.drawImage(QRectF(rect()), m_restCache->image, QRectF(QRect(QPoint(), m_restCache->pixels)));
}

bool FloorPlanRenderer::restCacheMatches(
    const RestCache& cache, const FloorPlanRendererState& state, const FloorPlanColors& colors) const
{
    return cache.scale == state.scale && cache.rotation == state.rotation && cache.size == size()
        && cache.dpr == devicePixelRatioF() && cache.rooms.constData() == state.rooms.constData()
        && cache.rooms.size() == state.rooms.size() && cache.colors == colors;
}

QTransform FloorPlanRenderer::restTransform(const FloorPlanRendererState& state) const
{
    // The picture has no device pixel ratio of its own: its pixels are the screen's.
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&probe);
    painter.scale(devicePixelRatioF(), devicePixelRatioF());
    applyTransform(painter, state);
    return painter.transform();
}

void FloorPlanRenderer::renderRestCache(
    const FloorPlanRendererState& state, const FloorPlanColors& colors, const app::FloorPlanIds& shown)
{
    const double dpr = devicePixelRatioF();
    const QSize pixels = viewPixels();
    QImage image = restImage(pixels);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(restTransform(state));
        paintRooms(painter, state, colors, shown, visibleDisplayRect());
    }
    // A shift clears the spare before it draws, so one of the right size is kept as it is.
    QImage spare = m_restCache ? std::move(m_restCache->spare) : QImage();
    const int spareCleared = m_restCache ? m_restCache->spareCleared : 0;
    const bool spareFits = spare.size() == image.size();
    m_restCache = RestCache { std::move(image), pixels, state.scale, state.offset, state.rotation, size(),
        dpr, state.rooms, colors, shown, spareFits ? std::move(spare) : QImage(),
        spareFits ? spareCleared : 0 };
    // The memory a drag's first shift draws into is taken some frames after this one, not with the whole
    // drawing (its first touch costs as much as a clear) nor on the drag's first frame.
    if (!spareFits)
        QTimer::singleShot(bandPauseMs, this, &FloorPlanRenderer::prepareSpare);
}

QSize FloorPlanRenderer::viewPixels() const
{
    const double dpr = devicePixelRatioF();
    return QSize(static_cast<int>(std::ceil(width() * dpr)), static_cast<int>(std::ceil(height() * dpr)));
}

bool FloorPlanRenderer::clearBand(QImage& image, int& cleared)
{
    if (cleared >= image.height())
        return true;
    const qsizetype line = image.bytesPerLine();
    const int rows = static_cast<int>(
        std::min<qsizetype>(image.height() - cleared, std::max<qsizetype>(1, clearedBandBytes / line)));
    std::memset(image.scanLine(cleared), 0, static_cast<size_t>(line * rows));
    cleared += rows;
    return cleared >= image.height();
}

QImage FloorPlanRenderer::restImage(QSize pixels)
{
    if (!m_restCache && m_firstImage.size() == pixels)
        return std::exchange(m_firstImage, QImage());
    if (m_restCache) {
        const QSize kept = m_restCache->image.size();
        if (kept.width() >= pixels.width() && kept.height() >= pixels.height()
            && qint64 { kept.width() } * kept.height() <= maxKeptArea * pixels.width() * pixels.height())
            return std::move(m_restCache->image);
    }
    return QImage(pixels, QImage::Format_ARGB32_Premultiplied);
}

void FloorPlanRenderer::prepareSpare()
{
    if (!m_restCache)
        return;
    RestCache& cache = *m_restCache;
    if (cache.spare.size() != cache.image.size()) {
        cache.spare = QImage(cache.image.size(), cache.image.format());
        cache.spareCleared = 0;
    }
    if (!clearBand(cache.spare, cache.spareCleared))
        QTimer::singleShot(bandPauseMs, this, &FloorPlanRenderer::prepareSpare);
}

bool FloorPlanRenderer::shiftRestCache(const FloorPlanRendererState& state)
{
    RestCache& cache = *m_restCache;
    if (foundation::samePoint(cache.offset, state.offset))
        return true;
    const QPointF exact = (state.offset - cache.offset) * cache.dpr;
    const QPoint shift(static_cast<int>(std::lround(exact.x())), static_cast<int>(std::lround(exact.y())));
    const QRect bounds(QPoint(), cache.pixels);
    const QRect kept = bounds.intersected(bounds.translated(shift));
    // A shift by part of a pixel would blur what is kept.
    if (std::abs(exact.x() - shift.x()) > wholePixel || std::abs(exact.y() - shift.y()) > wholePixel
        || kept.isEmpty())
        return false;
    // The last picture's memory is drawn into again: a new image on every frame of a drag costs more than
    // drawing it.
    if (cache.spare.size() != cache.image.size())
        cache.spare = QImage(cache.image.size(), cache.image.format());
    cache.spare.fill(Qt::transparent);
    cache.spareCleared = cache.spare.height();
    QPainter painter(&cache.spare);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(kept.topLeft(), cache.image, kept.translated(-shift));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing);
    const QTransform toPixels = restTransform(state);
    // What came into view is drawn by the same rules as the whole picture.
    for (const QRect& strip : QRegion(bounds).subtracted(kept)) {
        painter.resetTransform();
        painter.setClipRect(strip);
        painter.setTransform(toPixels);
        paintRooms(painter, state, cache.colors, cache.shown, toPixels.inverted().mapRect(QRectF(strip)));
    }
    painter.end();
    std::swap(cache.image, cache.spare);
    cache.offset = state.offset;
    return true;
}

bool FloorPlanRenderer::refreshRestCache(const FloorPlanRendererState& state, const app::FloorPlanIds& shown)
{
    RestCache& cache = *m_restCache;
    const auto changed = [&](const QString& id) { return shown.contains(id) != cache.shown.contains(id); };
    // A room's selection changes its fill and the inner half of its border; a glyph's its highlight ring.
    QList<QRectF> parts;
    for (const app::FloorPlanRoom& room : state.rooms) {
        if (!room.corners.isEmpty() && changed(room.id))
            parts.append(foundation::toBoundingRect(room.corners).translated(room.offset));
        for (const app::FloorPlanDevicePosition& position : room.devicePositions) {
            if (changed(position.id))
                parts.append(glyphBox(room.offset + position.position));
        }
        if (parts.size() > maxRefreshedParts)
            return false;
    }
    const QTransform toPixels = restTransform(state);
    const QRect bounds(QPoint(), cache.pixels);
    QPainter painter(&cache.image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QRectF& part : parts) {
        // Whole pixels, cleared and drawn again by the same rules: they end up as a full drawing leaves them.
        const QRect pixels
            = toPixels.mapRect(part).toAlignedRect().adjusted(-1, -1, 1, 1).intersected(bounds);
        if (pixels.isEmpty())
            continue;
        painter.save();
        painter.resetTransform();
        painter.setClipRect(pixels);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(pixels, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setTransform(toPixels);
        paintRooms(painter, state, cache.colors, shown, toPixels.inverted().mapRect(QRectF(pixels)));
        painter.restore();
    }
    cache.shown = shown;
    return true;
}

void FloorPlanRenderer::paintRooms(QPainter& painter, const FloorPlanRendererState& state,
    const FloorPlanColors& colors, const app::FloorPlanIds& shown, const QRectF& within)
{
    const QList<QPainterPath>& paths = roomPaths();
    const QTransform toPixels = painter.transform();
    m_stamps.prepare(toPixels, colors);
    // The antialiased edge: two pixels in plan units.
    const double fringe = state.scale > 0 ? 2 / state.scale : 0;
    // Outlines are drawn through the plan's transform, glyphs copied in pixels.
    painter.resetTransform();
    for (qsizetype i = 0; i < state.rooms.size(); ++i) {
        const app::FloorPlanRoom& room = state.rooms[i];
        const QPainterPath& path = paths[i];
        if (!room.corners.isEmpty()
            && !path.boundingRect().translated(room.offset).adjusted(-1, -1, 1, 1).intersects(within))
            continue;
        if (!room.corners.isEmpty()) {
            const bool selected = shown.contains(room.id);
            painter.save();
            painter.setTransform(QTransform::fromTranslate(room.offset.x(), room.offset.y()) * toPixels);
            // The border is clipped to the outline, as the room's paint is.
            painter.setClipPath(path, Qt::IntersectClip);
            FloorPlanPainter::paintRoom(painter, path, selected ? colors.background : colors.foreground,
                selected ? colors.foreground : colors.background);
            painter.restore();
        }
        for (const app::FloorPlanDevicePosition& position : room.devicePositions) {
            const QPointF centre = room.offset + position.position;
            if (position.opacity == app::OmOpacity::invisible
                || !glyphBox(centre).adjusted(-fringe, -fringe, fringe, fringe).intersects(within))
                continue;
            m_stamps.paint(painter, position, centre, shown.contains(position.id));
        }
    }
    painter.setTransform(toPixels);
}

void FloorPlanRenderer::paintMoving(
    QPainter& painter, const FloorPlanRendererState& state, const FloorPlanColors& colors)
{
    if (!movingCacheFits(state, colors))
        renderMovingCache(state, colors);
    const QPointF now = areaCentre() + state.offset;
    const MovingCache& cache = *m_movingCache;
    painter.save();
    painter.translate(now);
    painter.scale(state.scale / cache.scale, state.scale / cache.scale);
    painter.translate(-(areaCentre() + cache.offset));
    painter.drawImage(cache.rect, cache.image);
    painter.restore();
}

bool FloorPlanRenderer::movingCacheFits(
    const FloorPlanRendererState& state, const FloorPlanColors& colors) const
{
    if (!m_movingCache || m_movingCache->rotation != state.rotation
        || m_movingCache->rooms.constData() != state.rooms.constData()
        || m_movingCache->selectedIds != state.selectedIds || !(m_movingCache->colors == colors))
        return false;
    // Only what of the plan is in view has to be in the picture.
    const QRectF inView = QRectF(rect()).intersected(planOnScreen(state));
    if (inView.isEmpty())
        return true;
    const MovingCache& cache = *m_movingCache;
    const double k = state.scale / cache.scale;
    const QPointF now = areaCentre() + state.offset;
    const QPointF then = areaCentre() + cache.offset;
    const QRectF needed(then + (inView.topLeft() - now) / k, then + (inView.bottomRight() - now) / k);
    return cache.rect.contains(needed.normalized());
}

QRectF FloorPlanRenderer::planOnScreen(const FloorPlanRendererState& state) const
{
    const QSizeF size = state.size;
    const QRectF plan = foundation::toBoundingRect(QList<QPointF> { state.toScreen(QPointF(0, 0)),
        state.toScreen(QPointF(size.width(), 0)), state.toScreen(QPointF(0, size.height())),
        state.toScreen(QPointF(size.width(), size.height())) });
    // Glyphs and borders reach a little past the floor's box.
    const double reach = state.scale;
    return plan.translated(areaCentre()).adjusted(-reach, -reach, reach, reach);
}

void FloorPlanRenderer::renderMovingCache(const FloorPlanRendererState& state, const FloorPlanColors& colors)
{
    // The visible area and half of it again on every side, as far as the plan reaches: a pan then shifts the
    // picture and only a long one draws it again.
    const QRectF area = rect();
    QRectF covered
        = area.adjusted(-area.width() / 2, -area.height() / 2, area.width() / 2, area.height() / 2);
    covered = covered.intersected(planOnScreen(state));
    if (covered.isEmpty())
        covered = QRectF(0, 0, 1, 1);
    const double dpr = devicePixelRatioF();
    QImage image(static_cast<int>(std::ceil(covered.width() * dpr)),
        static_cast<int>(std::ceil(covered.height() * dpr)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(-covered.topLeft());
        applyTransform(painter, state);
        const QRectF visible = foundation::toBoundingRect(
            QList<QPointF> { toDisplay(covered.topLeft()), toDisplay(covered.topRight()),
                toDisplay(covered.bottomLeft()), toDisplay(covered.bottomRight()) });
        FloorPlanPainter::paintFloor(painter, state.rooms, colors, state.selectedIds, visible);
    }
    m_movingCache = MovingCache { std::move(image), covered, state.scale, state.offset, state.rotation,
        state.rooms, state.selectedIds, colors };
}

std::optional<FloorPlanRenderer::LabelSpot> FloorPlanRenderer::labelSpot(
    const FloorPlanRendererState& state, const app::FloorPlanRoom& room) const
{
    if (room.corners.isEmpty() || room.name.isEmpty())
        return std::nullopt;
    const double margin = labelMargin * state.scale;
    const double width = state.getRoomWidth(room) - 2 * margin;
    const QPointF topLeft = areaCentre() + state.getLabelPos(room) + QPointF(margin, margin);
    if (width <= 2 * labelPadding
        || !QRectF(rect()).intersects(QRectF(topLeft, QSizeF(width, 2 * FloorPlanLabels::maxFont))))
        return std::nullopt;
    return LabelSpot { topLeft, width - 2 * labelPadding };
}

bool FloorPlanRenderer::measureLabels()
{
    const FloorPlanRendererState& state = m_cubit->state();
    // New rooms drop the labels measured so far: they belong to the rooms the paths were made for.
    if (m_pathRooms.constData() != state.rooms.constData())
        m_labelsMeasured = 0;
    roomPaths();
    QElapsedTimer slice;
    slice.start();
    const QFont labelFont = font();
    while (m_labelsMeasured < state.rooms.size()) {
        const app::FloorPlanRoom& room = state.rooms[m_labelsMeasured++];
        if (const auto spot = labelSpot(state, room))
            m_labels.of(room, spot->textWidth, labelFont);
        if (slice.elapsed() >= labelSliceMs)
            break;
    }
    return m_labelsMeasured >= state.rooms.size();
}

void FloorPlanRenderer::paintLabels(QPainter& painter, const FloorPlanRendererState& state)
{
    const QColor background = currentTheme().color(OmColorExtension::floorPlanLabelBackground);
    const QColor text = currentTheme().color(OmColorExtension::floorPlanLabelText);
    const QFont baseFont = font();
    QFont labelFont = baseFont;
    painter.save();
    for (const app::FloorPlanRoom& room : state.rooms) {
        const auto spot = labelSpot(state, room);
        if (!spot)
            continue;
        const FloorPlanLabels::Label& label = m_labels.of(room, spot->textWidth, baseFont);
        const QRectF box(spot->topLeft, label.textSize + QSizeF(2 * labelPadding, 2 * labelPadding));
        painter.setBrush(background);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(box, labelRadius, labelRadius);
        painter.setPen(text);
        labelFont.setPixelSize(label.fontSize);
        painter.setFont(labelFont);
        painter.drawStaticText(box.topLeft() + QPointF(labelPadding, labelPadding), label.laidOut);
    }
    painter.restore();
}

void FloorPlanRenderer::paintSelectionRect(
    QPainter& painter, const FloorPlanRendererState& state, const FloorPlanColors& colors)
{
    if (state.mode != FloorPlanGestureMode::selecting)
        return;
    QColor fill = colors.highlight;
    fill.setAlpha(selectionFillAlpha);
    painter.save();
    painter.setBrush(fill);
    painter.setPen(QPen(colors.highlight, selectionBorder));
    painter.drawRect(state.selectionRect());
    painter.restore();
}

} // namespace ui
