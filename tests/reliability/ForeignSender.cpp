// Delivers one case of the foreign-message table to a window of another
// process, as a neighbour on the same desktop would:
//   ForeignSender.exe <window handle, hexadecimal> <case index>
// Exit code: 0 when every message was delivered (sent ones answered,
// posted ones queued); else the sum of UnansweredBit, RefusedBit and
// SlotRefusedBit; UsageCode for a bad command line.
#include <windows.h>

#include <cstdlib>

#include "ForeignMessages.h"

namespace {

constexpr UINT SendTimeout = 10000;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return ForeignSenderUsageCode;
  const HWND window = reinterpret_cast<HWND>(std::strtoull(argv[1], nullptr, 16));
  const long index = std::strtol(argv[2], nullptr, 10);
  const std::vector<ForeignCase>& cases = ForeignCases();
  if (!IsWindow(window) || index < 0 || index >= static_cast<long>(cases.size()))
    return ForeignSenderUsageCode;
  const ForeignCase& foreign = cases[static_cast<std::size_t>(index)];
  const Delivery delivery = Deliver(window, foreign, SendTimeout);
  return ExitCodeOf(foreign, delivery);
}
