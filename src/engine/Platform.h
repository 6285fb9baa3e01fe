#pragma once
// What the browser build does differently from the desktop one, asked in one place. Code that calls the
// browser's own interfaces lives in src/engine/browser/, built only for the browser (and the desktop's
// own in the files cmake/Web.cmake leaves out); everything else asks these constants.
namespace fm::platform {

#ifdef __EMSCRIPTEN__
// The browser calls each frame (requestAnimationFrame) and paces them; the page has one thread.
inline constexpr bool kBrowser = true;
#else
inline constexpr bool kBrowser = false;
#endif

// Worker threads may be started (pictures rasterised side by side, web requests on their own thread).
inline constexpr bool kHasThreads = !kBrowser;

}  // namespace fm::platform
