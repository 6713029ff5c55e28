#!/usr/bin/env python3
"""Runs check_coroutine_lifetime.py over small sources; a line that must be listed ends in `// flagged`."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check_coroutine_lifetime  # noqa: E402

HOLDER_H = """
class Holder : public QObject
{
public:
    QCoro::Task<> load();
    QCoro::Task<> reload();
    QCoro::Task<> retry();
    QCoro::Task<> poll();
    QCoro::Task<> save();
    QCoro::Task<> remember();
    QCoro::Task<> count();
    QCoro::Task<> deferred();
    QCoro::Task<> repaint();
    int state() const { return m_value; }
    static QString label();

private:
    void emit(int value);
    QCoro::Task<int> fetch();
    static QCoro::Task<> finish(QPointer<Holder> self, std::shared_ptr<Source> source);
    std::shared_ptr<Source> m_source;
    int m_value = 0;
};

class Store
{
public:
    QCoro::Task<> save(QString text);

private:
    std::shared_ptr<Preferences> m_preferences;
    foundation::LifetimeToken m_lifetime;
};
"""

GUARDED = """
QCoro::Task<> Holder::load()
{
    QPointer self(this);
    auto fetching = fetch();
    const int value = co_await std::move(fetching);
    if (!self)
        co_return;
    emit(value);
    auto again = m_source->read();
    const int second = co_await std::move(again);
    if (!self || second == m_value)
        co_return;
    m_value = second;
}

QCoro::Task<> Holder::reload()
{
    const QPointer<Holder> self(this);
    const auto source = m_source;
    const int value = co_await source->read();
    if (self)
        emit(value);
    Target* target = self ? self->target() : nullptr;
    if (value > 0 && self) {
        m_value = value;
        emit(label().size());
    }
}

QCoro::Task<> Holder::retry()
{
    QPointer self(this);
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto reading = m_source->read();
        co_await std::move(reading);
        if (self.isNull())
            co_return;
    }
    emit(1);
}

QCoro::Task<> Store::save(QString text)
{
    const foundation::LifetimeToken::Guard alive = m_lifetime.guard();
    auto loading = m_preferences->load();
    QStringList kept = co_await std::move(loading);
    if (!alive.alive())
        co_return;
    auto storing = m_preferences->store(kept + text);
    co_await std::move(storing);
}

QCoro::Task<> Holder::finish(QPointer<Holder> self, std::shared_ptr<Source> source)
{
    co_await source->read();
    if (self)
        self->emit(0);
}
"""

UNGUARDED = """
QCoro::Task<> Holder::load()
{
    const int value = co_await fetch();
    emit(value); // flagged
}

QCoro::Task<> Holder::reload()
{
    QPointer self(this);
    const int value = co_await fetch();
    if (value > 0) {
        if (!self)
            co_return;
        emit(value);
    } else {
        m_value = 0; // flagged
    }
    m_source->close(); // flagged
}

QCoro::Task<> Holder::retry()
{
    QPointer self(this);
    const auto source = m_source;
    while (m_value < 3) { // flagged
        co_await source->read();
        if (self)
            emit(1);
    }
}

QCoro::Task<> Holder::poll()
{
    QPointer self(this);
    try {
        co_await fetch();
        if (!self)
            co_return;
    } catch (...) {
        emit(-1); // flagged
    }
}

QCoro::Task<> Holder::save()
{
    emit(co_await fetch()); // flagged
}

QCoro::Task<> Holder::remember()
{
    co_await fetch();
    QPointer self(this); // flagged
    if (self)
        emit(1);
}

QCoro::Task<> Holder::count()
{
    const int state = co_await fetch();
    if (state > 1)
        co_return;
    auto later = [this] { emit(2); }; // flagged
    later();
}

QCoro::Task<> Holder::finish(QPointer<Holder> self, std::shared_ptr<Source> source)
{
    co_await source->read();
    self->emit(0); // flagged
}

QCoro::Task<> Store::save(QString text)
{
    const foundation::LifetimeToken::Guard alive = m_lifetime.guard();
    co_await m_preferences->load();
    co_await m_preferences->store(text); // flagged
}
"""

WIDGET = """
class Panel : public QWidget
{
public:
    QCoro::Task<> refresh();

private:
    std::shared_ptr<Source> m_source;
};

QCoro::Task<> Panel::refresh()
{
    QPointer self(this);
    co_await m_source->read();
    update(); // flagged
    if (!self)
        co_return;
    setEnabled(true);
}
"""

LAMBDAS = """
QCoro::Task<> Holder::deferred()
{
    auto task = [this](int value) -> QCoro::Task<> {
        QPointer self(this);
        co_await fetch();
        if (!self)
            co_return;
        emit(value); // flagged
        self->emit(value);
    };
    co_await task(1);
}

void Holder::repaint()
{
    auto run = [this]() -> QCoro::Task<> {
        co_await m_source->read();
        m_value = 1; // flagged
    };
    auto parameter = [](QPointer<Holder> self) -> QCoro::Task<> {
        co_await self->fetch();
        if (self)
            self->emit(1);
    };
    foundation::fireAndForget(run(), QStringLiteral("run"));
    foundation::fireAndForget(parameter(this), QStringLiteral("parameter"));
}
"""

WITHOUT_AWAIT = """
QCoro::Task<> Holder::load()
{
    emit(state());
    co_return;
}

QCoro::Task<int> Holder::fetch()
{
    co_return m_value;
}

void Holder::poll()
{
    emit(m_value);
}
"""

CASES = [
    ("guarded", {"holder.h": HOLDER_H, "holder.cpp": GUARDED}),
    ("unguarded", {"holder.h": HOLDER_H, "holder.cpp": UNGUARDED}),
    ("inherited call of a widget", {"panel.cpp": WIDGET}),
    ("coroutine lambda capturing this", {"holder.h": HOLDER_H, "holder.cpp": LAMBDAS}),
    ("no await", {"holder.h": HOLDER_H, "holder.cpp": WITHOUT_AWAIT}),
]


def expected(sources):
    return {
        (path, number)
        for path, text in sources.items()
        for number, line in enumerate(text.splitlines(), start=1)
        if line.rstrip().endswith("// flagged")
    }


def main():
    failures = 0
    for name, sources in CASES:
        findings, problems = check_coroutine_lifetime.check(sources, lambda path: True)
        listed = {(f.path, f.line) for f in findings}
        wanted = expected(sources)
        if listed != wanted or problems:
            failures += 1
            print(f"case '{name}' failed")
            for path, line in sorted(wanted - listed):
                print(f"  not listed: {path}:{line}")
            for finding in findings:
                if (finding.path, finding.line) not in wanted:
                    print(f"  listed wrongly: {finding}")
            for problem in problems:
                print(f"  not understood: {problem}")
    print(f"{len(CASES) - failures} of {len(CASES)} cases pass")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
