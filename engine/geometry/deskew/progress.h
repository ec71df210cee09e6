#pragma once

#include "talmir.h"

namespace talmir {

/// Tells the host's callback, if there is one, how many of `total` steps are done.
struct Progress {
    skrot_progress_callback callback;
    int total;

    void report(int done) const
    {
        if (callback) callback(done, total);
    }
};

}  // namespace talmir
