#pragma once
#include <string>

namespace shell {

// A number as the console shows it: whole values without a fraction ("1", "0"), others in
// their shortest form ("0.5").
std::string numberText(double value);

}  // namespace shell
