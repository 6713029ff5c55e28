/*
 * Fills a page's title bar as one fixed-height row, laid out once in the constructor: back button,
 * title block, trailing text, then the actions. Two of its parts adapt to the device class in
 * different ways. The title block gives its labels a callback that picks a text style, while the
 * action button deletes its inner button and builds another. A title block can still gain or
 * change its subtitle later; the bar has no method to alter its row afterwards.
 */
#include "presentation/utils/om_widgets/om_app_bar.h"

#include "presentation/utils/om_widgets/om_icon_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_text_icon_button.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace ui {

OmAppBarTitle::OmAppBarTitle(const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch(1);
    // The device class is asked inside the returned callback, so it is looked up whenever the
    // label picks its style and not fixed at construction. The two styles are captured by value
    // because the callback outlives this constructor.
    const auto tabletOr = [this](OmTextExtension tablet, OmTextExtension other) {
        return [this, tablet, other](const OmTheme& theme) {
            return theme.text(OmResponsive::isTablet(this) ? tablet : other);
        };
    };
    // An empty title leaves `m_title` null, so users of `titleLabel()` must check it.
    if (!title.isEmpty()) {
        m_title = new OmLabel(title, OmTextExtension::appBarTitleText);
        m_title->setObjectName(QStringLiteral("OmAppBarTitle"));
        m_title->setStylePick(
            tabletOr(OmTextExtension::appBarTitleTabletText, OmTextExtension::appBarTitleText));
        m_title->setScaleDown(true);
        column->addWidget(m_title);
    }
    // The two stretches centre the labels vertically. This one must be in place before
    // addSubtitle() runs, which inserts relative to the last item.
    column->addStretch(1);
    if (!subtitle.isEmpty())
        addSubtitle(subtitle);
}

void OmAppBarTitle::setSubtitle(const QString& subtitle)
{
    // The label is made on the first non-empty subtitle. After that it is kept and only hidden, so
    // a pointer from `subtitleLabel()` stays good.
    if (!m_subtitle && !subtitle.isEmpty()) {
        addSubtitle(subtitle);
        return;
    }
    if (m_subtitle) {
        m_subtitle->setText(subtitle);
        m_subtitle->setVisible(!subtitle.isEmpty());
    }
}

void OmAppBarTitle::addSubtitle(const QString& subtitle)
{
    // Below the title, above the closing stretch.
    auto* column = static_cast<QVBoxLayout*>(layout());
    // With a title the column holds stretch, title, stretch: the gap goes in at index 2, and the
    // label, counted again, at 3. Without a title there is no gap and the label goes in at 1.
    if (m_title)
        column->insertWidget(column->count() - 1, VSpace::sm());
    m_subtitle = new OmLabel(subtitle, OmTextExtension::appBarSubtitleText);
    m_subtitle->setObjectName(QStringLiteral("OmAppBarSubTitle"));
    m_subtitle->setStylePick([this](const OmTheme& theme) {
        return theme.text(OmResponsive::isTablet(this) ? OmTextExtension::appBarSubtitleTabletText
                                                       : OmTextExtension::appBarSubtitleText);
    });
    m_subtitle->setScaleDown(true);
    column->insertWidget(column->count() - 1, m_subtitle);
}

OmAppBarActionButton::OmAppBarActionButton(
    const QString& label, AppIcons icon, std::function<void()> onPressed, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
    , m_icon(icon)
    , m_onPressed(std::move(onPressed))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build();
}

void OmAppBarActionButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize can move the widget into another device class; build() returns early when the phone
    // state is unchanged.
    build();
}

void OmAppBarActionButton::build()
{
    const bool phone = OmResponsive::isPhone(this);
    // The optional starts empty and so equals neither true nor false, which makes the first call
    // build in either case.
    if (m_builtForPhone == phone)
        return;
    m_builtForPhone = phone;
    // Deleting the old button also takes it out of the layout. Pointers got earlier from
    // `button()` dangle from here on, so fetch it again after a resize. Label, icon and callback
    // stay in members because each rebuild needs them.
    delete m_button;
    m_button
        = new OmTextIconButton(phone ? std::nullopt : std::optional<QString>(m_label), m_icon, m_onPressed);
    m_button->setFocusPolicy(Qt::StrongFocus);
    layout()->addWidget(m_button);
    layout()->setAlignment(m_button, Qt::AlignCenter);
}

// Only the first four actions get a name of their own; from the fifth on they share the default,
// so that name may match several widgets.
QString OmAppBar::actionKey(qsizetype index)
{
    switch (index) {
    case 0:
        return QStringLiteral("AppBarActionButton");
    case 1:
        return QStringLiteral("AppBarSecondActionButton");
    case 2:
        return QStringLiteral("AppBarThirdActionButton");
    case 3:
        return QStringLiteral("AppBarFourthActionButton");
    default:
        return QStringLiteral("AppBarDefaultButton");
    }
}

OmAppBar::OmAppBar(Options options, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OmAppBar"));
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Read once: the side margins do not follow later size changes of the page.
    const QMarginsF page = OmResponsive::pageContainerPadding(parent ? parent : this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(static_cast<int>(page.left()), 0, static_cast<int>(page.right()), 0);
    row->setSpacing(0);
    if (options.showBackButton) {
        auto onBack = options.onBack ? options.onBack : [this] { Q_EMIT backRequested(); };
        auto* back = new OmIconButton(AppIcons::arrowLeft, onBack, 24, std::nullopt, true);
        back->setObjectName(QStringLiteral("AppBarBackButton"));
        back->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
        row->addWidget(back);
        row->addWidget(HSpace::sm());
    }
    // A given title widget wins, and `title` and `subtitle` are then ignored. Either the title or
    // an empty stretch takes the spare width, which keeps what follows at the right edge.
    QWidget* title = options.titleWidget;
    if (!title && (!options.title.isEmpty() || !options.subtitle.isEmpty()))
        title = new OmAppBarTitle(options.title, options.subtitle);
    if (title)
        row->addWidget(title, 1);
    else
        row->addStretch(1);
    if (!options.trailingText.isEmpty()) {
        auto* trailing = new OmLabel(options.trailingText, OmTextExtension::bodyText);
        trailing->setAlignment(Qt::AlignCenter);
        row->addWidget(trailing);
    }
    // Runs backwards, so three actions appear from left to right as 2, 1, 0 and the first one sits
    // at the right edge. The key follows the index in the list, not the place on screen.
    for (qsizetype i = options.actions.size() - 1; i >= 0; --i) {
        QWidget* action = options.actions[i];
        // A page's own key for its action wins over the positional one.
        if (action->objectName().isEmpty())
            action->setObjectName(actionKey(i));
        row->addWidget(new HSpace(Insets::xs()));
        row->addWidget(action);
    }
}

void OmAppBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), currentTheme().scheme(SchemeColor::background));
}

} // namespace ui
