/*
 * Checks that names from outside reach the screen as the characters they hold, with no markup
 * rendered and no row pushed out of the window. The fixture loads a realistic installation into
 * the test controller and rewrites its names before the test logs in. A table of pages is then
 * opened in one session; at each page the visible widgets become ShownText records, pairing the
 * string a widget was given with what a user sees of it, and the names are looked for there. A
 * second test checks the PlainText helper on bare widgets.
 */
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "presentation/quorvane_session/root_page/quorvane_session_root_page.h"
#include "presentation/scenes/scene_overview_page.h"
#include "presentation/utils/om_widgets/centered_tab_bar.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_tab.h"
#include "presentation/utils/om_widgets/plain_text.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/device_assignments_route_args.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/routes/tabs_router_view.h"
#include "support/controller/realistic_installation.h"
#include "support/run_task.h"
#include "support/ui/screen/screen_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextDocument>
#include <QWindow>

#include <functional>
#include <map>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Json = test::ResourceStore::Json;

// Names a plan, a controller or a file may hold that Qt would render instead of showing.
const QString bold = QStringLiteral("<b>x</b>");
const QString image = QStringLiteral("<img src=x>");
const QString entity = QStringLiteral("&amp;");
const QString rightToLeft = QString::fromUtf8("מגדל צפון");

// The 15 characters repeated 27 times give 405, cut to 400. Index 399 then falls on the space
// after "hall" (26 * 15 + 9), which any trimming would remove, so a full stop takes its place and
// the length stays at 400.
QString longName()
{
    QString name = QStringLiteral("Long hall name ").repeated(27).left(400);
    name[399] = u'.';
    return name;
}

const QStringList outsideNames { bold, image, entity, rightToLeft, longName() };

// Every name of the installation the pages show, replaced by one of the outside names.
const std::map<std::string, QString> renamed {
    { "Office", bold },
    { "Meeting room", image },
    { "Corridor", entity },
    { " Storage ", longName() },
    { "Head office", rightToLeft },
    { " Ground floor ", longName() },
    { "First floor", bold },
    { "Morning", image },
    { "Evening", longName() },
    { "Cleaning", rightToLeft },
    { "Workdays", bold },
    { "  Weekend  ", entity },
};

// The groups in the rooms of the ground floor, so that the pages filtered to it show them.
const std::map<std::string, Json> roomGroups {
    { "r1", Json::array({ "g1", "g3", "g4" }) },
    { "r2", Json::array({ "g2" }) },
};

// Edits the JSON in place, going down through arrays and objects. A string under the key "name" is
// replaced when it equals a key of renamed, spaces included: " Storage " matches, "Storage" does
// not. Names outside the map stay as they are.
void rename(Json& value)
{
    if (value.is_array()) {
        for (Json& item : value)
            rename(item);
        return;
    }
    if (!value.is_object())
        return;
    // Room r1 gets the groups g1, g3 and g4 in place of its own list. The id is read as a string
    // once both keys are present; get would throw on a number.
    if (value.contains("groupIds") && value.contains("id")
        && roomGroups.contains(value["id"].get<std::string>()))
        value["groupIds"] = roomGroups.at(value["id"].get<std::string>());
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it.key() == "name" && it->is_string()) {
            const auto found = renamed.find(it->get<std::string>());
            if (found != renamed.end())
                *it = found->second.toStdString();
        } else {
            rename(*it);
        }
    }
}

