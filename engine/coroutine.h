#pragma once

// The coroutine types, from wherever the standard library keeps them:
// Emscripten's libc++ still has them only under their experimental name.
#if __has_include(<coroutine>)
#include <coroutine>
namespace briskal {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace briskal
#else
#include <experimental/coroutine>
namespace briskal {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace briskal
#endif
