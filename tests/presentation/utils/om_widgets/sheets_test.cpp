/*
 * Exercises side sheets, bottom sheets, the context menu and snack bars on the overlay layer of a
 * test window. A modal sheet becomes a route of that layer: the test ends it with a value, a
 * click, Escape or the loss of the window, and then looks at what the waiting side received. A
 * persistent sheet stays out of the route list and follows its page, while snack bars queue in the
 * layer's messenger. Slides run in real time, so tests call settle() before they measure or click
 * a sheet.
 */
#include "kit_fixture.h"

#include "domain/quorvane_system/communication/communication_error_exception.h"
#include "foundation/async/time_source.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/errors/failure_content.h"
#include "presentation/utils/om_widgets/om_bottom_sheet.h"
#include "presentation/utils/om_widgets/om_context_menu.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_side_sheet.h"
#include "presentation/utils/om_widgets/om_snack_bar.h"
#include "presentation/utils/om_widgets/om_snack_bar_messenger.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/side_sheet_handler.h"
#include "presentation/utils/styles/om_responsive.h"
#include "support/run_task.h"
#include "support/wait_until.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

using namespace ui;
using namespace std::chrono_literals;

struct WidthCase
{
    QSizeF window;
    double width;
};

class SideSheetWidth : public testing::TestWithParam<WidthCase>
{
};

TEST_P(SideSheetWidth, HalfOnTabletsElseFourFifths)
{
    // Compared with a small tolerance, since a factor such as four fifths has no exact binary
    // form.
    EXPECT_DOUBLE_EQ(OmSideSheet::responsiveSideSheetWidth(GetParam().window), GetParam().width);
}

// A window of 1280 by 900 gets half its width, 640, but 1920 by 1080 gets four fifths, 1536, so a
// larger window alone does not lead to half. The last two cases pin the lower height limit: at
// 1200 wide, going from 649 to 650 pixels high moves the result from 960 (four fifths) to 600
// (half).
INSTANTIATE_TEST_SUITE_P(Windows, SideSheetWidth,
    testing::Values(WidthCase { { 1280, 900 }, 640 }, WidthCase { { 1920, 1080 }, 1536 },
        WidthCase { { 640, 480 }, 512 }, WidthCase { { 1200, 649 }, 960 }, WidthCase { { 1200, 650 }, 600 }));

class Sheets : public KitFixture
{
protected:
    OmOverlayLayer* layer() const { return OmOverlayLayer::of(window.get()); }

    // Lets a sheet's slide (300 ms) finish, with room for a busy machine.
    static void settle() { test::waitOwnTime(std::chrono::milliseconds(450)); }
};

TEST_F(Sheets, SideSheetSlidesInAtTheRightEdgeAndEndsWithItsValue)
{
    // The outer optional tells whether the wait has ended, the inner one whether it ended with a
    // value. A single optional could not tell a dismissed sheet from one that is still open. It is
    // declared before the task that writes to it, so it is also destroyed later.
    std::optional<std::optional<QVariant>> result;
    auto* content = new QLabel(QStringLiteral("content"));
    auto sheet
        = [](QWidget* context, QWidget* child, std::optional<std::optional<QVariant>>* out) -> QCoro::Task<> {
        *out = co_await OmSideSheet::right(child, context);
    };
    auto task = sheet(window.get(), content, &result);
    settle();
    ASSERT_NE(layer()->topRoute(), nullptr);
    QWidget* panel = layer()->topRoute()->panel();
    // The place is polled because a slide on a slow machine can outlast settle(). In a window of
    // 1280 by 900 the sheet takes the right half, from x = 640.
    EXPECT_TRUE(QTest::qWaitFor([panel] { return panel->geometry() == QRect(640, 0, 640, 900); }, 3000))
        << panel->geometry().x();
    EXPECT_FALSE(result.has_value());
    // The pop starts from the child and not from the panel, as a widget inside the sheet would do
    // it.
    OmOverlayLayer::pop(content, QVariant(42));
    QTest::qWait(1);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->value_or(QVariant()).toInt(), 42);
}

