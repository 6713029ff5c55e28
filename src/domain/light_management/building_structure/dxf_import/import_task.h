#pragma once

#include "domain/light_management/building_structure/dxf_import/import_result.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <stop_token>

namespace domain {

// One importable light plan: its name (a file's base name, or an entry's path inside an archive) and the
// function that parses it in a background worker. Each call of run starts a new worker; the task fails when
// the plan cannot be read, and when `stop` is requested before the worker is done (it then ends early).
// Tasks have no value equality: the same plan found twice gives two tasks.
struct ImportTask
{
    QString name;
    std::function<QCoro::Task<ImportResult>(std::stop_token stop)> read;

    QCoro::Task<ImportResult> run(std::stop_token stop = {}) const { return read(std::move(stop)); }
};

} // namespace domain
