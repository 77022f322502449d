// The bookkeeping of all subclass objects: which windows are hooked and
// what procedure they had, which objects are attached, and the routing
// table that hands message numbers to objects.
#pragma once

#include <windows.h>

#include <MenuDemo/TIntegerList.h>
#include <MenuDemo/TObject.h>
#include <MenuDemo/TWindowIndex.h>

namespace MenuDemo {

class TSubClass;

class TMessageDispatcher : public TObject {
 public:
  TMessageDispatcher();
  // Destroys the lists only: no subclass object, no window procedure.
  ~TMessageDispatcher() override;

  TMessageDispatcher(const TMessageDispatcher&) = delete;
  TMessageDispatcher& operator=(const TMessageDispatcher&) = delete;

  // Records the object and hooks its window unless it is hooked already.
  void Register(TSubClass* object);
  // Forgets the object and every route to it.
  void Unregister(TSubClass* object);
  bool IsHooked(HWND window) const;
  bool IsNotHooked(HWND window) const;
  // The procedure the window had before it was hooked; null if not hooked.
  WNDPROC SavedProcOf(HWND window) const;
  // Hands `message` numbers of target's window to target, after earlier routes.
  void AddRoute(UINT message, TSubClass* target);

  // Called by SubclassWndProc only, with the window handle in Result:
  // unhooking and cleanup when the window ends (WindowEnds), routing for
  // the rest.
  void HandleMessage(MessageRecord& message) override;

  // The lists are owned; the objects and windows they name are not.
  TIntegerList* Objects;                // live subclass objects, oldest first
  TIntegerList* HookedWindows;          // each hooked window once
  TIntegerList* SavedProcs;             // parallel to HookedWindows
  TIntegerList* RouteMessages;          // routing table: message numbers
  TIntegerList* RouteTargets;           // parallel: TSubClass receiving them
  TIntegerList* RouteMessagesSnapshot;  // the pair the routing walk reads
  TIntegerList* RouteTargetsSnapshot;
  bool RoutesChanged;  // routing pair may differ from the snapshot pair
  // HookedWindows and SavedProcs for the per-message lookups: each hooked
  // window mapped to its saved procedure, kept at every change of the lists.
  TWindowIndex HookedIndex;

 private:
  void EndWindow(HWND window, UINT message);
  void DestroyObjectsOf(HWND window);
  void Forget(HWND window);  // drops the window and its saved procedure
  void Route(HWND window, MessageRecord& message);
};

// The one dispatcher, created by the first subclass object and destroyed
// when the process finalises its modules; null before and after.
extern TMessageDispatcher* Dispatcher;

}  // namespace MenuDemo
