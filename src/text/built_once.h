// A table built on first use and reached afterwards through one pointer load instead of the
// guard of a function's static: for tables asked for at every piece of text read or written.
#pragma once

#include <atomic>

namespace sorubex {

template <typename T, T (*Build)()>
class BuiltOnce {
 public:
  // Small enough to inline where it is called; the build stays out of line.
  static const T& Get() {
    const T* built = built_.load(std::memory_order_acquire);
    if (built == nullptr) [[unlikely]]
      return BuildNow();
    return *built;
  }

 private:
  [[gnu::noinline]] static const T& BuildNow() {
    static const T table = Build();
    built_.store(&table, std::memory_order_release);
    return table;
  }

  static inline std::atomic<const T*> built_{nullptr};
};

}  // namespace sorubex
