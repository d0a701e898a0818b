#pragma once
// The coroutine library types under one name, eng::co: the standard <coroutine> where the C++
// library has it, else the same types from the earlier coroutine TS (older libc++ ships only
// <experimental/coroutine>; the compiler then needs -fcoroutines-ts).
#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace eng::co
#else
#include <experimental/coroutine>
namespace eng::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace eng::co
#endif
