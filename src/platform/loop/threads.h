#pragma once
// A web page without cross-origin isolation has no threads: there work that
// would run beside the main thread runs on it, one piece after another.
namespace platform {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool threads_available = false;
#else
inline constexpr bool threads_available = true;
#endif

}  // namespace platform
