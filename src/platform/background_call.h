// A call that may block for long where no stop reaches it (the system's name look-up, which waits
// on the resolver's own time limits), made on a thread of its own and waited for in short looks,
// so that a stop and the time limit are seen while it works. A call given up on runs to its end by
// itself, and its result is then given to `discard`; nothing waits for it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/deadline.h"

namespace convela {

template <typename Result>
struct BackgroundOutcome {
  Waited waited = Waited::TimedOut;
  Result result{};  // when `waited` is Ready
};

// `call()` gives a Result; `discard(result)` lets go of one nobody took any more.
template <typename Result, typename Call, typename Discard>
BackgroundOutcome<Result> call_in_background(Call call, Discard discard, const Deadline& deadline, int look,
                                             const std::function<bool()>& stopped) {
  struct Shared {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool given_up = false;
    Result result{};
  };
  const auto shared = std::make_shared<Shared>();
  try {
    std::thread([shared, call, discard]() mutable {
      Result result = call();
      const std::lock_guard<std::mutex> held(shared->mutex);
      if (shared->given_up) {
        discard(result);
        return;
      }
      shared->result = std::move(result);
      shared->done = true;
      shared->finished.notify_one();
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the call is made here, as it would be without one.
    return BackgroundOutcome<Result>{Waited::Ready, call()};
  }
  std::unique_lock<std::mutex> held(shared->mutex);
  const Waited waited = wait_in_looks(deadline, look, stopped, [&](int milliseconds) {
    return shared->finished.wait_for(held, std::chrono::milliseconds(milliseconds), [&] { return shared->done; });
  });
  if (waited == Waited::Ready) return BackgroundOutcome<Result>{Waited::Ready, std::move(shared->result)};
  shared->given_up = true;
  return BackgroundOutcome<Result>{waited, Result{}};
}

}  // namespace convela
