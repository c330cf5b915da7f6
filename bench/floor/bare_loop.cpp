// The floor of any window on this machine: an SDL window that clears and presents, paced
// as the game paces its frames (one when at least 1/60 s has passed since the last, on
// whole milliseconds, sleeping in SDL_WaitEventTimeout in between), and nothing else.
//
//   PLUMIX_PRESENT=surface  the window surface, filled and sent whole each frame (with
//                           SDL_FRAMEBUFFER_ACCELERATION=0 it goes straight to X)
//   PLUMIX_PRESENT=gpu      an SDL_Renderer: clear + present (SDL_RENDER_DRIVER picks which)
//
// Runs until the window closes, or for BARE_LOOP_SECONDS when set.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int, char**) {
    const char* asked = SDL_getenv("PLUMIX_PRESENT");
    const std::string path = asked ? asked : "surface";
    if (path != "surface" && path != "gpu") {
        std::fprintf(stderr, "Error : PLUMIX_PRESENT=%s is neither surface nor gpu\n", path.c_str());
        return 1;
    }
    if (path == "surface") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Error : %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768,
                                          SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::fprintf(stderr, "Error : %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* renderer = nullptr;
    if (path == "gpu") {
        renderer = SDL_CreateRenderer(window, -1, 0);
        if (!renderer) {
            std::fprintf(stderr, "Error : %s\n", SDL_GetError());
            return 1;
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer, &info);
        std::printf("bare loop: gpu path, renderer %s\n", info.name);
    } else {
        std::printf("bare loop: surface path\n");
    }
    std::fflush(stdout);

    const char* seconds = SDL_getenv("BARE_LOOP_SECONDS");
    const Uint64 endMs = seconds ? SDL_GetTicks64() + static_cast<Uint64>(std::atof(seconds) * 1000) : 0;
    const double interval = 1000.0 / 60;
    Uint64 lastFrame = 0;
    bool running = true;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) running = false;
        const Uint64 now = SDL_GetTicks64();
        if (endMs && now >= endMs) break;
        if (static_cast<double>(now - lastFrame) >= interval) {
            lastFrame = now;
            if (renderer) {
                SDL_SetRenderDrawColor(renderer, 0xFF, 0xFF, 0xFF, 0xFF);
                SDL_RenderClear(renderer);
                SDL_RenderPresent(renderer);
            } else if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
                SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0xFF, 0xFF, 0xFF));
                SDL_UpdateWindowSurface(window);
            }
        }
        const double wait = std::ceil(static_cast<double>(lastFrame) + interval - static_cast<double>(SDL_GetTicks64()));
        SDL_WaitEventTimeout(nullptr, static_cast<int>(wait < 1 ? 1 : wait > 100 ? 100 : wait));
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
