// Crashes that end a child process at once. Wine answers an unhandled
// exception by starting its debugger, which waits for a user, and it
// ignores SEM_NOGPFAULTERRORBOX; an unhandled-exception filter of the
// process's own is asked first.
#pragma once

// From now on an unhandled exception ends the process with the exception
// code as its exit status (0xC0000005, 0xC000001D, ...).
void ExitOnCrash();
