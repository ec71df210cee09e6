// Makes a test of each scenario of the table.
#pragma once

#include <gtest/gtest.h>

#include "tests/scenarios/scenarios.h"

namespace talmir::test {

inline void PrintTo(const Scenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}

inline void PrintTo(const Outcome& outcome, std::ostream* out)
{
    *out << (outcome.succeeded ? "success" : "failure") << " with digest " << outcome.digest;
}

class EachScenario : public testing::TestWithParam<Scenario> {
protected:
    static Outcome run(uint32_t seed) { return GetParam().run(Choices(seed), Extremes::off); }
};

inline auto whole_table()
{
    return testing::ValuesIn(scenarios().begin(), scenarios().end());
}

}  // namespace talmir::test
