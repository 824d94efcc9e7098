#pragma once
// Scheduled calls of components' named operations on the scaled clock, so a
// time scale of 0 holds them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace outrider {

class Component;

class Scheduler {
 public:
  void schedule(Component& target, std::string_view operation, double dueTime, float repeatSeconds);
  void cancel(const Component& target, std::string_view operation);
  void cancelAll(const Component& target);
  bool isPending(const Component& target, std::string_view operation) const;
  // Runs every call due at or before now, earliest first; calls scheduled while
  // running wait for the next frame.
  void runDue(double now);
  size_t pendingCount() const { return calls_.size(); }

 private:
  struct Call {
    Ref<Component> target;
    const Component* owner;  // for cancelling, valid while target lives
    std::string operation;
    double dueTime;
    float repeatSeconds;
    uint64_t order;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
  uint64_t nextOrder_ = 0;
};

class SequenceRunner {
 public:
  void start(Component& owner, Sequence sequence, double scaledNow, double realNow, long frame);
  void stopAll(const Component& owner);
  void runDue(double scaledNow, double realNow, long frame);
  size_t runningCount() const { return running_.size(); }

 private:
  struct Running {
    Ref<Component> owner;
    const Component* ownerKey;
    Sequence sequence;
    long suspendedFrame;
    double resumeAt;  // on the wait's clock
    bool stopped = false;
  };
  void suspend(Running& running, double scaledNow, double realNow, long frame);
  std::vector<Running> running_;
  // A sequence runs its first steps before it is in running_; a stop then still counts.
  const Component* starting_ = nullptr;
  bool startingStopped_ = false;
};

}  // namespace outrider
