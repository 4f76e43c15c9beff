#pragma once
// Every picture of the game: its file name, its size at 1x (the size at which the game draws it)
// and the code that draws it in picture units.

#include <vector>

class Canvas;

struct Picture {
    const char* name;
    int width, height;  // 1x pixels; "@2x" has twice as many each way
    void (*draw)(Canvas&);
};

const std::vector<Picture>& pictures();
