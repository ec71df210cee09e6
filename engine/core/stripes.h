// The one way in which the library uses threads.
#pragma once

#include <functional>

namespace talmir {

/// The most threads that work on one pass.
inline constexpr int max_threads = 64;

/// Calls `work(i)` for every i in 0 .. count - 1, side by side, and returns when all calls have ended.
/// The calling thread takes part, so a single stripe starts no thread. An exception of a stripe or of the
/// pool is rethrown here, after every thread has stopped; when the pool fails, no stripe has begun.
void run_stripes(int count, const std::function<void(int)>& work);

/// Cuts rows 0 .. rows - 1 into at most `threads` even stripes and calls `work(y0, y1)` for each, for
/// passes whose result does not depend on the cut.
void run_row_stripes(int rows, int threads, const std::function<void(int, int)>& work);

}  // namespace talmir
