/* The start-up anchor: a program linked against SDL2 alone that starts and stops SDL. */
#include <SDL.h>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    if (SDL_Init(0) != 0) return 1;
    SDL_Quit();
    return 0;
}