TEST_F(Sheets, TapOutsideOrEscapeDismissesWithoutValue)
{
    // Both rounds share one window, so the second also shows that the first sheet left the layer
    // usable.
    for (const bool byEscape : { false, true }) {
        std::optional<std::optional<QVariant>> result;
        auto sheet = [](QWidget* context, std::optional<std::optional<QVariant>>* out) -> QCoro::Task<> {
            *out = co_await OmSideSheet::right(new QLabel(QStringLiteral("x")), context);
        };
        auto task = sheet(window.get(), &result);
        settle();
        // The click at (10, 10) lies left of the sheet, which starts at x = 640, and so hits the
        // layer around it. The key goes to the panel itself.
        if (byEscape)
            QTest::keyClick(layer()->topRoute()->panel(), Qt::Key_Escape);
        else
            QTest::mouseClick(layer(), Qt::LeftButton, {}, QPoint(10, 10));
        // The waiting side is resumed at once and not after the slide out, so this short wait is
        // enough.
        QTest::qWait(1);
        ASSERT_TRUE(result.has_value()) << byEscape;
        EXPECT_FALSE(result->has_value());
        // Lets the slide out end before the next round opens a sheet and before the routes are
        // counted.
        settle();
    }
    EXPECT_TRUE(layer()->routes().isEmpty());
}

TEST_F(Sheets, ClosingTheWindowEndsTheWaitWithoutValue)
{
    std::optional<std::optional<QVariant>> result;
    auto sheet = [](QWidget* context, std::optional<std::optional<QVariant>>* out) -> QCoro::Task<> {
        *out = co_await OmSideSheet::right(new QLabel(QStringLiteral("x")), context);
    };
    auto task = sheet(window.get(), &result);
    settle();
    // The layer goes with its window, so layer() must not be called after this. The coroutine
    // still has to be resumed, or its caller would wait for ever.
    window.reset();
    QTest::qWait(1);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->has_value());
}

struct HandlerCase
{
    const char* name;
    // Without a value the sheet is dismissed instead of popped.
    std::optional<QVariant> closeWith;
    // Deletes the page that opened the sheet while the sheet is still open.
    bool callerGoneFirst;
    QList<int> delivered;
};

class Handler : public Sheets, public testing::WithParamInterface<HandlerCase>
{
};

TEST_P(Handler, HandsOnlyARealValueToALivingCaller)
{
    const HandlerCase& c = GetParam();
    auto* page = add(new QWidget);
    auto* child = new QLabel(QStringLiteral("pick"));
    QList<int> delivered;
    // Refers to a local list, so the list has to outlive the task; being declared earlier, it
    // does.
    SideSheetHandler::OnResult onResult = [&delivered](QVariant value) -> QCoro::Task<> {
        delivered << value.toInt();
        co_return;
    };
    auto task = SideSheetHandler::openSideSheet(page, child, onResult);
    settle();
    // child must not go with the page, since the pop below still starts from it.
    if (c.callerGoneFirst)
        delete page;
    if (c.closeWith)
        OmOverlayLayer::pop(child, *c.closeWith);
    else
        layer()->topRoute()->finish(std::nullopt);
    settle();
    // A dismissal must not run the callback at all: run with an empty QVariant, it would add
    // toInt(), which is 0, and the list would be { 0 } instead of empty.
    EXPECT_EQ(delivered, c.delivered);
}

