/// \file
/// The bookkeeping of all subclass objects.
#pragma once

#include <MenuDemo/Platform.h>

#include <MenuDemo/TIntegerList.h>
#include <MenuDemo/TObject.h>
#include <MenuDemo/TWindowIndex.h>

namespace MenuDemo {

class TSubClass;

/// The bookkeeping of all subclass objects: which windows are hooked and
/// what procedure they had, which objects are attached, and the routing
/// table that hands message numbers to objects. There is one, Dispatcher,
/// made and used on the UI thread; a program does not make its own.
class TMessageDispatcher : public TObject {
 public:
  /// Empty lists: no object, no hooked window, no route.
  TMessageDispatcher();
  /// Destroys the lists only: no subclass object, no window procedure.
  ~TMessageDispatcher() override;

  TMessageDispatcher(const TMessageDispatcher&) = delete;
  TMessageDispatcher& operator=(const TMessageDispatcher&) = delete;

  /// Records the object and hooks its window unless it is hooked already.
  /// Called by TSubClass's constructor.
  void Register(TSubClass* object);
  /// Forgets the object and every route to it. Called by TSubClass's
  /// destructor.
  void Unregister(TSubClass* object);
  /// Whether window is listed as hooked: Register replaced its procedure
  /// with SubclassWndProc, and its end has not come yet.
  bool IsHooked(HWND window) const;
  /// The opposite of IsHooked.
  bool IsNotHooked(HWND window) const;
  /// The procedure the window had before it was hooked; null if not hooked.
  WNDPROC SavedProcOf(HWND window) const;
  /// Hands `message` numbers of target's window to target, after earlier
  /// routes and after the window's own procedure. Routes for a number run
  /// in the order they were added until one leaves a nonzero Result. A
  /// route goes with its target. WM_DESTROY and WM_NCDESTROY are never
  /// routed.
  void AddRoute(UINT message, TSubClass* target);

  /// Called by SubclassWndProc only, with the window handle in Result:
  /// unhooking and cleanup when the window ends (WindowEnds), routing for
  /// the rest.
  void HandleMessage(MessageRecord& message) override;

  // The lists are owned; the objects and windows they name are not.
  TIntegerList* Objects;                ///< live subclass objects, oldest first
  TIntegerList* HookedWindows;          ///< each hooked window once
  TIntegerList* SavedProcs;             ///< parallel to HookedWindows
  TIntegerList* RouteMessages;          ///< routing table: message numbers
  TIntegerList* RouteTargets;           ///< parallel: TSubClass receiving them
  TIntegerList* RouteMessagesSnapshot;  ///< the pair the routing walk reads
  TIntegerList* RouteTargetsSnapshot;   ///< parallel to RouteMessagesSnapshot
  bool RoutesChanged;                   ///< routing pair may differ from the snapshot pair
  /// Cache of HookedWindows for the per-message lookups, rebuilt at every
  /// change of that list.
  TWindowIndex HookedIndex;

 private:
  void EndWindow(HWND window, UINT message);
  void DestroyObjectsOf(HWND window);
  void Forget(HWND window);  // drops the window and its saved procedure
  void Route(HWND window, MessageRecord& message);
};

/// The one dispatcher, created by the first subclass object and destroyed
/// when the process finalises its modules; null before and after. It is
/// the layer's to delete, never a program's.
extern TMessageDispatcher* Dispatcher;

}  // namespace MenuDemo