// What Qt shows of a text property that may render markup (a tooltip, a label of automatic format).
QString asShown(const QString& text)
{
    // Qt guesses the format from the content, so the same guess is made here: "<b>x</b>" counts as
    // markup and comes back as "x", while "Office" is returned untouched.
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// A text on screen: what the widget was given and what the user sees of it.
struct ShownText
{
    QString given;
    QString shown;
    QString where;
    // Where it stands, in the window's coordinates.
    QRect area;
};

QString describe(const QWidget& widget)
{
    return QString::fromLatin1(widget.metaObject()->className()) + u' ' + widget.objectName();
}

// The checks are independent, so one widget can give several records, for example its text and its
// tooltip. A widget of none of these types and without a tooltip gives an empty list.
std::vector<ShownText> textsOf(QWidget& widget, const QRect& area)
{
    std::vector<ShownText> texts;
    const QString where = describe(widget);
    if (const auto* label = qobject_cast<ui::OmLabel*>(&widget))
        texts.push_back({ label->text(), label->text(), where, area });
    if (const auto* label = qobject_cast<QLabel*>(&widget)) {
        const bool plain = label->textFormat() == Qt::PlainText;
        texts.push_back({ label->text(), plain ? label->text() : asShown(label->text()), where, area });
    }
    if (const auto* edit = qobject_cast<QLineEdit*>(&widget))
        texts.push_back({ edit->text(), edit->text(), where, area });
    if (const auto* button = qobject_cast<QAbstractButton*>(&widget))
        texts.push_back({ button->text(), button->text(), where, area });
    if (const auto* box = qobject_cast<QComboBox*>(&widget))
        texts.push_back({ box->currentText(), box->currentText(), where, area });
    if (!widget.toolTip().isEmpty())
        texts.push_back(
            { widget.toolTip(), asShown(widget.toolTip()), where + QStringLiteral(" (tooltip)"), area });
    return texts;
}

// The pages that show names from the controller, over an installation whose names are markup, an entity,
// right-to-left text and a 400-character name: each must show those characters, nothing rendered.
class PlainTextScreensTest : public test::ScreenFixture
{
protected:
    PlainTextScreensTest() { persona = test::Persona::apexSuperuser(); }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        test::installRealisticScheduledInstallation(*controller);
        // A copy of the map, so that set() in the loop can change the store without disturbing the
        // iteration.
        const QMap<QString, Json> objects = controller->resources().objects();
        for (auto it = objects.begin(); it != objects.end(); ++it) {
            Json named = it.value();
            rename(named);
            controller->resources().set(it.key(), std::move(named));
        }
    }

    // A snapshot of the widgets below the window that are visible now. Hidden ones are skipped, so
    // a hidden page cannot satisfy a check meant for the page in front.
    std::vector<ShownText> shownTexts() const
    {
        std::vector<ShownText> texts;
        for (QWidget* widget : root().findChildren<QWidget*>()) {
            if (!widget->isVisible())
                continue;
            const QRect area(widget->mapTo(&root(), QPoint(0, 0)), widget->size());
            for (ShownText& text : textsOf(*widget, area))
                texts.push_back(std::move(text));
        }
        return texts;
    }
    // A name broken into lines by its label still shows its characters.
    static bool showsName(const ShownText& text, const QString& name)
    {
        // simplified() turns each run of whitespace into one space on both sides, so a line break
        // after "hall" still matches the space in the name. A name inside a longer text counts
        // too.
        return text.shown.simplified().contains(name.simplified());
    }
    static bool shows(const std::vector<ShownText>& texts, const QString& name)
    {
        return std::any_of(
            texts.begin(), texts.end(), [&name](const ShownText& text) { return showsName(text, name); });
    }
    static QString listing(const std::vector<ShownText>& texts)
    {
        QStringList lines;
        for (const ShownText& text : texts) {
            if (!text.given.isEmpty())
                lines.append(text.where + QStringLiteral(": ") + text.given.left(60));
        }
        return lines.join(u'\n');
    }
    // Takes a new snapshot on each poll, because a page may still be building its widgets, and
    // needs the names together in one snapshot. A timeout gives false instead of a failure, so the
    // caller can report which name is missing.
    bool waitForNames(const QStringList& names)
    {
        return waitUntil(
            [this, &names] {
                const std::vector<ShownText> texts = shownTexts();
                return std::all_of(
                    names.begin(), names.end(), [&texts](const QString& name) { return shows(texts, name); });
            },
            10s);
    }

    void showTab(const QString& tab)
    {
        sessionRoot()->tabsRouter().showTab(tab);
        QTest::qWait(100);
    }
    void showSchedules()
    {
        showTab(ui::routes::scenesTab);
        ASSERT_TRUE(waitUntil([this] { return find(ui::routes::sceneOverview) != nullptr; }));
        find<ui::SceneOverviewPage>(ui::routes::sceneOverview)->tabBar()->bar()->setCurrentIndex(1);
    }
    // Selects room r1 before opening the tab; roomGroups decides which groups that room has. The
    // overview page must stand before the push, because the router is looked up from that widget
    // and the result of find is dereferenced.
    void showAssignment()
    {
        const auto filter = ui::HolderProvider::read<app::StructureFilterCubit>(*sessionRoot());
        const auto selecting = test::runTask(filter->selectStructure(QStringLiteral("r1")), 10s);
        ASSERT_TRUE(selecting.finished && !selecting.threw());
        showTab(ui::routes::structuresTab);
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("StructureOverviewPage")) != nullptr; }));
        ui::RouterView::around(*find(QStringLiteral("StructureOverviewPage")))
            ->push(ui::PageRouteInfo(ui::routes::deviceAssignments,
                std::make_shared<const ui::DeviceAssignmentsRouteArgs>(false)));
    }
};

