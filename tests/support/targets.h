#pragma once

#include <gtest/gtest.h>
#include <hwy/targets.h>

namespace talmir::test {

/// Runs `check` once with each vector target that this processor has, the scalar one included.
template <class Check>
void on_every_target(Check check)
{
    for (const int64_t target : hwy::SupportedAndGeneratedTargets()) {
        SCOPED_TRACE(hwy::TargetName(target));
        hwy::SetSupportedTargetsForTest(target);
        check();
    }
    hwy::SetSupportedTargetsForTest(0);
}

}  // namespace talmir::test
