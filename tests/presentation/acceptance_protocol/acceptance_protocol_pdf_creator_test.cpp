/*
 * Has the PDF creator write reports into a temporary folder and reads them back with the
 * command-line tools pdftotext, pdfinfo, pdffonts and pdftoppm, which must be installed for the
 * tests to pass. Most tests build protocol data, call the fixture's create() and compare phrases,
 * page numbers or file names with what the tools print. Expected phrases are mostly taken from the
 * same language catalogue the document was made with, so create() has to run before a test reads
 * the catalogue. Further tests cover page breaks, hyphenation, long comments, a running event loop
 * and the refusal of oversized documents.
 */
#include "domain/light_management/device_interface/ethernet_device_interface_details.h"
#include "domain/light_management/device_interface/uart_device_interface_details.h"
#include "presentation/acceptance_protocol/acceptance_protocol_pdf_creator.h"
#include "support/controller/acceptance_protocol_fixture.h"
#include "support/ui/screenshot_path.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using domain::AcceptanceProtocolData;
using domain::AcceptanceProtocolMetaData;

// Blocks for up to 30 seconds. A tool that can't be started, takes too long or exits with a code
// other than 0 is recorded as a test failure, but the caller goes on with whatever output there
// is, possibly none.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a page (0: all pages) in the order it was drawn, white space collapsed and words hyphenated at
// a line's end joined again, so a cell's text reads as one phrase however it was wrapped.
QString drawnText(const QString& pdf, int page = 0)
{
    // With -raw the text comes in the order of the page's content, which keeps the lines of a
    // wrapped table cell together instead of mixing them with the neighbouring columns.
    QStringList arguments { QStringLiteral("-raw") };
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    // The final "-" sends the text to standard output, where run() picks it up, instead of into a
    // file beside the PDF.
    arguments << pdf << QStringLiteral("-");
    // A line broken at a hyphenation point ends in the soft hyphen drawn there.
    return run(QStringLiteral("pdftotext"), arguments).remove(QStringLiteral("\u00ad\n")).simplified();
}

// One word box as pdftotext -bbox reports it. The vertical axis points down, so bottom is the
// larger number of the two.
struct DrawnWord
{
    QString text;
    qreal top = 0;
    qreal bottom = 0;
};

// The words of every page with their vertical place, in points from the top of the page.
QList<QList<DrawnWord>> drawnWords(const QString& pdf)
{
    // One pass finds both page starts and words, so the order of the matches tells which page a
    // word belongs to. The three groups sit in the word branch; a page match leaves them all
    // unset.
    static const QRegularExpression pageOrWord(
        QStringLiteral("<page |<word xMin=\"[^\"]*\" yMin=\"([^\"]*)\" xMax=\"[^\"]*\" "
                       "yMax=\"([^\"]*)\">([^<]*)</word>"));
    QList<QList<DrawnWord>> pages;
    const QString boxes
        = run(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), pdf, QStringLiteral("-") });
    for (const QRegularExpressionMatch& match : pageOrWord.globalMatch(boxes)) {
        // A group that took no part in the match is captured as a null string, which marks a page
        // start. Words go to the last page opened, so a page tag has to come before the first
        // word.
        if (match.captured(3).isNull() && match.captured(1).isNull())
            pages.append(QList<DrawnWord>());
        else
            pages.last().append(
                DrawnWord { match.captured(3), match.captured(1).toDouble(), match.captured(2).toDouble() });
    }
    return pages;
}

// The id also serves as the name. The type is daliUart even when Ethernet details are passed, so
// only the id, the name and the details can tell two of these interfaces apart in the report.
domain::DeviceInterface line(const QString& id, std::shared_ptr<const domain::DeviceInterfaceDetails> details)
{
    return domain::DeviceInterface(id, domain::Name::withoutValidation(id),
        domain::DeviceInterfaceConnectionState::connected, domain::DeviceInterfaceType::daliUart,
        domain::LightParameter::empty(), std::move(details), domain::InterfaceScanInformation(),
        domain::InterfaceScanError::none, true, false);
}