TEST_F(PlainTextScreensTest, EveryPageShowsOutsideNamesAsTheirCharacters)
{
    logInToSessionRoot();
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("DashboardPage")) != nullptr; }, 20s));
    // The lists, not the floor plans: a plan paints its names itself.
    ui::HolderProvider::read<app::StructureFilterCubit>(*sessionRoot())->isFloorPlanVisible(false);
    // The rows share one session and run in this order. The dashboard needs no step, as the test
    // has already waited for it. The assignment stands last: it narrows the structure filter to r1
    // and no row sets it back, so a row after it would start from that filter.
    const struct
    {
        const char* page;
        std::function<void()> open;
        QStringList names;
        bool shot;
    } rows[] = {
        { "dashboard", [] {}, outsideNames, false },
        { "structure tree", [this] { showTab(ui::routes::structuresTab); }, outsideNames, true },
        { "groups", [this] { showTab(ui::routes::inputsTab); }, { bold, image, entity, longName() }, true },
        { "scenes", [this] { showTab(ui::routes::scenesTab); }, outsideNames, false },
        { "schedules", [this] { showSchedules(); }, outsideNames, false },
        { "assignment", [this] { showAssignment(); }, { bold, longName() }, false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.page);
        row.open();
        const bool named = waitForNames(row.names);
        const std::vector<ShownText> texts = shownTexts();
        for (const QString& name : row.names)
            EXPECT_TRUE(shows(texts, name)) << name << " is not shown; the page shows:\n" << listing(texts);
        // Looks for each outside name, not just those the row requires, in the strings as given. A
        // label that holds "<b>x</b>" but renders it shows "x" and fails here, even if another
        // widget shows the name correctly.
        for (const ShownText& text : texts) {
            for (const QString& name : outsideNames) {
                if (text.given.contains(name)) {
                    EXPECT_TRUE(showsName(text, name)) << text.where << " shows " << text.shown;
                    // A long name is shortened where it stands, never pushing the row out of the window.
                    EXPECT_TRUE(root().rect().contains(text.area))
                        << text.where << " ends at x " << text.area.right();
                }
            }
        }
        if (named && row.shot)
            shoot(QStringLiteral("plain_text_") + QString::fromLatin1(row.page).replace(u' ', u'_'));
    }
}

// The helper's own promise, for the texts Qt would otherwise take as markup or a placeholder.
TEST(PlainText, TooltipsLabelsAndTitlesShowTheCharactersGiven)
{
    // Two more texts Qt would change: "[*]" is its placeholder for the modified mark in window
    // titles, and HTML folds double spaces and line breaks into one space.
    for (const QString& text : outsideNames
            + QStringList { QStringLiteral("Hall [*] 2"), QStringLiteral("two  spaces\nand a line") }) {
        SCOPED_TRACE(text.toStdString());
        QWidget window;
        ui::PlainText::setToolTip(window, text);
        QTextDocument document;
        // Parsed as HTML without asking whether it looks like it, so the tooltip must be markup
        // that gives back the exact text, whitespace included.
        document.setHtml(window.toolTip());
        EXPECT_EQ(document.toPlainText(), text);
        ui::PlainText::setWindowTitle(window, text);
        window.show();
        // The native handle exists once show() has created the window. It holds the title after Qt
        // has dealt with the placeholder, which the widget's own title would not reveal.
        EXPECT_EQ(window.windowHandle()->title(), text);
        const QLabel* label = ui::PlainText::label(text, &window);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text(), text);
    }
    QWidget widget;
    // An empty text must stay empty: markup wrapped around nothing would count as a tooltip, and
    // Qt would open a blank one.
    ui::PlainText::setToolTip(widget, QString());
    EXPECT_TRUE(widget.toolTip().isEmpty());
}

} // namespace
