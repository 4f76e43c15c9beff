/* What SDL alone costs to show the game's first frame: a window of the game's default size,
   SDL's default renderer, one full-window picture scaled with linear filtering, one present.
   The start-up figure is read against this as well as against SDL's one cleared 320x480 frame. */
#include <SDL.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    int width = argc > 2 ? atoi(argv[1]) : 1296, height = argc > 2 ? atoi(argv[2]) : 1944;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("first picture", 0, 0, width, height, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : NULL;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!renderer || !picture) return 1;
    SDL_FillRect(picture, NULL, SDL_MapRGB(picture->format, 40, 60, 110));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    if (!texture) return 1;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, NULL, NULL);
    SDL_RenderPresent(renderer);
    SDL_Quit();
    return 0;
}
