/// \file
/// Storage for the objects that the layer takes over and deletes later (a
/// window object's window, the Dispatcher's subclass objects): only an
/// object made by its class's own new-expression may be deleted, so those
/// classes allocate through here, and the layer asks before it takes one.
#pragma once

#include <cstddef>

namespace MenuDemo {

/// A block of `size` bytes for one object, marked as the layer's own: the
/// operator new of the classes whose objects the layer deletes. Taken from
/// the global operator new, which says what running out of memory does.
void* NewOwnedObject(std::size_t size);
/// Unmarks and frees a block of NewOwnedObject; null does nothing.
void DeleteOwnedObject(void* object) noexcept;
/// Whether the object starts a live block of NewOwnedObject, that is, was
/// made by a new-expression of a class that allocates here. An object on a
/// stack, in static storage, inside another object (a member) or in any
/// other allocation is not, and a delete of it would corrupt the process.
bool IsOwnedObject(const void* object);

/// Says on the debug output (OutputDebugStringA), in one line, which rule
/// of the layer refused a call, then sets the calling thread's last error
/// to `error`, which the refused call documents.
void ReportRefusal(const char* rule, unsigned long error);

/// ReportRefusal for an object that IsOwnedObject does not know, with the
/// one rule that every such refusal shares ("<operation>: the object is
/// made with new of its own class, ...") and ERROR_INVALID_ADDRESS.
void ReportNotOwned(const char* operation);

}  // namespace MenuDemo
