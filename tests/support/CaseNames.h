// Parameterised cases are named by how they print (each case type's PrintTo), so the name of a
// test and the value listed beside it are one readable text, with no byte dump of pointers that
// changes from run to run.
#pragma once

#include <string>

#include <gtest/gtest.h>

namespace test {

struct PrintedName {
    template <class Param>
    std::string operator()(const testing::TestParamInfo<Param>& info) const {
        return testing::PrintToString(info.param);
    }
};

}  // namespace test
