/*
 * Puts two panes, two gaps and a divider into one row and hands that row to the page frame as its
 * body. App bar, padding and error handling are those of the base class; only the gap width is
 * kept up to date here, on each resize.
 */
#include "presentation/quorvane_session/root_page/om_split_page_container.h"

#include "presentation/utils/om_widgets/om_divider.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QHBoxLayout>

namespace ui {
namespace {

// Padding stays unset, so the frame uses its responsive page padding.
OmPageContainer::Options splitOptions(OmAppBar* appBar, QWidget* body)
{
    OmPageContainer::Options options;
    options.appBar = appBar;
    options.body = body;
    options.resizeToAvoidBottomInset = true;
    options.ignoreCommunicationError = false;
    return options;
}

// The gap follows the window's orientation whenever the panes are laid out again.
class SplitPanes : public QWidget
{
public:
    SplitPanes(QWidget* leftPane, QWidget* rightPane)
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        // Both panes have stretch 1 and share equally what the gaps and the divider leave. Top
        // alignment keeps a short pane at the upper edge instead of centring it.
        row->addWidget(leftPane, 1, Qt::AlignTop);
        m_leftGap = new QWidget;
        row->addWidget(m_leftGap);
        row->addWidget(new OmDivider(Qt::Vertical));
        m_rightGap = new QWidget;
        row->addWidget(m_rightGap);
        row->addWidget(rightPane, 1, Qt::AlignTop);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        // Each gap gets this width, cut to whole pixels: at a scale of 1.5 it is 60 in landscape
        // and 36 otherwise.
        const int gap = static_cast<int>((OmResponsive::isLandscape(this) ? 40 : 24) * Insets::scale());
        m_leftGap->setFixedWidth(gap);
        m_rightGap->setFixedWidth(gap);
        QWidget::resizeEvent(event);
    }

private:
    QWidget* m_leftGap;
    QWidget* m_rightGap;
};

} // namespace

OmSplitPageContainer::OmSplitPageContainer(
    OmAppBar* appBar, QWidget* leftPane, QWidget* rightPane, QWidget* parent)
    : OmPageContainer(splitOptions(appBar, panes(leftPane, rightPane)), parent)
{
}

// Static because it runs while the base class's arguments are being made, before this object
// exists.
QWidget* OmSplitPageContainer::panes(QWidget* leftPane, QWidget* rightPane)
{
    return new SplitPanes(leftPane, rightPane);
}

} // namespace ui
