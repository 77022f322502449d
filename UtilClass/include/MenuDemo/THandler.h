/// \file
/// A handler with context: a plain function, a callable with captures, or
/// an object and one of its member functions, behind one call.
#pragma once

#include <type_traits>
#include <utility>

namespace MenuDemo {

template <typename Signature>
class THandler;

/// A handler with context, called as R(Args...). Storing one allocates one
/// block (the callable and a count of its users); calling it allocates
/// nothing and costs one indirect call, as a plain procedure pointer does.
///
/// A call keeps the block alive until it returns, so a handler that ends
/// its own owner while it runs (destroys its window, whose table holds the
/// handler) may still read its captures; the block goes when the last of
/// the owner and the calls under way lets go of it.
///
/// Move-only; an empty handler (default, null function, null object) is
/// false and may not be called.
template <typename R, typename... Args>
class THandler<R(Args...)> {
 public:
  /// An empty handler.
  THandler() = default;
  /// A plain function; empty when function is null.
  THandler(R (*function)(Args...)) {  // NOLINT(google-explicit-constructor)
    if (function) block_ = new Block<R (*)(Args...)>(function);
  }
  /// A callable (a lambda with captures, any function object), moved into
  /// the handler's block.
  template <typename F, typename = std::enable_if_t<
                            !std::is_same_v<F, THandler> && !std::is_pointer_v<F> &&
                            std::is_convertible_v<std::invoke_result_t<F&, Args...>, R>>>
  THandler(F callable)  // NOLINT(google-explicit-constructor)
      : block_(new Block<F>(std::move(callable))) {}
  /// An object and one of its member functions; empty when object or
  /// member is null. The object stays its owner's and must outlive the
  /// handler.
  template <typename T>
  THandler(T* object, R (T::*member)(Args...)) {
    if (object && member) block_ = new Block<Bound<T>>(Bound<T>{object, member});
  }
  /// Lets go of the block; it goes now unless a call of it is under way.
  ~THandler() { Release(block_); }

  /// Takes other's callable; other is then empty.
  THandler(THandler&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
  /// Lets go of the callable held, then takes other's.
  THandler& operator=(THandler&& other) noexcept {
    if (this != &other) {
      Release(block_);
      block_ = other.block_;
      other.block_ = nullptr;
    }
    return *this;
  }
  THandler(const THandler&) = delete;
  THandler& operator=(const THandler&) = delete;

  /// Whether the handler holds a callable.
  explicit operator bool() const { return block_ != nullptr; }

  /// Calls the callable; the handler must not be empty. Nothing of this
  /// handler is read after the callable returns, so the call may end the
  /// handler itself.
  R operator()(Args... args) const {
    BlockBase* const block = block_;
    ++block->users;
    struct Hold {
      BlockBase* block;
      ~Hold() { Release(block); }
    } const hold{block};
    return block->call(*block, std::forward<Args>(args)...);
  }

 private:
  struct BlockBase {
    R (*call)(BlockBase& block, Args... args);
    void (*destroy)(BlockBase* block);
    int users;  // the owning handler and each call under way
  };
  template <typename F>
  struct Block : BlockBase {
    explicit Block(F given) : BlockBase{&Call, &Destroy, 1}, callable(std::move(given)) {}
    static R Call(BlockBase& block, Args... args) {
      return static_cast<R>(static_cast<Block&>(block).callable(std::forward<Args>(args)...));
    }
    static void Destroy(BlockBase* block) { delete static_cast<Block*>(block); }
    F callable;
  };
  template <typename T>
  struct Bound {
    T* object;
    R (T::*member)(Args...);
    R operator()(Args... args) const { return (object->*member)(std::forward<Args>(args)...); }
  };
  static void Release(BlockBase* block) {
    if (block && --block->users == 0) block->destroy(block);
  }

  BlockBase* block_ = nullptr;  // owned, shared with the calls under way
};

}  // namespace MenuDemo
