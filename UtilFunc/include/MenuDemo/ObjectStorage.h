// Where an object lives, for the parts of the layer that take an object
// over and delete it later (a window object's window, the Dispatcher):
// only an object made with new may be deleted.
#pragma once

namespace MenuDemo {

/// Whether the address lies on the calling thread's stack or in the static
/// data of a loaded module, where a delete would corrupt the process: the
/// layer refuses to take over an object there.
bool IsStackOrStaticAddress(const void* address);

}  // namespace MenuDemo
