#include "presentation/firmware_download/firmware_download_dialog.h"

#include "application/quorvane_system/firmware_update/firmware_download_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_button.h"
#include "presentation/utils/om_widgets/om_divider.h"
#include "presentation/utils/om_widgets/om_icon_button.h"
#include "presentation/utils/om_widgets/om_info_bubble.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_loading_indicator.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {
namespace {

using app::FirmwareAvailability;
using Cubit = std::shared_ptr<app::FirmwareDownloadCubit>;

constexpr double largeIconSize = 40;
constexpr double downloadButtonSize = 20;

const l10n::AppLocalizations& texts()
{
    return ContextExtensions::l10n();
}

void run(QCoro::Task<> task, const char* what)
{
    foundation::fireAndForget(std::move(task), QString::fromLatin1(what));
}

QCoro::Task<> cancelThenReadVersions(Cubit cubit)
{
    auto cancelling = cubit->cancelDownload();
    co_await std::move(cancelling);
    auto reading = cubit->getAllAvailableVersions();
    co_await std::move(reading);
}

QCoro::Task<> resetThenReadVersions(Cubit cubit)
{
    cubit->reset();
    auto reading = cubit->getAllAvailableVersions();
    co_await std::move(reading);
}

OmLabel* greyLabel(const QString& text)
{
    auto* label = new OmLabel(text, OmTextExtension::bodyText);
    label->setColorPick([](const OmTheme& theme) { return theme.scheme(SchemeColor::hint); });
    return label;
}

OmLabel* largeTitle(const QString& text)
{
    auto* label = new OmLabel(text, OmTextExtension::bodyText);
    label->setStylePick(
        [](const OmTheme& theme) { return theme.text(OmTextExtension::bodyText).withSize(30); });
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The offered version and, when it is newer, the mark; the mark keeps its place when hidden.
QWidget* availableCell(const FirmwareAvailability& line)
{
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new OmLabel(line.remoteVersion(), OmTextExtension::bodyText));
    auto* mark = new OmInfoBubble(texts().simple_text_constant_new().toUpper(), false);
    mark->setObjectName(QStringLiteral("NewFirmwareMark"));
    QSizePolicy policy = mark->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    mark->setSizePolicy(policy);
    mark->setVisible(line.isNewer());
    row->addWidget(mark);
    row->addStretch();
    return cell;
}

OmIconButton* downloadButton(const FirmwareAvailability& line, std::function<void()> download, bool portrait)
{
    const bool offered = line.isNewer();
    auto* button = new OmIconButton(offered ? AppIcons::download : AppIcons::checkCircle,
        offered ? std::move(download) : OmIconButton::Callback(), downloadButtonSize, std::nullopt, portrait);
    button->setObjectName(QStringLiteral("FirmwareDownloadButton"));
    return button;
}

struct Line
{
    QString name;
    FirmwareAvailability availability;
    std::function<void()> download;
};

QWidget* landscapeTable(const QList<Line>& lines)
{
    auto* table = new QWidget;
    table->setObjectName(QStringLiteral("DownloadFirmwareTableLandscape"));
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(greyLabel(texts().simple_text_constant_local()), 0, 1);
    grid->addWidget(greyLabel(texts().simple_text_constant_available()), 0, 2);
    int row = 1;
    for (const Line& line : lines) {
        grid->addWidget(new OmDivider, row++, 0, 1, 4);
        grid->addWidget(new OmLabel(line.name, OmTextExtension::bodyText), row, 0);
        grid->addWidget(new OmLabel(line.availability.localVersion(), OmTextExtension::bodyText), row, 1);
        grid->addWidget(availableCell(line.availability), row, 2);
        grid->addWidget(downloadButton(line.availability, line.download, false), row++, 3, Qt::AlignRight);
    }
    grid->addWidget(new OmDivider, row, 0, 1, 4);
    return table;
}

QWidget* portraitTable(const QList<Line>& lines)
{
    auto* table = new QWidget;
    table->setObjectName(QStringLiteral("DownloadFirmwareTablePortrait"));
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    for (const Line& line : lines) {
        grid->addWidget(new OmDivider, row++, 0, 1, 2);
        grid->addWidget(new OmLabel(line.name, OmTextExtension::bodyText), row++, 0, 1, 2);
        grid->addWidget(greyLabel(texts().simple_text_constant_local()), row, 0);
        grid->addWidget(new OmLabel(line.availability.localVersion(), OmTextExtension::bodyText), row++, 1);
        grid->addWidget(greyLabel(texts().simple_text_constant_available()), row, 0);
        grid->addWidget(availableCell(line.availability), row++, 1);
        grid->addWidget(downloadButton(line.availability, line.download, true), row++, 0, Qt::AlignLeft);
    }
    grid->addWidget(new OmDivider, row, 0, 1, 2);
    return table;
}

QString titleOf(const app::FirmwareDownloadState& state)
{
    if (state.is<app::FirmwareDownloadState::Initial>()
        || state.is<app::FirmwareDownloadState::CheckingVersions>()
        || state.is<app::FirmwareDownloadState::AvailableVersions>())
        return texts().connection_page_ctx_menu_firmware_download_title();
    if (state.is<app::FirmwareDownloadState::Downloading>())
        return texts().connection_page_ctx_menu_firmware_download_loading_title();
    return QString();
}

} // namespace

