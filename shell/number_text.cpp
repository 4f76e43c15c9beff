/*
 * Prints at most fourteen significant digits; "%g" drops trailing zeros.
 */
#include "shell/number_text.h"

#include <cstdio>

namespace shell {

std::string numberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.14g", value);
    return text;
}

}  // namespace shell
