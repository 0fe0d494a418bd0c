// The name a parameterised test case shows: its own `name` field.
#pragma once

#include <gtest/gtest.h>

#include <string>

template <typename Case>
std::string Case_name(const testing::TestParamInfo<Case>& param_info) {
  return param_info.param.name;
}