FirmwareDownloadDialog::FirmwareDownloadDialog(
    std::shared_ptr<app::FirmwareDownloadCubit> cubit, QWidget* parent)
    : OmBaseDialog(
        [] {
            OmDialogFrame frame;
            frame.scrollable = true;
            return frame;
        }(),
        new QWidget, parent)
    , m_cubit(std::move(cubit))
    , m_host(new QVBoxLayout(content()))
{
    setObjectName(QStringLiteral("OmDialog"));
    m_host->setContentsMargins(0, 0, 0, 0);
    m_portrait = isPortrait();
    render(m_cubit->state());
    m_states = m_cubit->stream().listen([this](const app::FirmwareDownloadState& state) { render(state); });
}

QCoro::Task<> FirmwareDownloadDialog::open(QWidget* context)
{
    auto cubit = HolderProvider::read<app::FirmwareDownloadCubit>(*context);
    std::function<QWidget*()> builder = [cubit] { return new FirmwareDownloadDialog(cubit); };
    auto showing = showOmDialog<bool>(context, std::move(builder),
        OmDialogOptions { true, QStringLiteral("FirmwareDownloadDialog"), false });
    co_await std::move(showing);
}

void FirmwareDownloadDialog::resizeEvent(QResizeEvent* event)
{
    OmBaseDialog::resizeEvent(event);
    if (isPortrait() == m_portrait)
        return;
    m_portrait = isPortrait();
    render(m_cubit->state());
}

bool FirmwareDownloadDialog::isPortrait() const
{
    return OmResponsive::isPhone(this);
}

void FirmwareDownloadDialog::render(const app::FirmwareDownloadState& state)
{
    titleLabel()->setText(titleOf(state));
    QWidget* next = contentOf(state);
    if (m_shown) {
        m_host->removeWidget(m_shown);
        m_shown->hide();
        m_shown->deleteLater();
    }
    m_shown = next;
    m_host->addWidget(next);
}

QWidget* FirmwareDownloadDialog::contentOf(const app::FirmwareDownloadState& state)
{
    if (const auto* downloading = state.as<app::FirmwareDownloadState::Downloading>())
        return progressContent(downloading->progress);
    if (state.is<app::FirmwareDownloadState::DownloadFinished>())
        return finishedContent();
    if (state.is<app::FirmwareDownloadState::DownloadOrInstallFailed>())
        return failedContent();
    const auto* available = state.as<app::FirmwareDownloadState::AvailableVersions>();
    return available
        ? firmwareTable(available->wifi, available->apex)
        : firmwareTable(FirmwareAvailability::placeholder(), FirmwareAvailability::placeholder());
}