int pageCount(const QString& pdf)
{
    // If pdfinfo prints no such line, the capture is empty and toInt() makes it 0, which fails the
    // callers' comparisons instead of stopping the test.
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(run(QStringLiteral("pdfinfo"), { pdf })).captured(1).toInt();
}

// Holds what the creator needs across a test: the current catalogue, a fixed clock and a folder of
// its own. As the folder starts empty for each test, the first report written there gets the name
// without a number.
class ReportDocumentTest : public test::AcceptanceProtocolFixture
{
protected:
    // The realistic installation as the Wi-Fi controller reports it, with enough groups and sensors that
    // their sections run over a page.
    AcceptanceProtocolData gathered()
    {
        logInAs(test::Persona::wifiSuperuser());
        infra::RestAcceptanceProtocolDataFetcher fetcher(dependencies);
        // A failed fetch is thrown here, before the result is dereferenced below.
        test::runTask(fetcher.fetchData()).rethrow();
        AcceptanceProtocolData data = *fetcher.data();
        // The last group, "Floor 2 office 40", is looked for in the finished text, which shows
        // that the long table is drawn to its end. The number i % 7 runs from 0 to 6, so zero
        // occurs as well, for example at office 7.
        for (int i = 1; i <= 40; ++i) {
            data.lightGroups.append({ QStringLiteral("Floor 2 office %1").arg(i), i % 7 });
            data.sensors.append({ QStringLiteral("Presence %1").arg(i), QStringLiteral("pd%1").arg(i),
                { QStringLiteral("Floor 2 office %1").arg(i) }, std::nullopt });
        }
        return data;
    }

    QString create(
        const QString& language, const AcceptanceProtocolData& data, const AcceptanceProtocolMetaData& meta)
    {
        // Replaces the catalogue and destroys the one before it. A reference to the earlier
        // catalogue dangles after this call, so take it from *catalogue again after each create(),
        // as the tests do with t.
        catalogue = l10n::lookupAppLocalizations(language);
        ui::AcceptanceProtocolPdfCreator creator(
            std::make_shared<test::FixedPlatformInfo>(),
            [this]() -> const l10n::AppLocalizations& { return *catalogue; }, clock, documents.path());
        // The first German document reads the hyphenation patterns, seconds of processor time that a busy
        // machine stretches well beyond the usual watchdog.
        auto outcome = test::runTask(creator.createDocument(data, meta), std::chrono::minutes(2));
        // Rethrowing first makes an error in the creator show up as itself and not merely as a
        // missing path.
        outcome.rethrow();
        EXPECT_TRUE(outcome.value.has_value());
        // Without a path the callers get an empty string, and the tools they run on it then report
        // failures of their own.
        return outcome.value.value_or(QString());
    }

    // Null until create() or a test fills it. The creator reaches it through a lambda that
    // dereferences it at each call, so it must be set before a document is made.
    std::unique_ptr<l10n::AppLocalizations> catalogue;
    // The fixed time makes the date line predictable: 9:05:40 on 3 February 2025 is expected as
    // "03.02.2025, 09:05", without the seconds.
    std::shared_ptr<foundation::ManualClock> clock
        = std::make_shared<foundation::ManualClock>(QDateTime(QDate(2025, 2, 3), QTime(9, 5, 40)));
    QTemporaryDir documents;
    const AcceptanceProtocolMetaData meta { QStringLiteral("Head office, building B"),
        QStringLiteral("Erika Muster"), QStringLiteral("Max Bauherr"),
        QStringLiteral("Handed over with two spare push-buttons.") };
};

