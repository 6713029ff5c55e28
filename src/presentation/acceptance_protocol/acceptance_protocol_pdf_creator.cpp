#include "presentation/acceptance_protocol/acceptance_protocol_pdf_creator.h"

#include "domain/light_management/light_parameter/brightness.h"
#include "infrastructure/light_management/dxf_import/worker_outcome.h"
#include "presentation/acceptance_protocol/acceptance_protocol_configuration_tables.h"
#include "presentation/acceptance_protocol/acceptance_protocol_document.h"
#include "presentation/acceptance_protocol/hyphenation.h"
#include "presentation/acceptance_protocol/pdf_page_flow.h"
#include "presentation/utils/styles/font_loader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QSvgRenderer>

#include <stdexcept>

// Resources of a static library must be registered by hand; from outside any namespace.
static void initialiseReportAssets()
{
    Q_INIT_RESOURCE(report_assets);
}

namespace ui {
namespace {

// Points: the writer works at 72 dots per inch, so one unit is one point.
constexpr int pointsPerInch = 72;
constexpr qreal pageWidth = 595.28;
constexpr qreal pageHeight = 841.89;
constexpr qreal sideMargin = 40;
constexpr qreal bottomMargin = 40;
constexpr QSizeF logoBox(150, 75);
constexpr qreal logoRightPadding = 7;
constexpr qreal logoBottomPadding = 5;
constexpr qreal footerGap = 28.35;
constexpr int maximumPages = 500;
constexpr int footerGrey = 158;
// How many numbered reports a folder can take before writing gives up.
constexpr int maximumReportFiles = 10000;

// The family of the Inter faces the report uses, compiled into the resources.
QString interFamily()
{
    const QString family = addInterFaces();
    if (family.isEmpty())
        throw std::runtime_error("the fonts of the report cannot be loaded");
    return family;
}

PdfTextStyle style(const QString& family, QFont::Weight weight, qreal points, QColor color = Qt::black)
{
    QFont font(family);
    font.setWeight(weight);
    font.setPointSizeF(points);
    // Without shaping: Inter's contextual forms of ":", "-" and brackets would reach the document as glyphs
    // without a character, and searching or copying the text would lose them.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return { font, color };
}

AcceptanceProtocolPdfBlocks::Styles textStyles()
{
    const QString family = interFamily();
    return { style(family, QFont::Normal, 12), style(family, QFont::DemiBold, 16),
        style(family, QFont::DemiBold, 14), style(family, QFont::DemiBold, 12),
        style(family, QFont::Normal, 11),
        style(family, QFont::Normal, 12, QColor(footerGrey, footerGrey, footerGrey)) };
}

QImage logo()
{
    initialiseReportAssets();
    QSvgRenderer renderer(QStringLiteral(":/assets/images/report_logo.svg"));
    if (!renderer.isValid())
        throw std::runtime_error("the logo of the report cannot be loaded");
    // Drawn at four times its size in points, so it stays sharp when printed.
    QSize size = renderer.defaultSize().scaled((logoBox * 4).toSize(), Qt::KeepAspectRatio);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The logo's box at the bottom right of the header; the image scaled into it, centred.
void paintHeader(QPainter& painter, const QImage& image)
{
    const QRectF box(
        pageWidth - sideMargin - logoRightPadding - logoBox.width(), 0, logoBox.width(), logoBox.height());
    QSizeF size = QSizeF(image.size()).scaled(logoBox, Qt::KeepAspectRatio);
    const QRectF target(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
    painter.drawImage(target, image);
}

qreal footerHeight(const PdfTextStyle& footer, const QPaintDevice& device)
{
    return footerGap + QFontMetricsF(footer.font, &device).height();
}

void paintFooter(QPainter& painter, const PdfTextStyle& footer, qreal top, int number, int count)
{
    painter.save();
    painter.setFont(footer.font);
    painter.setPen(footer.color);
    painter.drawText(QRectF(sideMargin, top, pageWidth - 2 * sideMargin, pageHeight - bottomMargin - top),
        Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("%1 / %2").arg(number).arg(count));
    painter.restore();
}

// What the worker needs to write one report; nothing in it is shared with the UI thread.
struct ReportJob
{
    AcceptanceProtocolDocument::Inputs inputs;
    QString language;
    QString folder;
};

QByteArray renderReport(const ReportJob& job)
{
    const std::shared_ptr<const l10n::AppLocalizations> texts = l10n::lookupAppLocalizations(job.language);
    const AcceptanceProtocolPdfBlocks blocks(
        textStyles(),
        [texts](const QString& name) { return AcceptanceProtocolConfigurationTables::rowName(*texts, name); },
        Hyphenation::forLanguage(job.language));
    const AcceptanceProtocolDocument document(blocks, *texts, job.inputs);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(pointsPerInch);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    writer.setTitle(texts->simple_text_constant_acceptance_protocol());
    writer.setCreator(QStringLiteral("Quorvane"));
    const QImage image = logo();
    QPainter painter(&writer);
    const qreal footer = footerHeight(blocks.styles().footer, writer);
    const qreal contentTop = logoBox.height() + logoBottomPadding;
    const qreal contentBottom = pageHeight - bottomMargin - footer;
    PdfPageFlow flow(
        QRectF(sideMargin, contentTop, pageWidth - 2 * sideMargin, contentBottom - contentTop), maximumPages);
    flow.add(document.units());
    flow.paint(writer, painter, [&](QPainter& page, int number, int count) {
        paintHeader(page, image);
        paintFooter(page, blocks.styles().footer, contentBottom + footerGap, number, count);
    });
    painter.end();
    return buffer.data();
}

// The report's file name, numbered from the second report in a folder on: "… (2).pdf", "… (3).pdf".
QString numberedName(int number)
{
    const QString name = AcceptanceProtocolPdfCreator::fileName.toString();
    if (number == 1)
        return name;
    return name.chopped(4) + QStringLiteral(" (%1).pdf").arg(number);
}

// Writes into a file of the next free name: an earlier report is never replaced. The name is taken by
// creating the file, so two reports written at once do not share one.
QString saveUnderFreeName(const QString& folder, const QByteArray& document)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw std::runtime_error("the documents folder is not there");
    for (int number = 1; number <= maximumReportFiles; ++number) {
        QFile file(QDir(folder).filePath(numberedName(number)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists())
                continue;
            break;
        }
        if (file.write(document) != document.size() || !file.flush()) {
            file.remove();
            break;
        }
        return file.fileName();
    }
    throw std::runtime_error("the report cannot be written");
}

QString writeReport(const ReportJob& job)
{
    return saveUnderFreeName(job.folder, renderReport(job));
}

} // namespace

AcceptanceProtocolPdfCreator::AcceptanceProtocolPdfCreator(std::shared_ptr<domain::PlatformInfo> platformInfo,
    l10n::CatalogueSource texts, std::shared_ptr<const foundation::Clock> clock, QString documentsFolder)
    : m_platformInfo(std::move(platformInfo))
    , m_texts(std::move(texts))
    , m_clock(std::move(clock))
    , m_documentsFolder(std::move(documentsFolder))
{
}

// The language and the time are taken here; the fonts are loaded, the logo drawn and the document laid out,
// encoded and written by a worker, so a large installation does not hold up the screen.
QCoro::Task<QString> AcceptanceProtocolPdfCreator::createDocument(
    domain::AcceptanceProtocolData data, domain::AcceptanceProtocolMetaData metaData)
{
    ReportJob job { { std::move(data), std::move(metaData), m_platformInfo->appVersion(),
                        m_clock->now().toLocalTime(), domain::Brightness::type() },
        m_texts().localeName(),
        m_documentsFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                    : m_documentsFolder };
    co_return co_await infra::awaitWorker(infra::runInWorker(&writeReport, std::move(job)));
}

} // namespace ui
