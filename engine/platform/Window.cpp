/*
 * Keeps the single SDL window and its OpenGL context in one static state that the functions here
 * share. Open builds in order of dependency: SDL video, window, context, GLEW, sizes, renderer.
 * Once video is up, a failing step goes through Close, which takes down whatever exists by then.
 * Resize events, SetSize and full-screen switches end in UpdateSizes, which informs Screen and the
 * input module. Requests from Screen come back through a handler that Open installs and Close
 * removes.
 */
#include "engine/platform/Window.h"

#include <GL/glew.h>
#include <SDL.h>

#include <cstdlib>

#include "engine/input/InputSdl.h"
#include "engine/log/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GpuResource.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace eng {

namespace {
struct State {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool fullScreen = false;
};
State& S() {
  static State s;
  return s;
}

// Screen gets the drawable size in pixels, the input module the size in window units. Without a
// window both keep their last values.
void UpdateSizes() {
  State& s = S();
  if (!s.window) return;
  int dw = 0, dh = 0, ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(s.window, &dw, &dh);
  SDL_GetWindowSize(s.window, &ww, &wh);
  Screen::SetSize(dw, dh);
  Screen::SetFullScreenState(s.fullScreen);
  InputSdl::SetWindowSize(ww, wh);
}

// The caller has already formatted `what`, so SDL's error text is captured before Close makes
// further SDL calls that could replace it.
bool Fail(std::string& error, const std::string& what) {
  error = what;
  Window::Close();
  return false;
}
}  // namespace

bool Window::Open(const WindowSettings& ws, std::string& error) {
  State& s = S();
  // A second Open keeps the existing window and ignores the new settings.
  if (s.window) return true;
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A driver named in the environment takes precedence, and an empty display variable counts as
  // unset.
  if (!std::getenv("SDL_VIDEODRIVER") && (!display || !*display) && (!wayland || !*wayland))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = Format("SDL video did not start: %s", SDL_GetError());
    return false;
  }
  // These attributes have to be set before the window is created, because SDL chooses its pixel
  // format from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // No high-dpi back buffer: input positions and Screen must be in the same pixels.
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (ws.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (ws.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (ws.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  s.window = SDL_CreateWindow(ws.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(ws.width, 64),
                              std::max(ws.height, 64), flags);
  if (!s.window) return Fail(error, Format("no window (%s driver): %s", videoDriver().c_str(), SDL_GetError()));
  s.context = SDL_GL_CreateContext(s.window);
  if (!s.context) return Fail(error, Format("no OpenGL 3.3 core context (%s driver): %s", videoDriver().c_str(), SDL_GetError()));
  SDL_GL_MakeCurrent(s.window, s.context);
  glewExperimental = GL_TRUE;
  GLenum glew = glewInit();
  // 4 is GLEW_ERROR_NO_GLX_DISPLAY: under EGL GLEW looks for GLX, fails, and has loaded GL anyway.
  if (glew != GLEW_OK && !(glew == 4 && glCreateShader != nullptr))
    return Fail(error, Format("GLEW could not load OpenGL: %s", (const char*)glewGetErrorString(glew)));
  glGetError();  // glewInit leaves an error behind on core profiles
  // Set before the renderer starts. If Init then fails, Close clears contextAlive, but the
  // generation stays raised.
  ++GpuResource::contextGeneration;
  GpuResource::contextAlive = true;
  // Must precede UpdateSizes, which passes this flag to Screen.
  s.fullScreen = ws.fullScreen;
  SetVSync(ws.vsync);
  UpdateSizes();
  float ddpi = 0;
  if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) Screen::SetDpi(ddpi);
  if (!GlRenderer::Init()) return Fail(error, "OpenGL 3.3 is not available on this driver");
  RenderSystem::Attach(GlRenderer::backEnd());
  Screen::SetModeHandler([](int w, int h, bool full) {
    // Full screen is left first, so that the size is applied to an ordinary window. A request for
    // full screen ignores w and h.
    if (full != S().fullScreen) SetFullScreen(full);
    if (!full) SetSize(w, h);
  });
  Log::Info(Format("window %dx%d on %s, %s", Screen::width(), Screen::height(), videoDriver().c_str(),
                   GlRenderer::deviceName().c_str()));
  return true;
}

void Window::Close() {
  State& s = S();
  if (s.context) {
    // The renderer is detached and shut down while the context still exists, since releasing GL
    // objects needs a current one.
    RenderSystem::Attach(nullptr);
    GlRenderer::Shutdown();
    GpuResource::contextAlive = false;
    SDL_GL_DeleteContext(s.context);
    s.context = nullptr;
  }
  if (s.window) {
    SDL_DestroyWindow(s.window);
    s.window = nullptr;
  }
  Screen::SetModeHandler(nullptr);
  // After a failed or repeated Close there may be no video left to quit.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::isOpen() { return S().window != nullptr; }

void Window::Swap() {
  if (S().window) SDL_GL_SwapWindow(S().window);
}

void Window::SetTitle(const std::string& title) {
  if (S().window) SDL_SetWindowTitle(S().window, title.c_str());
}

void Window::SetFullScreen(bool on) {
  State& s = S();
  if (!s.window) return;
  // The flag changes only once SDL accepts the switch, so a refusal leaves both it and Screen as
  // they were.
  if (SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(Format("full screen switch refused: %s", SDL_GetError()));
    return;
  }
  s.fullScreen = on;
  UpdateSizes();
}

void Window::SetSize(int w, int h) {
  if (!S().window || w <= 0 || h <= 0) return;
  SDL_SetWindowSize(S().window, w, h);
  UpdateSizes();
}

void Window::SetVSync(bool on) {
  // Does nothing without a context. A refusal is logged only when turning vsync on.
  if (S().context && SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on)
    Log::Warning(Format("vsync not available: %s", SDL_GetError()));
}

void Window::HandleEvent(const SDL_Event& e) {
  if (e.type != SDL_WINDOWEVENT) return;
  switch (e.window.event) {
    // SDL can send several of these for one change; UpdateSizes reads the current sizes instead of
    // the event's, so repeats do no harm.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      UpdateSizes();
      break;
    default:
      break;
  }
}

int Window::drawableWidth() { return Screen::width(); }
int Window::drawableHeight() { return Screen::height(); }

int Window::width() {
  // The zeros remain as the answer when no window is open.
  int w = 0, h = 0;
  if (S().window) SDL_GetWindowSize(S().window, &w, &h);
  return w;
}

int Window::height() {
  int w = 0, h = 0;
  if (S().window) SDL_GetWindowSize(S().window, &w, &h);
  return h;
}

SDL_Window* Window::sdlWindow() { return S().window; }
void* Window::glContext() { return S().context; }

std::string Window::videoDriver() {
  const char* d = SDL_GetCurrentVideoDriver();
  // SDL gives null while video is down; the messages in Open then read "no driver".
  return d ? d : "no";
}

}  // namespace eng