INSTANTIATE_TEST_SUITE_P(Cases, Handler,
    testing::Values(HandlerCase { "value", QVariant(7), false, { 7 } },
        HandlerCase { "dismissed", std::nullopt, false, {} },
        HandlerCase { "callerGone", QVariant(7), true, {} }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sheets, ContextMenuRunsEnabledEntriesAndStaysOpen)
{
    QStringList tapped;
    // The flag that closes each entry enables it: "Rename" can be used, "Delete" cannot. The
    // second list has a title but no entries.
    const QList<OmContextMenuList> lists
        = { { QStringLiteral("Group"),
                { { QStringLiteral("RenameEntry"), QStringLiteral("Rename"), AppIcons::pencilWrite,
                      [&tapped] { tapped << QStringLiteral("rename"); }, true },
                    { QStringLiteral("DeleteEntry"), QStringLiteral("Delete"), AppIcons::deleteBin,
                        [&tapped] { tapped << QStringLiteral("delete"); }, false } } },
              { QStringLiteral("Empty"), {} } };
    auto task = OmContextMenu::right(window.get(), lists, QStringLiteral("Version 1.0"));
    settle();
    auto* rename = find<OmContextMenuEntry>("RenameEntry");
    auto* remove = find<OmContextMenuEntry>("DeleteEntry");
    ASSERT_NE(rename, nullptr);
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(rename, Qt::LeftButton);
    QTest::mouseClick(remove, Qt::LeftButton);
    // The same entry is now used by keyboard, so "rename" is expected twice, once for the click
    // and once for Return, and "delete" not at all.
    rename->setFocus();
    QTest::keyClick(rename, Qt::Key_Return);
    EXPECT_EQ(tapped, (QStringList { QStringLiteral("rename"), QStringLiteral("rename") }));
    EXPECT_NE(layer()->topRoute(), nullptr);
    // Two headers for two lists: the empty list still shows its title.
    EXPECT_EQ(find<QWidget>("OmContextMenu")->findChildren<OmContextMenuListHeader*>().size(), 2);
    EXPECT_NE(find("OmContextMenuFooter"), nullptr);
    // The disabled entry is marked by a graphics effect, so it looks different as well as ignoring
    // clicks.
    EXPECT_NE(remove->graphicsEffect(), nullptr);
}

TEST_F(Sheets, BottomMenuCancelClosesTheSheetWithoutOwnHandler)
{
    // The button's text must come from the localisation handed to the sheet, which is why the test
    // picks German and expects "Abbrechen".
    const auto german = l10n::lookupAppLocalizations(QStringLiteral("de"));
    auto* sheet
        = new OmBottomSheetForMenu({ new QLabel(QStringLiteral("Entry")) }, *german, {}, window.get());
    EXPECT_EQ(sheet->findChild<OmTonalButton*>()->text(), QStringLiteral("Abbrechen"));
    // The sheet is pushed directly and not through showModal(), so the test sets the window's
    // width itself and keeps the sheet's own height.
    OmOverlayRoute* route = layer()->push(sheet, OmOverlayRoute::Edge::bottom);
    sheet->resize(window->width(), sheet->height());
    settle();
    std::optional<std::optional<QVariant>> result;
    // No coroutine waits here, so the route's closed signal supplies the result. The outer
    // optional again tells "closed" apart from "closed with a value".
    QObject::connect(
        route, &OmOverlayRoute::closed, [&result](std::optional<QVariant> value) { result = value; });
    QTest::mouseClick(find("BottomSheetCancelButton"), Qt::LeftButton);
    QTest::qWait(1);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->has_value());
    EXPECT_NE(find("BottomSheetDragIndicator"), nullptr);
}

TEST_F(Sheets, ModalBottomSheetSpansTheWindowBottomAndEndsWithItsValue)
{
    std::optional<std::optional<QVariant>> result;
    auto* content = new QLabel(QStringLiteral("control"));
    auto open
        = [](QWidget* context, QWidget* sheet, std::optional<std::optional<QVariant>>* out) -> QCoro::Task<> {
        *out = co_await OmBottomSheet::showModal(sheet, context);
    };
    auto task = open(window.get(), new OmBottomSheet(content, nullptr, 190), &result);
    settle();
    ASSERT_NE(layer()->topRoute(), nullptr);
    // The sheet is 190 high in a window 900 high, so its top is at 900 - 190 = 710.
    EXPECT_EQ(layer()->topRoute()->panel()->geometry(), QRect(0, 710, 1280, 190));
    OmOverlayLayer::pop(content, QVariant(3));
    QTest::qWait(1);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->value_or(QVariant()).toInt(), 3);
}

// A page frame with a button, standing at the right of a 200 pixel wide column.
class PersistentSheet : public Sheets
{
protected:
    void SetUp() override
    {
        Sheets::SetUp();
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        auto* side = new QWidget;
        side->setFixedWidth(200);
        row->addWidget(side);
        page = new QWidget;
        auto* pageColumn = new QVBoxLayout(page);
        button = new QPushButton(QStringLiteral("On the page"));
        pageColumn->addWidget(button, 0, Qt::AlignTop);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        row->addWidget(page, 1);
        column->setContentsMargins(0, 0, 0, 0);
        column->addLayout(row);
        // Lets the layout give the page its place before the sheet is positioned over it.
        QTest::qWait(1);
        sheet = new OmBottomSheetForMenu(
            { new QLabel(QStringLiteral("Delete")) }, QStringLiteral("Cancel"), {}, window.get());
        route = OmBottomSheet::showPersistent(sheet, page);
        QObject::connect(
            route, &OmOverlayRoute::closed, &alive, [this](std::optional<QVariant>) { ++closings; });
        settle();
    }

