#pragma once
// Names of parameterized cases, INSTANTIATE_TEST_SUITE_P's last argument.
#include <string>

#include <gtest/gtest.h>

// A row of a table of cases, by its Name.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& row) const
    {
        return std::string(row.param.Name);
    }
};

// A download's way of reading: waiting on the port (fast) or looking every 200 ms.
inline std::string ReadModeName(const testing::TestParamInfo<bool>& row)
{
    return row.param ? "fast" : "polled";
}