TEST_F(ReportDocumentTest, RealisticInstallationInEnglishAndGerman)
{
    const AcceptanceProtocolData data = gathered();
    for (const QString& language : { QStringLiteral("en"), QStringLiteral("de") }) {
        SCOPED_TRACE(language.toStdString());
        const QString pdf = create(language, data, meta);
        const l10n::AppLocalizations& t = *catalogue;
        // Both languages expect the name without a number. That holds for the second one only
        // because the end of the loop removes the first PDF.
        EXPECT_EQ(pdf, documents.filePath(QStringLiteral("QuorvaneAcceptanceProtocol.pdf")));

        EXPECT_TRUE(run(QStringLiteral("pdfinfo"), { pdf }).contains(QStringLiteral("(A4)")));
        const int pages = pageCount(pdf);
        EXPECT_GT(pages, 2);
        const QString fonts = run(QStringLiteral("pdffonts"), { pdf });
        for (const char* face : { "Inter-Regular", "Inter-SemiBold" }) {
            // Looks for the face name and a later "yes" in the same row of the font table, since
            // the dot doesn't match a line break. The pattern isn't anchored, so a subset prefix
            // before the name is accepted.
            const QRegularExpression embedded(QStringLiteral("%1\\s.*\\byes\\b").arg(QLatin1String(face)));
            EXPECT_TRUE(embedded.match(fonts).hasMatch()) << fonts;
        }

        const QString layout
            = run(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
        // The section numbers are fixed while the titles come from the catalogue, so one list
        // serves both languages. The order matters, because the page loop below picks sections out
        // of it by index.
        const QStringList headings { QStringLiteral("1. ") + t.simple_text_constant_acceptance_protocol(),
            QStringLiteral("1.1 ") + t.acceptance_protocol_pdf_section_general_title(),
            QStringLiteral("1.2 ") + t.simple_text_constant_network_settings(),
            QStringLiteral("1.3 ") + t.acceptance_protocol_pdf_section_hardware_title(),
            QStringLiteral("1.4 ") + t.acceptance_protocol_pdf_section_user_title(),
            QStringLiteral("1.5 ") + t.acceptance_protocol_pdf_section_devices_title(),
            QStringLiteral("1.6 ") + t.simple_text_constant_lightgroups(2),
            QStringLiteral("1.7 ") + t.simple_text_constant_sensors(2),
            QStringLiteral("1.8 ") + t.simple_text_constant_switches(2),
            QStringLiteral("1.9 ") + t.simple_text_constant_scenes(2),
            QStringLiteral("1.10 ") + t.simple_text_constant_schedule(),
            QStringLiteral("1.11 ") + t.acceptance_protocol_pdf_section_comment_title() };
        for (const QString& heading : headings)
            EXPECT_TRUE(layout.contains(heading)) << heading;

        const QString text = drawnText(pdf);
        // These phrases cover rules of the tables, not just copied names: a coupler input is shown
        // as input and terminal, and the date follows the fixture's clock. They match cells that
        // were wrapped, because drawnText() has already joined their lines.
        const QStringList rows { QStringLiteral("LMS Quorvane DALI Key 4; ")
                + t.simple_text_constant_inputs(1) + QStringLiteral(" 3 (") + t.input_switch_detail_instance()
                + QStringLiteral(" 6)"),
            // Couplers without a name of their own go by their product.
            QStringLiteral("Ombrix LMS Quorvane DALI Key 4 LMS Quorvane DALI Key 4; ")
                + t.simple_text_constant_inputs(1) + QStringLiteral(" 1 (") + t.input_switch_detail_instance()
                + QStringLiteral(" 4)"),
            t.label_generic_switch() + QStringLiteral(" button"),
            t.simple_text_constant_colortemp() + QStringLiteral(": Meeting room"),
            t.simple_text_constant_scenes(2) + QStringLiteral(": Morning, Evening"),
            QStringLiteral("Evening (") + t.simple_text_constant_default() + u')',
            t.simple_text_constant_value() + QStringLiteral(": 3000K"),
            t.simple_text_constant_time() + QStringLiteral(": 07:05"),
            t.event_configuration_time_and_weekday(), t.simple_text_constant_sunset(),
            QStringLiteral("Window spot (ls12)"), QStringLiteral("QV-1"),
            t.acceptance_protocol_pdf_section_signature_date() + QStringLiteral(" 03.02.2025, 09:05"),
            QStringLiteral("administrator ********"), meta.comment, QStringLiteral("Floor 2 office 40") };
        for (const QString& row : rows)
            EXPECT_TRUE(text.contains(row)) << row;
        // Both readings are searched, because each orders and spaces the text in its own way and a
        // word could be split in one of them.
        EXPECT_FALSE(text.contains(QStringLiteral("pandoret")));
        EXPECT_FALSE(layout.contains(QStringLiteral("pandoret")));

        for (int page = 1; page <= pages; ++page) {
            const QString onPage = drawnText(pdf, page);
            EXPECT_TRUE(onPage.contains(QStringLiteral("%1 / %2").arg(page).arg(pages))) << page;
            // Index 0 is the main title, so mid(6, 5) takes sections 1.6 to 1.10, the groups,
            // sensors, switches, scenes and schedule. On a page with such a heading, the first
            // column title must come right after it; a heading left alone at the foot of a page
            // has none there.
            for (const QString& heading : headings.mid(6, 5)) {
                if (onPage.contains(heading)) {
                    EXPECT_TRUE(onPage.contains(heading + u' ' + t.simple_text_constant_name()))
                        << heading.toStdString() << " is not kept with its column titles";
                }
            }
        }
        const QString kept = test::screenshotPath(
            QStringLiteral("acceptance_protocol_") + language + QStringLiteral(".pdf"));
        // QFile::copy doesn't overwrite, so a copy left by an earlier run has to go first.
        QFile::remove(kept);
        QFile::copy(pdf, kept);
        // Writes one PNG per page at 60 dpi, with the last argument as the start of the file
        // names.
        run(QStringLiteral("pdftoppm"),
            { QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), pdf,
                test::screenshotPath(QStringLiteral("acceptance_protocol_") + language) });
        // Frees the file name for the next language; otherwise its report would be numbered.
        QFile::remove(pdf);
    }
}

