// Timing and summaries shared by the benchmark programs. The machines are
// noisy, so every figure is the median of many interleaved samples, with the
// smallest and largest sample beside it; nothing here judges a time.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

// PumpMessages, shared with the tests: run before a timed batch, so no
// pending paint lands inside it.
#include "MessagePump.h"

// Nanoseconds on the performance counter, from an arbitrary origin.
inline double NowNs() {
  static const double nsPerTick = [] {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1e9 / static_cast<double>(frequency.QuadPart);
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) * nsPerTick;
}

// A figure of no samples would be made up: the program stops and says so.
[[noreturn]] inline void RefuseNoSamples() {
  std::fprintf(stderr,
               "bench: a figure has no samples (zero or missing rounds); refusing to print it\n");
  std::exit(3);
}

class Samples {
 public:
  void Add(double value) { values_.push_back(value); }
  bool Empty() const { return values_.empty(); }
  double Median() const {
    if (values_.empty()) RefuseNoSamples();
    std::vector<double> sorted = values_;
    std::sort(sorted.begin(), sorted.end());
    const size_t middle = sorted.size() / 2;
    return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
  }
  double Min() const {
    if (values_.empty()) RefuseNoSamples();
    return *std::min_element(values_.begin(), values_.end());
  }
  double Max() const {
    if (values_.empty()) RefuseNoSamples();
    return *std::max_element(values_.begin(), values_.end());
  }
  size_t Count() const { return values_.size(); }

 private:
  std::vector<double> values_;
};

inline void PrintHeader(const char* title, const char* unit) {
  std::printf("%-46s %11s %11s %11s  (%s)\n", title, "median", "min", "max", unit);
}

inline void PrintRow(const char* name, const Samples& samples, int decimals = 1) {
  std::printf("  %-44s %11.*f %11.*f %11.*f\n", name, decimals, samples.Median(), decimals,
              samples.Min(), decimals, samples.Max());
}
