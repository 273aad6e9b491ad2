#pragma once
// The coroutine names the routines use. Standard C++20 libraries have
// <coroutine>; the WebAssembly toolchain's library still has only the
// Coroutines TS header, with the same names in std::experimental.

#if __has_include(<coroutine>)
#include <coroutine>
namespace pd::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
}  // namespace pd::coro
#else
#include <experimental/coroutine>
namespace pd::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
}  // namespace pd::coro
#endif
