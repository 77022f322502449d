// TIntegerList against std::vector<intptr_t>, per operation, at sizes from
// 16 to 65,536 elements. The list grows by a fixed step, so the cost of Add
// grows with the size; the figures are meant to show that, not to hide it.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <MenuDemo/TIntegerList.h>

#include "BenchStats.h"

using namespace MenuDemo;

namespace {

constexpr int Rounds = 15;
constexpr int Sizes[] = {16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32768, 65536};
constexpr int SizeCount = sizeof Sizes / sizeof Sizes[0];
// Every sample does at least this many operations, repeating small cases.
constexpr int OpsPerSample = 65536;
// Front deletions per list: half of it, but no more than this many.
constexpr int MaxDeletes = 512;
// Every construction in the framework passes these.
constexpr std::int32_t ListSlots = 16;

using Element = std::intptr_t;
volatile Element sink;

int Repeats(int opsPerRepeat) {
  return std::max(1, OpsPerSample / std::max(1, opsPerRepeat));
}

// Each Time* returns nanoseconds per operation.

double TimeAddList(int size) {
  const int repeats = Repeats(size);
  double total = 0;
  for (int r = 0; r < repeats; ++r) {
    auto* list = new TIntegerList(ListSlots, ListSlots);
    const double begin = NowNs();
    for (int i = 0; i < size; ++i) list->Add(i + 1);
    total += NowNs() - begin;
    sink = list->Get(size - 1);
    delete list;
  }
  return total / (double(repeats) * size);
}

double TimeAddVector(int size) {
  const int repeats = Repeats(size);
  double total = 0;
  for (int r = 0; r < repeats; ++r) {
    std::vector<Element> vector;
    const double begin = NowNs();
    // One element at a time on purpose: the growth is what is measured.
    // NOLINTNEXTLINE(performance-inefficient-vector-operation)
    for (int i = 0; i < size; ++i) vector.push_back(i + 1);
    total += NowNs() - begin;
    sink = vector[size - 1];
  }
  return total / (double(repeats) * size);
}

// Reads spread over the whole list in a fixed scattered order.
double TimeGetList(const TIntegerList& list, int size) {
  Element sum = 0;
  const double begin = NowNs();
  for (int i = 0, index = 0; i < OpsPerSample; ++i) {
    sum += list.Get(index);
    index = (index + 7919) & (size - 1);
  }
  const double elapsed = NowNs() - begin;
  sink = sum;
  return elapsed / OpsPerSample;
}

double TimeGetVector(const std::vector<Element>& vector, int size) {
  Element sum = 0;
  const double begin = NowNs();
  for (int i = 0, index = 0; i < OpsPerSample; ++i) {
    sum += vector[index];
    index = (index + 7919) & (size - 1);
  }
  const double elapsed = NowNs() - begin;
  sink = sum;
  return elapsed / OpsPerSample;
}

// The last element: the whole scan, the case a long table pays for.
double TimeIndexOfList(const TIntegerList& list, int size) {
  const int repeats = Repeats(size) * 4;
  Element found = 0;
  const Element last = list.Get(size - 1);
  const double begin = NowNs();
  for (int r = 0; r < repeats; ++r) found += list.IndexOf(last);
  const double elapsed = NowNs() - begin;
  sink = found;
  return elapsed / repeats;
}

double TimeIndexOfVector(const std::vector<Element>& vector, int size) {
  const int repeats = Repeats(size) * 4;
  Element found = 0;
  const Element last = vector[size - 1];
  const double begin = NowNs();
  for (int r = 0; r < repeats; ++r) {
    found += std::find(vector.begin(), vector.end(), last) - vector.begin();
  }
  const double elapsed = NowNs() - begin;
  sink = found;
  return elapsed / repeats;
}

int DeletesFor(int size) {
  return std::min(size / 2, MaxDeletes);
}

// Front deletions move about the whole list each, so large lists get fewer
// repeats: each sample moves at most this many elements.
constexpr double MovedPerSample = 1 << 22;

int DeleteRepeats(int size) {
  const int deletes = DeletesFor(size);
  const int byMoves = static_cast<int>(MovedPerSample / (double(deletes) * size));
  return std::max(1, std::min(Repeats(deletes), byMoves));
}

// Deleting the first element moves the whole tail: the dearest index.
double TimeDeleteList(int size) {
  const int deletes = DeletesFor(size);
  const int repeats = DeleteRepeats(size);
  std::vector<TIntegerList*> lists;
  for (int r = 0; r < repeats; ++r) {
    // Sized up front: filling by steps would cost more than the deletes.
    auto* list = new TIntegerList(size, ListSlots);
    for (int i = 0; i < size; ++i) list->Add(i + 1);
    lists.push_back(list);
  }
  const double begin = NowNs();
  for (TIntegerList* list : lists) {
    for (int d = 0; d < deletes; ++d) list->Delete(0);
  }
  const double elapsed = NowNs() - begin;
  for (TIntegerList* list : lists) {
    sink = list->Get(0);
    delete list;
  }
  return elapsed / (double(repeats) * deletes);
}

double TimeDeleteVector(int size) {
  const int deletes = DeletesFor(size);
  const int repeats = DeleteRepeats(size);
  std::vector<std::vector<Element>> vectors(repeats);
  for (auto& vector : vectors) {
    for (int i = 0; i < size; ++i) vector.push_back(i + 1);
  }
  const double begin = NowNs();
  for (auto& vector : vectors) {
    for (int d = 0; d < deletes; ++d) vector.erase(vector.begin());
  }
  const double elapsed = NowNs() - begin;
  for (auto& vector : vectors) sink = vector[0];
  return elapsed / (double(repeats) * deletes);
}

enum Operation { AddOp, GetOp, IndexOfOp, DeleteOp, OperationCount };
const char* const OperationNames[OperationCount] = {
    "Add (append, growing from empty)",
    "Get (scattered index)",
    "IndexOf (last element: full scan)",
    "Delete (index 0, tail moves)",
};

struct Cell {
  Samples list;
  Samples vector;
};
Cell cells[OperationCount][SizeCount];

void RunRound(int round) {
  for (int s = 0; s < SizeCount; ++s) {
    const int size = Sizes[s];
    TIntegerList filled(ListSlots, ListSlots);
    std::vector<Element> vector;
    for (int i = 0; i < size; ++i) {
      filled.Add(i + 1);
      vector.push_back(i + 1);
    }
    // Which container goes first alternates with the round.
    for (int turn = 0; turn < 2; ++turn) {
      const bool list = (turn + round) % 2 == 0;
      Cell* c = nullptr;
      c = &cells[AddOp][s];
      (list ? c->list : c->vector).Add(list ? TimeAddList(size) : TimeAddVector(size));
      c = &cells[GetOp][s];
      (list ? c->list : c->vector)
          .Add(list ? TimeGetList(filled, size) : TimeGetVector(vector, size));
      c = &cells[IndexOfOp][s];
      (list ? c->list : c->vector)
          .Add(list ? TimeIndexOfList(filled, size) : TimeIndexOfVector(vector, size));
      c = &cells[DeleteOp][s];
      (list ? c->list : c->vector).Add(list ? TimeDeleteList(size) : TimeDeleteVector(size));
    }
  }
}

}  // namespace

