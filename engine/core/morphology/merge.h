#pragma once

namespace talmir {

/// What the result of a run pass does to the page: it takes its place, is added to it, or is cleared from it.
enum class Merge { replace, add, clear };

}  // namespace talmir
