/*
 * Runs two kinds of delayed work for components: named operations due at a time, and coroutines
 * that wait between steps. Both lists mark entries as cancelled or stopped and erase them only at
 * the start and end of a run, so the code being called can cancel or add work without shifting
 * entries still to be visited. Entries whose component is gone are dropped as well.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace outrider {

void Scheduler::schedule(Component& target, std::string_view operation, double dueTime, float repeatSeconds) {
  calls_.push_back({Ref<Component>(&target), &target, std::string(operation), dueTime, repeatSeconds, nextOrder_++});
}

void Scheduler::cancel(const Component& target, std::string_view operation) {
  for (auto& call : calls_)
    if (call.owner == &target && call.operation == operation) call.cancelled = true;
}

void Scheduler::cancelAll(const Component& target) {
  for (auto& call : calls_)
    if (call.owner == &target) call.cancelled = true;
}

bool Scheduler::isPending(const Component& target, std::string_view operation) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
    return !call.cancelled && call.owner == &target && call.operation == operation && call.target;
  });
}

void Scheduler::runDue(double now) {
  std::erase_if(calls_, [](const Call& call) { return call.cancelled || !call.target; });
  // Earliest first, ties in the order they were scheduled.
  std::vector<std::pair<double, uint64_t>> due;
  for (const auto& call : calls_)
    if (call.dueTime <= now) due.emplace_back(call.dueTime, call.order);
  std::sort(due.begin(), due.end());
  for (const auto& [dueTime, order] : due) {
    // Look the call up again each time: a call may cancel or add others.
    auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.order == order; });
    if (it == calls_.end() || it->cancelled || !it->target) continue;
    Component* target = it->target.get();
    // Copied out because the operation may schedule more calls, which can move the entries in
    // memory.
    std::string operation = it->operation;
    // The entry is settled before the call, so an operation can cancel its own repeat, and a
    // one-shot call no longer counts as pending while it runs.
    if (it->repeatSeconds > 0.0f) {
      // Steps from the due time, not from now, so the beat does not drift: due at 1.0 with a
      // repeat of 0.5 and run at 1.2, it is next due at 1.5. A late entry still runs once per
      // runDue and catches up over later ones.
      it->dueTime += it->repeatSeconds;
    } else {
      it->cancelled = true;
    }
    target->callOperation(operation);
  }
  std::erase_if(calls_, [](const Call& call) { return call.cancelled || !call.target; });
}

// A scaled wait of 1.5 begun at scaled time 10 resumes at 11.5. The 0.0 for a next-frame wait is
// not compared with a clock.
void SequenceRunner::suspend(Running& running, double scaledNow, double realNow, long frame) {
  running.suspendedFrame = frame;
  const SequenceWait& wait = running.sequence.wait();
  running.resumeAt = wait.clock == WaitClock::Real     ? realNow + wait.seconds
                     : wait.clock == WaitClock::Scaled ? scaledNow + wait.seconds
                                                       : 0.0;
}

void SequenceRunner::start(Component& owner, Sequence sequence, double scaledNow, double realNow, long frame) {
  // The first steps may start another sequence, so the outer start's state is saved here and put
  // back afterwards.
  const Component* outer = std::exchange(starting_, &owner);
  bool outerStopped = std::exchange(startingStopped_, false);
  sequence.resume();
  bool stopped = startingStopped_;
  starting_ = outer;
  // A stop raised during an inner start also reaches the outer one if both have the same owner.
  startingStopped_ = outerStopped || (stopped && outer == &owner);
  if (sequence.done() || stopped) return;
  Running running{Ref<Component>(&owner), &owner, std::move(sequence), frame, 0.0};
  suspend(running, scaledNow, realNow, frame);
  running_.push_back(std::move(running));
}

void SequenceRunner::stopAll(const Component& owner) {
  // Only marked here: the sequence calling this may be the one running.
  for (auto& running : running_)
    if (running.ownerKey == &owner) running.stopped = true;
  if (starting_ == &owner) startingStopped_ = true;
}

void SequenceRunner::runDue(double scaledNow, double realNow, long frame) {
  auto finished = [](const Running& r) {
    // Being out of play when this is checked ends a sequence for good; it does not pause it.
    return r.stopped || r.sequence.done() || !r.owner || !r.owner->object().isInPlay();
  };
  std::erase_if(running_, finished);
  // Index loop: sequences started while resuming are appended and wait for their frame.
  for (size_t i = 0, count = running_.size(); i < count; ++i) {
    Running& running = running_[i];
    // Tested again because a sequence resumed earlier in this loop may have stopped this one. The
    // frame test makes even a wait of 0 seconds last until a later frame.
    if (finished(running) || running.suspendedFrame >= frame) continue;
    const SequenceWait& wait = running.sequence.wait();
    double now = wait.clock == WaitClock::Real ? realNow : scaledNow;
    if (wait.clock != WaitClock::NextFrame && now < running.resumeAt) continue;
    running.sequence.resume();
    // running_ may have grown: take the element again by index.
    Running& after = running_[i];
    if (!after.sequence.done()) suspend(after, scaledNow, realNow, frame);
  }
  std::erase_if(running_, finished);
}

}  // namespace outrider
