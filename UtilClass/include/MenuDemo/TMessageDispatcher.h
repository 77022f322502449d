/// \file
/// The bookkeeping of all subclass objects.
#pragma once

#include <MenuDemo/Platform.h>

#include <cstdint>

#include <MenuDemo/TIntegerList.h>
#include <MenuDemo/TObject.h>
#include <MenuDemo/TWindowIndex.h>
#include <MenuDemo/ThreadSlot.h>

namespace MenuDemo {

class TSubClass;

/// The bookkeeping of one UI thread's subclass objects: which of its windows
/// are hooked and what procedure they had, which objects are attached, and
/// the routing table that hands message numbers to objects. Each UI thread
/// has its own, Dispatcher as that thread sees it, made by the thread's
/// first subclass object and ended with its last object and hooked window;
/// a program does not make its own. Only its thread calls it: from another
/// thread Register and AddRoute refuse (ERROR_WINDOW_OF_OTHER_THREAD).
class TMessageDispatcher : public TObject {
 public:
  /// Empty lists: no object, no hooked window, no route.
  TMessageDispatcher();
  /// Destroys the lists only: no subclass object, no window procedure.
  ~TMessageDispatcher() override;

  TMessageDispatcher(const TMessageDispatcher&) = delete;
  TMessageDispatcher& operator=(const TMessageDispatcher&) = delete;

  /// Records the object, once however often it registers, and hooks its
  /// window unless it is hooked already. Called by TSubClass's constructor.
  /// Refused (nothing listed, nothing hooked, last error
  /// ERROR_WINDOW_OF_OTHER_THREAD, a line on the debug output: Refuse) on another
  /// thread than the Dispatcher's, and for a window of another thread.
  void Register(TSubClass* object);
  /// Forgets the object and every route to it. Called by TSubClass's
  /// destructor.
  void Unregister(TSubClass* object);
  /// Whether window is listed as hooked: Register replaced its procedure
  /// with SubclassWndProc, and its end has not come yet.
  bool IsHooked(HWND window) const;
  /// The opposite of IsHooked.
  bool IsNotHooked(HWND window) const;
  /// The procedure the window had before it was hooked; null if not hooked,
  /// never null for a hooked window, so one lookup answers both.
  WNDPROC SavedProcOf(HWND window) const;
  /// Hands `message` numbers of target's window to target, after earlier
  /// routes and after the window's own procedure. Routes for a number run
  /// in the order they were added until one leaves a nonzero Result. A
  /// route goes with its target. WM_DESTROY and WM_NCDESTROY are never
  /// routed. Refused (false, nothing listed, one line of debug output,
  /// Refuse) with the last error ERROR_INVALID_PARAMETER for a target that
  /// is not a registered subclass object, null included: no message could
  /// reach it; and with ERROR_WINDOW_OF_OTHER_THREAD on another thread than
  /// the Dispatcher's and for an object of another thread's window: the
  /// walk that would call it runs on this Dispatcher's thread.
  bool AddRoute(UINT message, TSubClass* target);
  /// Hands `message` numbers of target's window to target before the
  /// window's own procedure (TSubClass::TakeMessage), which then sees the
  /// message only if no such route takes it. The walk rules are AddRoute's:
  /// each walk reads the routes as they stood when it began, in the order
  /// they were added, and the first that takes the message ends it. A route
  /// goes with its target; the window's end still reaches its procedure,
  /// which is put back as ever. Refused as AddRoute, and for the end
  /// messages WM_DESTROY and WM_NCDESTROY (ERROR_INVALID_PARAMETER).
  bool AddRouteAhead(UINT message, TSubClass* target);
  /// Whether the object is listed in Objects, answered by the object index.
  bool IsRegistered(const TSubClass* object) const;
  /// The targets of the window's routes for the message, in the order they
  /// were added, as a walk beginning now reads them: copies up to capacity
  /// of them into targets and answers how many there are. Routes ahead
  /// (AddRouteAhead) with ahead, the others without.
  std::int32_t RoutesOf(HWND window, UINT message, TSubClass** targets, std::int32_t capacity,
                        bool ahead = false) const;
  /// Whether any window has a route ahead; SubclassWndProc asks nothing more
  /// while none has.
  bool HasRoutesAhead() const { return RoutesAhead != 0; }
  /// Called by SubclassWndProc only, before the window's own procedure: the
  /// walk of the routes ahead. True when one took the message, its answer
  /// in message.Result.
  bool RouteAhead(HWND window, MessageRecord& message);