int main() {
  RunRound(0);  // warm-up: heap, caches, code
  for (Cell(&row)[SizeCount] : cells) {
    for (Cell& cell : row) cell = Cell();
  }
  for (int round = 0; round < Rounds; ++round) RunRound(round);

  std::printf(
      "TIntegerList vs std::vector<intptr_t>: %d rounds, ns per operation, "
      "median [min .. max]\n",
      Rounds);
  for (int op = 0; op < OperationCount; ++op) {
    std::printf("%s\n", OperationNames[op]);
    std::printf("  %8s %30s %30s %8s\n", "size", "TIntegerList", "std::vector", "list/vec");
    for (int s = 0; s < SizeCount; ++s) {
      const Cell& cell = cells[op][s];
      char list[64], vector[64];
      std::snprintf(list, sizeof list, "%.2f [%.2f .. %.2f]", cell.list.Median(), cell.list.Min(),
                    cell.list.Max());
      std::snprintf(vector, sizeof vector, "%.2f [%.2f .. %.2f]", cell.vector.Median(),
                    cell.vector.Min(), cell.vector.Max());
      std::printf("  %8d %30s %30s %8.1f\n", Sizes[s], list, vector,
                  cell.list.Median() / cell.vector.Median());
    }
  }
  const Cell& smallest = cells[AddOp][0];
  const Cell& largest = cells[AddOp][SizeCount - 1];
  std::printf("list Add growth %d -> %d elements: per-op cost x%.1f (std::vector x%.1f)\n",
              Sizes[0], Sizes[SizeCount - 1], largest.list.Median() / smallest.list.Median(),
              largest.vector.Median() / smallest.vector.Median());
  return 0;
}
