/*
 * Opens a resizable SDL window with an OpenGL 3.3 core context and shows finished frames in it.
 * The swap and size calls use the window that open() stores, so open() must succeed first.
 */
#include "app/game/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace pd {

Window::~Window() { close(); }

bool Window::open(const WindowOptions& options, std::string& error) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("could not open the window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        close();
        return false;
    }
    // Epoxy reports ten times major plus minor, so 3.3 gives 33 and 3.2 gives 32, which is
    // refused. It needs the context made current just above.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL " + std::to_string(epoxy_gl_version()) + " is older than 3.3";
        close();
        return false;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return true;
}

// The context goes before its window; nulling both pointers lets the destructor repeat the call
// after a failed open().
void Window::close() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

bool Window::swap() {
    SDL_GL_SwapWindow(window_);
    return false;  // a resized window keeps its picture until the next frame
}

// Counts pixels, which can exceed the requested window width on high-DPI screens.
int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

}  // namespace pd
