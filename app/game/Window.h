#pragma once
// The SDL window and its OpenGL 3.3 core context.

#include <string>

struct SDL_Window;

namespace pd {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool vsync = true;
    std::string title = "Police Officer's Day";
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with `error` set when there is no display or no GL 3.3.
    bool open(const WindowOptions& options, std::string& error);
    void close();
    // Shows the frame. True when the drawable took a new size at it, which
    // wipes what was drawn (the browser's canvas): draw the frame again.
    bool swap();

    int drawableWidth() const;
    int drawableHeight() const;
    SDL_Window* handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace pd
