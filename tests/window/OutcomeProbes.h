#pragma once
// Tests whose outcome is known, for the tests of how a run shows what its
// tests did: Passes, PassesToo, Fails, Skips and SkipsToo, each doing what
// its name says on purpose.
#include <gtest/gtest.h>
#include <string>

enum class Outcome { Pass, Fail, Skip };

template <Outcome kOutcome>
class OutcomeProbe : public testing::Test {
public:
    void TestBody() override
    {
        if constexpr (kOutcome == Outcome::Fail)
            ADD_FAILURE() << "fails on purpose";
        else if constexpr (kOutcome == Outcome::Skip)
            GTEST_SKIP() << "skips on purpose";
    }
    static testing::Test* Make() { return new OutcomeProbe; }
};

// Registers the five probes in the suite, each name after the prefix, with
// `add` (suite, name, file, line, factory), as CHILD_TEST's registration
// takes them.
template <typename Add>
bool AddOutcomeProbes(const char* suite, const std::string& prefix, Add add)
{
    const struct {
        const char* name;
        testing::Test* (*make)();
    } probes[] = {
        {"Passes", &OutcomeProbe<Outcome::Pass>::Make},   {"PassesToo", &OutcomeProbe<Outcome::Pass>::Make},
        {"Fails", &OutcomeProbe<Outcome::Fail>::Make},    {"Skips", &OutcomeProbe<Outcome::Skip>::Make},
        {"SkipsToo", &OutcomeProbe<Outcome::Skip>::Make},
    };
    for (const auto& probe : probes)
        add(suite, (prefix + probe.name).c_str(), __FILE__, __LINE__, probe.make);
    return true;
}