// The narrow columns of the scenes take long German words: they break at hyphenation points, with a hyphen
// drawn, or between words, never elsewhere inside a word.
TEST_F(ReportDocumentTest, GermanCellsBreakOnlyBetweenWordsOrAtHyphenationPoints)
{
    const QString pdf = create(QStringLiteral("de"), gathered(), meta);
    const l10n::AppLocalizations& t = *catalogue;

    const QString raw
        = run(QStringLiteral("pdftotext"), { QStringLiteral("-raw"), pdf, QStringLiteral("-") });
    // Makes sure that the comparisons below have something to prove: at least one line must end in
    // a soft hyphen.
    EXPECT_TRUE(raw.contains(QStringLiteral("\u00ad\n"))) << "no word was hyphenated";
    const QString text = drawnText(pdf);
    // A break at a hyphenation point disappears in drawnText(), while a break elsewhere in a word
    // turns into a space. "ab", soft hyphen, line break, "cd" becomes "abcd", but "ab", line
    // break, "cd" becomes "ab cd", and the phrase is no longer found.
    const QStringList cells { t.scene_configuration_tab_presence_detection(),
        t.acceptance_protocol_pdf_section_scenes_colortemp(),
        t.scene_configuration_tab_presence_detection_fullyautomatic() + QStringLiteral(" (2 ")
            + t.simple_text_constant_minutes(2) + u')',
        t.simple_text_constant_perceived_brightness(),
        t.input_switch_assign_function_dimming() + QStringLiteral(": Office, Meeting room"),
        t.acceptance_protocol_pdf_section_hardware_firmware_controller(),
        t.acceptance_protocol_pdf_section_hardware_software_version(),
        t.simple_text_constant_pushbutton_couplers(),
        t.acceptance_protocol_pdf_section_general_name_engineer() };
    for (const QString& cell : cells)
        EXPECT_TRUE(text.contains(cell.simplified())) << cell;
}

