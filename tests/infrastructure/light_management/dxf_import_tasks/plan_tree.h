#pragma once

#include "support/dxf/test_archive.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace test {

// The bytes of a fixture plan.
QByteArray fixturePlan(const QString& name);

// The picked paths of the folder-and-archive scenario, built below `root`: a folder of plans (lower- and
// upper-case extensions, a hidden plan, a text file, a subfolder, a hidden subfolder, links back to itself
// and its parent), a zip (a top-level plan, an upper-case plan in a folder, a hidden entry, a text file), a
// tar (a plan in a folder, a plan and a link named like a plan) and a compressed tar.
std::vector<QString> buildPickedTree(const QString& root);

} // namespace test
