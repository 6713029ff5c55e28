#include "presentation/utils/om_widgets/autoplay/om_autoplay_buttons.h"

#include "presentation/utils/om_widgets/om_decorated_box.h"
#include "presentation/utils/om_widgets/om_icon_button.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <cmath>

namespace ui {

namespace {

OmIconButton* autoplayIcon(AppIcons light, AppIcons dark, const char* key, std::function<void()> onPressed)
{
    auto* button = new OmIconButton(
        light, std::move(onPressed), OmAutoplayButtons::autoPlayBtnSize, std::nullopt, true);
    button->setDarkIcon(dark);
    button->setFixedSize(OmAutoplayButtons::autoPlayBtnSize, OmAutoplayButtons::autoPlayBtnSize);
    button->setObjectName(QString::fromLatin1(key));
    return button;
}

} // namespace

OmAutoplayButtons::OmAutoplayButtons(
    bool isActive, Callback onPlay, Callback onPrevious, Callback onPause, Callback onNext, QWidget* parent)
    : QWidget(parent)
    , m_active(isActive)
    , m_onPlay(std::move(onPlay))
    , m_onPrevious(std::move(onPrevious))
    , m_onPause(std::move(onPause))
    , m_onNext(std::move(onNext))
{
    setObjectName(QStringLiteral("OmAutoplayButtons"));
    auto* column = new QVBoxLayout(this);
    const int inset = static_cast<int>(std::lround(Insets::xl()));
    column->setContentsMargins(0, 0, inset, inset);
    column->addStretch(1);
    rebuild();
}

void OmAutoplayButtons::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    rebuild();
}

void OmAutoplayButtons::rebuild()
{
    const bool hadFocus = m_current && m_current->isAncestorOf(QApplication::focusWidget());
    // A button may be the one whose press asked for the change: it goes after its click has ended.
    if (m_current) {
        m_current->hide();
        m_current->deleteLater();
    }
    m_current = m_active ? activeButtons() : inactiveButton();
    static_cast<QVBoxLayout*>(layout())->addWidget(m_current, 0, Qt::AlignRight | Qt::AlignBottom);
    // Keyboard users keep their place: the focus moves to the first button of the new state.
    if (hadFocus)
        m_current->findChild<OmIconButton*>()->setFocus(Qt::OtherFocusReason);
}

QWidget* OmAutoplayButtons::inactiveButton()
{
    // Disc and icon are taken from the theme at each paint, so they agree through a theme change.
    auto* box = new OmDecoratedBox(OmDecoratedBox::filled(
        [](const OmTheme& theme) { return theme.scheme(SchemeColor::primary); }, autoPlayBtnSize / 2.0));
    box->setObjectName(QStringLiteral("AutoplayButtonBox"));
    box->setFixedHeight(autoPlayBtnSize);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* play = autoplayIcon(AppIcons::autoplay, AppIcons::autoplayDarkMode, "AutoplayButton", m_onPlay);
    // The icons are drawn in one colour: on the disc they take the colour that reads on it.
    play->setIconColorPick([](const OmTheme& theme) { return theme.scheme(SchemeColor::onPrimary); });
    play->installEventFilter(this);
    row->addWidget(play);
    return box;
}

QWidget* OmAutoplayButtons::activeButtons()
{
    auto* box = new QWidget;
    box->setFixedSize(autoPlayAssemblyWidth, autoPlayBtnSize);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QList<OmIconButton*> buttons {
        autoplayIcon(
            AppIcons::autoplayPrev, AppIcons::autoplayPrevDarkMode, "AutoplayPrevButton", m_onPrevious),
        autoplayIcon(
            AppIcons::autoplayPause, AppIcons::autoplayPauseDarkMode, "AutoplayPauseButton", m_onPause),
        autoplayIcon(AppIcons::autoplayNext, AppIcons::autoplayNextDarkMode, "AutoplayNextButton", m_onNext),
    };
    row->addWidget(buttons[0]);
    row->addStretch(1);
    row->addWidget(buttons[1]);
    row->addStretch(1);
    row->addWidget(buttons[2]);
    for (OmIconButton* button : buttons)
        button->installEventFilter(this);
    return box;
}

bool OmAutoplayButtons::eventFilter(QObject* watched, QEvent* event)
{
    // Enter presses like Space; Left and Right move between previous, pause and next.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            static_cast<OmIconButton*>(watched)->click();
            return true;
        }
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            const QList<OmIconButton*> buttons = m_current->findChildren<OmIconButton*>();
            const qsizetype next
                = buttons.indexOf(static_cast<OmIconButton*>(watched)) + (key == Qt::Key_Right ? 1 : -1);
            if (next >= 0 && next < buttons.size())
                buttons[next]->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
