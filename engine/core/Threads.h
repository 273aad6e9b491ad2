#pragma once
// Whether this build may start threads. A browser page has them only when it
// is cross-origin isolated and built for it; the web build is neither, so
// the few workers of the game (the test ad network's deliveries, picture
// decoding) do their work in place there instead.

namespace pd {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace pd
