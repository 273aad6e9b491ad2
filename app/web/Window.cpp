// The window of the browser build: the page's canvas with a WebGL 2
// (OpenGL ES 3.0) context. Same interface as the desktop's window; the
// canvas's backing store follows its CSS size times the device pixel ratio,
// so the picture stays sharp on a phone and after a rotation or resize.

#include <SDL.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "app/game/GL.h"
#include "app/game/Window.h"
#include "app/web/FrameSync.h"

namespace pd {

namespace {

bool gWaitForEachFrame = false;

// The canvas's CSS size in device pixels.
void cssSizeInPixels(int& width, int& height) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    double ratio = emscripten_get_device_pixel_ratio();
    width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
}

// Sizes SDL's window and the canvas's backing store to the canvas's CSS
// size in device pixels. SDL's own resize handling uses CSS pixels, so this
// runs every frame to take the canvas back to full resolution. True when it
// resized: the backing store is then blank.
bool followCanvas(SDL_Window* window) {
    if (!window) return false;
    int width = 0, height = 0;
    cssSizeInPixels(width, height);
    int current = 0, currentHeight = 0;
    emscripten_get_canvas_element_size("#canvas", &current, &currentHeight);
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    if (current == width && currentHeight == height && windowWidth == width && windowHeight == height) return false;
    SDL_SetWindowSize(window, width, height);
    emscripten_set_canvas_element_size("#canvas", width, height);
    return true;
}

}  // namespace

Window::~Window() { close(); }

bool Window::open(const WindowOptions& options, std::string& error) {
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no canvas: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, options.width,
                               options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        error = std::string("could not use the canvas: ") + SDL_GetError();
        return false;
    }
    // SDL would size the canvas's backing store to its CSS pixels on every
    // resize, between frames: touches queued before it would then map
    // through a picture never drawn. followCanvas keeps the store at device
    // pixels, after each frame.
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no WebGL 2 in this browser: ") + SDL_GetError();
        close();
        return false;
    }
    followCanvas(window_);
    return true;
}

void Window::close() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

void setWaitForEachFrame(bool on) { gWaitForEachFrame = on; }

// The browser presents the canvas when the frame's callback returns.
bool Window::swap() {
    if (gWaitForEachFrame) glFinish();
    return followCanvas(window_);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    return h;
}

}  // namespace pd
