#pragma once
// The coroutine types under one name. Standard libraries that predate C++20's <coroutine> (the
// libc++ of Emscripten 3.1, clang 14) keep them in <experimental/coroutine>, namespace
// std::experimental, where that compiler also looks for them.

#if __has_include(<coroutine>)
#include <coroutine>
namespace kestrum::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace kestrum::coro
#else
#include <experimental/coroutine>
namespace kestrum::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace kestrum::coro
#endif