TEST_F(ReportDocumentTest, CommentOnlyWhenTypedAndEveryReportHasAFileOfItsOwn)
{
    const AcceptanceProtocolData data;
    AcceptanceProtocolMetaData withoutComment = meta;
    withoutComment.comment.clear();

    // All three go into the same folder without removal in between. The first keeps the plain name
    // and numbering starts at 2, so no report replaces an earlier one.
    const QString first = create(QStringLiteral("en"), data, meta);
    const QString second = create(QStringLiteral("en"), data, withoutComment);
    const QString third = create(QStringLiteral("en"), data, meta);

    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("QuorvaneAcceptanceProtocol.pdf"));
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("QuorvaneAcceptanceProtocol (2).pdf"));
    EXPECT_EQ(QFileInfo(third).fileName(), QStringLiteral("QuorvaneAcceptanceProtocol (3).pdf"));
    EXPECT_EQ(QDir(documents.path()).entryList(QDir::Files).size(), 3);
    EXPECT_TRUE(drawnText(first).contains(QStringLiteral("1.11 Comment ") + meta.comment));
    const QString text = drawnText(second);
    // The section number must be gone together with the text, so an empty comment leaves no bare
    // heading behind.
    EXPECT_FALSE(text.contains(QStringLiteral("1.11")));
    EXPECT_FALSE(text.contains(meta.comment));
}

// A large installation's document is laid out and written while the screen goes on being served.
TEST_F(ReportDocumentTest, TheDocumentIsMadeWhileTheEventLoopRuns)
{
    AcceptanceProtocolData data;
    for (int i = 0; i < 3000; ++i)
        data.lightGroups.append({ QStringLiteral("Group %1").arg(i), 1 });
    int ticks = 0;
    QTimer timer;
    // The timer lives in this thread and can tick only while its event loop runs. Work that held
    // the thread throughout would leave the count at 0; five ticks of 10 ms are a low bar for a
    // document of more than 50 pages.
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start();

    const QString pdf = create(QStringLiteral("en"), data, meta);

    EXPECT_GT(pageCount(pdf), 50);
    EXPECT_GE(ticks, 5);
}

// A comment longer than a page goes on over the next pages, line by line; nothing of it is lost or drawn
// over the page number.
TEST_F(ReportDocumentTest, LongCommentIsKeptWholeAboveTheFooter)
{
    AcceptanceProtocolMetaData longComment = meta;
    QStringList lines;
    // The numbers make each line unique: "Remark 1 of" is not found inside "Remark 10 of", so a
    // count of exactly 1 below means neither lost nor drawn twice.
    for (int i = 1; i <= 90; ++i)
        lines.append(QStringLiteral("Remark %1 of the handover").arg(i));
    longComment.comment = lines.join(u'\n');

    const QString pdf = create(QStringLiteral("en"), AcceptanceProtocolData(), longComment);

    const QString text
        = run(QStringLiteral("pdftotext"), { QStringLiteral("-raw"), pdf, QStringLiteral("-") });
    for (const QString& line : lines)
        EXPECT_EQ(text.count(line + u'\n'), 1) << line;
    EXPECT_TRUE(text.contains(QStringLiteral("1.11 Comment\nRemark 1 of the handover")));
    const QList<QList<DrawnWord>> pages = drawnWords(pdf);
    // Stops here on a mismatch, because the loop below uses the number of pages found as the total
    // printed in each footer.
    ASSERT_EQ(pages.size(), pageCount(pdf));
    EXPECT_GE(pages.size(), 3);
    for (qsizetype page = 0; page < pages.size(); ++page) {
        // The footer is the lowest text of the page: its number, "/" and the page count.
        qreal footerTop = 0;
        for (const DrawnWord& word : pages[page]) {
            // The largest top wins, so a "/" higher up on the page would not be taken for the
            // footer's. With no "/" at all the value stays 0, every word counts as below it and
            // the comparison fails.
            if (word.text == u'/')
                footerTop = std::max(footerTop, word.top);
        }
        QStringList below;
        for (const DrawnWord& word : pages[page]) {
            // Tests the bottom edge and not the top, so a comment line that merely reaches into
            // the footer is caught too. On a clean first page of three, exactly "1 / 3" is left.
            if (word.bottom > footerTop)
                below.append(word.text);
        }
        EXPECT_EQ(below.join(u' '), QStringLiteral("%1 / %2").arg(page + 1).arg(pages.size())) << page + 1;
    }
}