  /// Called by SubclassWndProc only, with the window handle in Result:
  /// unhooking and cleanup when the window ends (WindowEnds), routing for
  /// the rest. Once the thread's last object and hooked window are gone, the
  /// outermost call ends the Dispatcher.
  void HandleMessage(MessageRecord& message) override;

  // The lists are owned; the objects and windows they name are not.
  TIntegerList* Objects;        ///< live subclass objects, oldest first
  TIntegerList* HookedWindows;  ///< each hooked window once
  TIntegerList* SavedProcs;     ///< parallel to HookedWindows
  TIntegerList* RouteMessages;  ///< routing table: message numbers
  TIntegerList* RouteTargets;   ///< parallel: TSubClass receiving them
  /// HookedWindows and SavedProcs for the per-message lookups: each hooked
  /// window mapped to its saved procedure, kept at every change of the lists.
  TWindowIndex HookedIndex;

 private:
  struct RouteEntry;
  struct WindowRoutes;
  // The caches of Objects and of the routing pair, kept at every change of
  // them. Objects by address, each with the serial number of its
  // registration, so that a walk tells an object from a later one at the
  // same address. Routes by the window of their target: a route only ever
  // serves messages of that window.
  TWindowIndex ObjectIndex;
  TWindowIndex RouteIndex;     // window -> its WindowRoutes, owned
  WindowRoutes* RouteRecords;  // every WindowRoutes, linked, for the destructor
  std::uint32_t LastSerial;    // of the latest registration
  std::uint32_t Departures;    // objects that have left ObjectIndex so far
  std::int32_t RoutesAhead;    // routes ahead listed, of all windows
  DWORD Thread;                // the thread whose Dispatcher this is
  std::int32_t Depth;          // HandleMessage calls under way

  bool OnItsThread(const char* operation) const;
  void EndIfUnused();  // deletes the Dispatcher once nothing is left to it

  bool Leave(const TSubClass* object);  // out of the object index
  void DropRoutes(const TSubClass* object);
  void EndWindow(HWND window, UINT message);
  void DestroyObjectsOf(HWND window);
  void Forget(HWND window);  // drops the window and its saved procedure
  bool Listed(UINT message, TSubClass* target, bool ahead, const char* operation);
  // Walks the window's routes of one kind for the copy; true when one took
  // it (ahead) or answered nonzero.
  bool Route(HWND window, MessageRecord& copy, bool ahead);
};

/// The calling thread's Dispatcher, used as a pointer (Dispatcher->AddRoute,
/// if (Dispatcher), Dispatcher == nullptr): each thread sees its own. Found
/// with no call to the platform and no lock.
class TThreadDispatcher {
 public:
  /// The calling thread's Dispatcher, or null.
  TMessageDispatcher* Get() const { return static_cast<TMessageDispatcher*>(slot_.Get()); }
  /// The same, as a pointer.
  operator TMessageDispatcher*() const { return Get(); }
  /// The same, for a call through it.
  TMessageDispatcher* operator->() const { return Get(); }
  /// Makes dispatcher the calling thread's (null: none). Only the layer
  /// makes and ends Dispatchers; a program sets none.
  TThreadDispatcher& operator=(TMessageDispatcher* dispatcher);

 private:
  // Each thread's Dispatcher; only that thread reads or writes its own.
  static TThreadSlot slot_;
};

/// Each UI thread's dispatcher: made by the thread's first subclass
/// object, ended when the thread's last subclass object and last hooked
/// window are gone (and by the process's finalisation for the thread that
/// finalises it); null before and after. It is the layer's to delete,
/// never a program's.
extern TThreadDispatcher Dispatcher;

}  // namespace MenuDemo
