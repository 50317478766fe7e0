#include "standin/sdk/LoadProblems.h"

#include <QMutex>
#include <QMutexLocker>

#include <utility>

namespace ZD::loadproblems {

namespace {

QMutex g_mutex;

std::vector<Problem>& Problems()
{
    static std::vector<Problem> problems;
    return problems;
}

} // namespace

void Report(Kind kind, const QString& path, const QString& reason)
{
    const QMutexLocker lock(&g_mutex);
    // A module that keeps failing must not grow the list without end.
    constexpr std::size_t kKept = 100;
    std::vector<Problem>& problems = Problems();
    if (problems.size() < kKept)
        problems.push_back({kind, path, reason});
}

std::vector<Problem> Take()
{
    const QMutexLocker lock(&g_mutex);
    return std::exchange(Problems(), {});
}

} // namespace ZD::loadproblems
