#pragma once
// One PNG showing every @2x picture with its name, the stretchable pictures at the sizes the
// game stretches them to, and the full-screen pictures with their always-visible 320 x 480
// area marked: for looking the art over at a glance.

#include <string>
#include <utility>
#include <vector>

class Canvas;
class Typeface;

void writeContactSheet(const std::vector<std::pair<std::string, const Canvas*>>& pictures2x, Typeface& typeface,
                       const std::string& path);
