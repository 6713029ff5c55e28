#pragma once

#include <QRect>
#include <QStringList>

#include <QCoro/QCoroTask>

namespace domain {

class Share
{
public:
    virtual ~Share() = default;

    // Whether the files were shared; `origin` is where on screen the share was asked for.
    virtual QCoro::Task<bool> shareFiles(QStringList paths, QRect origin) = 0;
};

} // namespace domain
