// Makes one platform call of the product fail on purpose. Every import of
// the product that can fail is pointed, in this executable's own import
// table, at a hook that counts the calls of one thread and answers the
// armed n-th call with that function's failure value instead of calling
// it. The same hooks keep a ledger of the handles the product creates and
// releases (menus, windows, brushes and picture copies, device contexts,
// bitmaps), so a run can tell whether each one ended exactly once.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace InjectedFailures {

// The imports that can be made to fail, by index.
int ImportCount();
const char* ImportName(int import);
// -1 for a name that is not listed.
int ImportIndex(const std::string& name);

// Points every listed import-table entry at its hook; the names of the
// entries this executable does not have are returned (empty: all found).
std::vector<std::string> Install();

// From now on the calling thread's calls are counted, and call `nth`
// (1-based) of import `import` fails; import -1 counts without failing.
void Arm(int import, int nth);
// Counting and failing stop; the counts and the ledger stay readable.
void Disarm();
// Whether the armed call was reached, and so failed.
bool Fired();
int Calls(int import);
// Whether every session calls the import; some are reached only at some
// DPIs or on some platforms.
bool AlwaysReached(int import);

// What the ledger found wrong, one line each: a handle released twice or
// after it died, a menu, window, GDI object or device context never
// released. A release that
// was made to fail counts as released. Bitmaps are reported in
// LoadedBitmaps instead: the program keeps them for its whole life.
std::vector<std::string> LedgerFaults();
std::vector<HBITMAP> LoadedBitmaps();
// Bitmaps the product deleted, successfully or not.
int BitmapDeletions();
// The first top-level window the product created, or null.
HWND FirstWindow();

}  // namespace InjectedFailures
