#pragma once

#include <QObject>
#include <QWidget>

#include <functional>
#include <memory>

namespace ui::detail {

// Carries a provided state holder as a child object of the widget that provides it, so the holder's place
// in the widget tree is the widget's, and a holder made for the widget is closed with it.
template <typename Holder> class ProvidedHolder final : public QObject
{
public:
    ProvidedHolder(QWidget& widget, std::shared_ptr<Holder> holder, bool closeWithWidget)
        : QObject(&widget)
        , m_holder(std::move(holder))
        , m_closeWithWidget(closeWithWidget)
    {
    }
    // The holder is built by `build` when it is first read, and closed with the widget.
    ProvidedHolder(QWidget& widget, std::function<std::shared_ptr<Holder>()> build)
        : QObject(&widget)
        , m_build(std::move(build))
        , m_closeWithWidget(true)
    {
    }
    ~ProvidedHolder() override
    {
        if (m_closeWithWidget && m_holder)
            m_holder->close();
    }

    const std::shared_ptr<Holder>& holder() const
    {
        if (!m_holder)
            m_holder = m_build();
        return m_holder;
    }

private:
    mutable std::shared_ptr<Holder> m_holder;
    std::function<std::shared_ptr<Holder>()> m_build;
    bool m_closeWithWidget;
};

} // namespace ui::detail