QWidget* FirmwareDownloadDialog::firmwareTable(
    const FirmwareAvailability& wifi, const FirmwareAvailability& apex)
{
    const Cubit cubit = m_cubit;
    const QList<Line> lines {
        { texts().simple_text_constant_wifi(), wifi,
            [cubit] { run(cubit->downloadLatestWifiFirmware(), "firmware download"); } },
        { texts().simple_text_constant_apex(), apex,
            [cubit] { run(cubit->downloadLatestApexFirmware(), "firmware download"); } },
    };
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_portrait ? portraitTable(lines) : landscapeTable(lines));
    auto* deleteDownloads = new OmButton(OmButton::Variant::outline,
        texts().connection_page_ctx_menu_firmware_download_delete_downloads(),
        [cubit] { run(cubit->deleteDownloads(), "firmware deletion"); });
    deleteDownloads->setObjectName(QStringLiteral("DeleteDownloadsButton"));
    column->addWidget(deleteDownloads, 0, Qt::AlignLeft);
    auto* back = new OmButton(OmButton::Variant::outline, texts().simple_text_constant_back(),
        [this] { OmBaseDialog::close(this); });
    back->setObjectName(QStringLiteral("BackButton"));
    column->addWidget(back, 0, Qt::AlignLeft);
    return content;
}

QWidget* FirmwareDownloadDialog::progressContent(int progress)
{
    const Cubit cubit = m_cubit;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* hint = new OmLabel(
        texts().connection_page_ctx_menu_firmware_download_loading_text(), OmTextExtension::bodyText);
    hint->setWordWrap(true);
    column->addWidget(hint);
    auto* bar = new OmLinearProgressIndicator(progress / 100.0);
    bar->setObjectName(QStringLiteral("UpdateProgressBar"));
    column->addWidget(bar);
    auto* percent = new OmLabel(QString::number(progress) + QStringLiteral(" %"), OmTextExtension::bodyText);
    percent->setObjectName(QStringLiteral("UpdateProgressText"));
    column->addWidget(percent);
    auto* cancel = new OmButton(OmButton::Variant::filled, texts().simple_text_constant_cancel(),
        [cubit] { run(cancelThenReadVersions(cubit), "firmware download cancel"); });
    cancel->setObjectName(QStringLiteral("CancelButton"));
    column->addWidget(cancel, 0, Qt::AlignHCenter);
    return content;
}

QWidget* FirmwareDownloadDialog::finishedContent()
{
    const Cubit cubit = m_cubit;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new OmAppIcon(AppIcons::checkCircle, largeIconSize), 0, Qt::AlignHCenter);
    column->addWidget(largeTitle(texts().connection_page_ctx_menu_firmware_download_success_title()));
    auto* text = greyLabel(texts().connection_page_ctx_menu_firmware_download_success_text());
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    auto* close = new OmButton(OmButton::Variant::filled, texts().simple_text_constant_close(),
        [cubit] { run(resetThenReadVersions(cubit), "firmware versions"); });
    close->setObjectName(QStringLiteral("CloseButton"));
    column->addWidget(close, 0, Qt::AlignHCenter);
    return content;
}

// Close reads the versions again, so the table shows them rather than placeholders.
QWidget* FirmwareDownloadDialog::failedContent()
{
    const Cubit cubit = m_cubit;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new OmAppIcon(AppIcons::warning, largeIconSize), 0, Qt::AlignHCenter);
    column->addWidget(largeTitle(texts().connection_page_ctx_menu_firmware_download_failed_title()));
    auto* text = greyLabel(texts().connection_page_ctx_menu_firmware_download_failed_text());
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    auto* buttons = new QHBoxLayout;
    auto* close = new OmButton(OmButton::Variant::outline, texts().simple_text_constant_close(),
        [cubit] { run(resetThenReadVersions(cubit), "firmware versions"); });
    close->setObjectName(QStringLiteral("CloseButton"));
    buttons->addWidget(close);
    buttons->addStretch();
    auto* repeat = new OmButton(OmButton::Variant::filled, texts().simple_text_constant_retry(),
        [cubit] { run(cubit->retryLastDownload(), "firmware download"); });
    repeat->setObjectName(QStringLiteral("RepeatButton"));
    buttons->addWidget(repeat);
    column->addLayout(buttons);
    return content;
}

} // namespace ui
