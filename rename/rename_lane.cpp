// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/rename_lane.h"

#include "platform/open_folders.h"
#include "rename/rename_journal.h"

namespace namenswerk {

// The thread stops and is joined by its own destructor, which the wait
// through the condition notices.
RenameLane::~RenameLane()
{
    // Blocks until any handed-over job is done, so no move is still being made when the lane goes.
    wait();
}

void RenameLane::start(std::span<const LaneMove> moves, std::size_t first, bool announced)
{
    // A job still running must end first, because job_ is overwritten below and its moves must
    // stay untouched until it finishes.
    wait();
    if (!worker_.joinable()) {
        // The thread is made once, on the first start, and every later job reuses it.
        worker_ = std::jthread([this](const std::stop_token &stop) { work(stop); });
    }
    {
        const std::lock_guard lock(mutex_);
        job_ = {moves, first, announced};
        busy_ = true;
    }
    changed_.notify_all();
}

LaneOutcome RenameLane::wait()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    return outcome_;
}

void RenameLane::work(const std::stop_token &stop)
{
    std::unique_lock lock(mutex_);
    // False only once a stop is requested with no job handed over. The job is copied so that its
    // moves run without the lock held.
    while (changed_.wait(lock, stop, [this] { return busy_; })) {
        const Job job = job_;
        lock.unlock();
        const LaneOutcome outcome = makeMoves(job);
        lock.lock();
        outcome_ = outcome;
        busy_ = false;
        changed_.notify_all();
    }
}

int RenameLane::make(const LaneMove &move) const
{
    // With either folder not open, the whole paths go to the rename call handed in.
    if (move.fromFolder < 0 || move.toFolder < 0) {
        return rename_(move.from.constData(), move.to.constData());
    }
    // Otherwise the names start at their offsets. For example, in "/a/b/x" with name 5, only "x"
    // goes, relative to the folder's descriptor.
    return platform::renameNoReplaceAt(move.fromFolder, move.from.constData() + move.fromName,
                                       move.toFolder, move.to.constData() + move.toName);
}

LaneOutcome RenameLane::makeMoves(const Job &job)
{
    const std::span<const LaneMove> moves = job.moves;
    bool announced = job.announced;
    for (std::size_t at = job.first; at < moves.size(); ++at) {
        const LaneMove &move = moves[at];
        if (move.byRun) {
            // done counts moves made from first: with first 3 and a stop at 5, it is 2.
            return {at - job.first, 0, announced, false};
        }
        if (!announced) {
            journal_.pending(move.pendingLine);
        }
        // Checked after the announcement, because a journal that could not take it has closed, and
        // the move is not made.
        if (journal_.full()) {
            return {at - job.first, 0, false, true};
        }
        if (const int error = make(move)) {
            // The refused move stays announced as pending in the journal.
            return {at - job.first, error, true, false};
        }
        // The next move is announced along with this confirmation, unless the run makes it itself.
        const QByteArray *next =
            at + 1 < moves.size() && !moves[at + 1].byRun ? &moves[at + 1].pendingLine : nullptr;
        journal_.renamed(next);
        announced = next != nullptr;
    }
    return {moves.size() - job.first, 0, announced, false};
}

} // namespace namenswerk