    QWidget* page = nullptr;
    QPushButton* button = nullptr;
    OmBottomSheetForMenu* sheet = nullptr;
    // The route is deleted once it has closed, and the guarded pointer then turns null, which a
    // test checks.
    QPointer<OmOverlayRoute> route;
    int clicks = 0;
    int closings = 0;
    // Ends the count before the window, and with it the sheet, goes with the base fixture.
    QObject alive;
};

TEST_F(PersistentSheet, StandsAtTheBottomOfItsPageWhichStaysUsable)
{
    // The page starts 200 pixels from the window's left, so its position is mapped to window
    // coordinates before it is compared with the sheet's.
    const QRect pageArea(page->mapTo(window.get(), QPoint()), page->size());
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. For a page from 0 to
    // 899 and a sheet 190 high the top would be 899 + 1 - 190 = 710.
    EXPECT_EQ(sheet->geometry(),
        QRect(pageArea.left(), pageArea.bottom() + 1 - sheet->height(), pageArea.width(), sheet->height()));
    EXPECT_TRUE(layer()->routes().isEmpty());
    // Seen where it slid to: the layer lets the whole sheet through and stands above the page.
    EXPECT_TRUE((QRegion(sheet->geometry()) - layer()->mask()).isEmpty());
    // Qt paints siblings in the order of the child list, so the last child is the topmost.
    EXPECT_EQ(layer()->parentWidget()->children().constLast(), layer());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // Neither Escape nor a click beside the sheet closes it.
    button->setFocus();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    // The point lies in the 200 pixel wide column beside the page.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(100, 10));
    QTest::qWait(1);
    EXPECT_EQ(closings, 0);
    EXPECT_TRUE(sheet->isVisible());
}

TEST_F(PersistentSheet, HidesWithItsPageAndClosesWhenThePageGoes)
{
    // Hiding is not closing: the sheet follows the page's visibility at once, without a turn of
    // the event loop, and closings stays at 0.
    page->hide();
    EXPECT_FALSE(sheet->isVisible());
    page->show();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(closings, 0);
    delete page;
    QTest::qWait(1);
    EXPECT_EQ(closings, 1);
    // The closed signal comes early; the route itself goes only after the slide out.
    settle();
    EXPECT_TRUE(route.isNull());
}

TEST_F(PersistentSheet, ItsOwnCancelButtonClosesIt)
{
    // The sheet was built with an empty cancel handler, so the closing must come from the button's
    // default behaviour.
    QTest::mouseClick(find("BottomSheetCancelButton"), Qt::LeftButton);
    QTest::qWait(1);
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(page->isVisible());
}

class SnackBars : public Sheets
{
protected:
    OmSnackBarMessenger* messenger() const { return layer()->messenger(); }
    // The key given in the options becomes the bar's object name. An empty string means that no
    // bar is shown.
    QString shownKey() const
    {
        return messenger()->current() ? messenger()->current()->objectName() : QString();
    }
};

TEST_F(SnackBars, QueueShowsOneBarAtATimeAndCallsEachCallbackOnce)
{
    // Shrinks the 20 seconds of each bar to 200 ms.
    foundation::TimeSource::ScopedScale fast(0.01);
    QStringList log;
    const auto request = [this, &log](const char* key) {
        OmSnackBar::Options options;
        options.key = QString::fromLatin1(key);
        // Captures the pointer and not the text behind it, which is fine for string literals as
        // they live as long as the program.
        options.snackBarCallback
            = [&log, key] { log << QStringLiteral("closed ") + QString::fromLatin1(key); };
        OmSnackBar::showSnackBar(
            window.get(), 20s, QStringLiteral("message"), QStringLiteral("title"), options);
    };
    request("First");
    request("Second");
    // Nothing shows within the step that asked.
    EXPECT_EQ(messenger()->current(), nullptr);
    QTest::qWait(1);
    EXPECT_EQ(shownKey(), QStringLiteral("First"));
    // The bar on show is no longer counted as queued, so two requests leave one.
    EXPECT_EQ(messenger()->queued(), 1);
    // Twenty of the 200 ms pass, so the first bar must still be there.
    QTest::qWait(20);
    EXPECT_EQ(shownKey(), QStringLiteral("First"));

    ASSERT_TRUE(QTest::qWaitFor([this] { return shownKey() == QStringLiteral("Second"); }, 3000));
    // The first bar's callback has run by the time the second bar stands.
    EXPECT_EQ(log, QStringList { QStringLiteral("closed First") });
    ASSERT_TRUE(QTest::qWaitFor([&log] { return log.size() == 2; }, 3000));
    // Extra time in which a callback that runs twice would show up in the log.
    QTest::qWait(80);
    EXPECT_EQ(log, (QStringList { QStringLiteral("closed First"), QStringLiteral("closed Second") }));
    EXPECT_EQ(messenger()->current(), nullptr);
}