// A controller's own lines are told apart by their numbers, a gateway's lane by the gateway's address.
TEST_F(ReportDocumentTest, DeviceRowsNameEachLineOnce)
{
    // The three serial lines share the same details, so their row names can differ only through
    // the id and name given to line().
    const auto own = std::make_shared<const domain::UartDeviceInterfaceDetails>();
    AcceptanceProtocolData data;
    data.devicesData.deviceCounts.insert(
        line(QStringLiteral("uart__dev_ttyAPP0"), own), { { domain::DeviceType::light, 2 } });
    data.devicesData.deviceCounts.insert(
        line(QStringLiteral("uart__dev_ttyAPP1"), own), { { domain::DeviceType::light, 3 } });
    data.devicesData.deviceCounts.insert(
        line(QStringLiteral("uart__dev_ttyAPP2"), own), { { domain::DeviceType::light, 4 } });
    data.devicesData.deviceCounts.insert(
        line(QStringLiteral("eth_0a1b2c_9002"),
            std::make_shared<const domain::EthernetDeviceInterfaceDetails>(
                domain::MAC(QStringLiteral("00:0A:1B:2C:3D:4E")), domain::IP(QStringLiteral("192.0.2.20")),
                domain::DaliLane::lane2)),
        { { domain::DeviceType::light, 5 } });

    const QString text = drawnText(create(QStringLiteral("en"), data, meta));

    for (const char* row : { "Line 1 Luminaires 2", "Line 2 Luminaires 3", "uart__dev_ttyAPP2 Luminaires 4",
             "00:0A:1B:2C:3D:4E Line 2 Luminaires 5" })
        EXPECT_TRUE(text.contains(QLatin1String(row))) << row << " in " << text;
}

TEST_F(ReportDocumentTest, MoreThanFiveHundredPagesIsRefusedAndNothingIsWritten)
{
    AcceptanceProtocolData data;
    // 3000 groups already fill more than 50 pages in the event loop test; 20000 carry the document
    // past the limit.
    for (int i = 0; i < 20000; ++i)
        data.lightGroups.append({ QStringLiteral("Group %1").arg(i), 1 });
    // Builds the creator directly, because create() expects a finished path. The lambda
    // dereferences the catalogue when it is called, so filling it afterwards works as long as that
    // happens before createDocument() and the constructor doesn't call the lambda.
    ui::AcceptanceProtocolPdfCreator creator(
        std::make_shared<test::FixedPlatformInfo>(),
        [this]() -> const l10n::AppLocalizations& { return *catalogue; }, clock, documents.path());
    catalogue = l10n::lookupAppLocalizations(QStringLiteral("en"));

    // The error is stored in the outcome of the task and reaches the macro through rethrow().
    EXPECT_THROW(test::runTask(creator.createDocument(data, meta)).rethrow(), std::length_error);
    // The folder must hold no partial file either.
    EXPECT_TRUE(QDir(documents.path()).isEmpty());
}

} // namespace
