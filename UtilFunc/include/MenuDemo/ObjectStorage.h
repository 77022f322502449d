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

/// \deprecated Kept for programs written against 1.2; use Refuse
/// (<MenuDemo/Refusal.h>), the layer's one way to refuse, which this
/// calls: Refuse(nullptr, rule, error).
void ReportRefusal(const char* rule, unsigned long error);

/// Refuses `operation` (Refuse) for an object that IsOwnedObject does not
/// know, with the one reason that every such refusal shares ("the object is
/// made with new of its own class, ...") and ERROR_INVALID_ADDRESS.
void ReportNotOwned(const char* operation);

}  // namespace MenuDemo