TEST_F(SnackBars, RemovingOrClosingTheCurrentBarLetsTheNextFollow)
{
    QStringList log;
    for (const char* key : { "A", "B", "C" }) {
        OmSnackBar::Options options;
        options.key = QString::fromLatin1(key);
        options.showCloseButton = true;
        options.snackBarCallback = [&log, key] { log << QString::fromLatin1(key); };
        // With 300 seconds no bar can run out during the test, so each change comes from the
        // test's own steps.
        OmSnackBar::showSnackBar(window.get(), 300s, QStringLiteral("m"), QStringLiteral("t"), options);
    }
    QTest::qWait(1);
    OmSnackBar::removeCurrentSnackBar(window.get());
    QTest::qWait(1);
    EXPECT_EQ(shownKey(), QStringLiteral("B"));
    QTest::mouseClick(
        find("B")->findChild<QWidget*>(QStringLiteral("OmSnackBarCloseButton")), Qt::LeftButton);
    QTest::qWait(1);
    EXPECT_EQ(shownKey(), QStringLiteral("C"));
    // "C" is missing because it is still on show: a callback runs when its bar ends, whether it
    // was removed or closed by its button.
    EXPECT_EQ(log, (QStringList { QStringLiteral("A"), QStringLiteral("B") }));
}

TEST_F(SnackBars, AFailureShowsItsTitleAndMessage)
{
    FailureContent::showSnackBar(window.get(),
        std::make_exception_ptr(domain::CommunicationErrorException(domain::CommunicationError::noAnswer)));
    ASSERT_TRUE(QTest::qWaitFor([this] { return messenger()->current() != nullptr; }, 1000));
    QStringList texts;
    // Collected in the order of the bar's children, so the title has to come before the message.
    for (const OmLabel* label : messenger()->current()->findChildren<OmLabel*>())
        texts << label->text();
    EXPECT_EQ(texts,
        (QStringList { QStringLiteral("Communication with Quorvane failed (C2)"),
            QStringLiteral("Please try again or briefly disconnect the power supply.") }));
}

struct BarWidthCase
{
    QSize window;
    int width;
};

class SnackBarWidth : public SnackBars, public testing::WithParamInterface<BarWidthCase>
{
};

TEST_P(SnackBarWidth, DialogWidthOnlyInLandscapeOffPhones)
{
    openWindow(GetParam().window);
    OmSnackBar::Options options;
    options.buttonLabel = QStringLiteral("Reload");
    OmSnackBar::showSnackBar(window.get(), 5s, QStringLiteral("m"), QStringLiteral("t"), options);
    QTest::qWait(1);
    ASSERT_NE(messenger()->current(), nullptr);
    EXPECT_EQ(messenger()->current()->width(), GetParam().width);
    // A label without a callback gives a button that cannot be pressed.
    EXPECT_FALSE(messenger()->current()->findChild<OmTonalButton*>()->isPressable());
}

// In landscape, 1280 by 900 gives the dialog width 832. The portrait window gives 900 - 32 = 868,
// and 640 by 480, though landscape, counts as a phone and gives 640 - 32 = 608.
INSTANTIATE_TEST_SUITE_P(Windows, SnackBarWidth,
    testing::Values(BarWidthCase { { 1280, 900 }, 832 }, BarWidthCase { { 900, 1280 }, 900 - 32 },
        BarWidthCase { { 640, 480 }, 640 - 32 }));

} // namespace
