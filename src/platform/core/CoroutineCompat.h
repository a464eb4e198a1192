// The coroutine library types the routines are built on, under one name (platform::coro) for
// every toolchain: the standard <coroutine> where the library has it, else the older
// <experimental/coroutine> that the browser toolchain's library still ships. The compiler
// finds the promise machinery by itself; only the handle and awaiter types are named here.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace platform::coro
#else
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace platform::coro
#endif
