// The window loop: fixed 0.02 s simulation steps with interpolated drawing, input from SDL
// events fed to the engine's Input, and the offscreen capture used for screenshots.
#include "app/desktop/DesktopApp.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/GameSession.h"
#include "app/autoplay/AutoplayAds.h"
#include "app/autoplay/AutoplayPlayer.h"
#include "app/desktop/AdOverlay.h"
#include "app/desktop/Audio.h"
#include "app/desktop/Hud.h"
#include "app/desktop/Renderer.h"
#include "app/desktop/RumbleHaptics.h"
#include "app/desktop/SaveBanner.h"
#include "app/headless/InputScript.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"
#include "game/frame/GameController.h"

namespace app::desktop {

// Everything one running front end owns, torn down in reverse order.
struct OffscreenGame::State {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  bool isEs = false;
  bool isImGuiReady = false;
  bool isSdlReady = false;
  std::unique_ptr<GameSession> session;
  InputScript script;
  Renderer renderer;
  Hud hud;
  AudioPlayer audio;
  RumbleHaptics rumble;
  // F2 hands the cook to the autoplay player and back.
  std::unique_ptr<AutoplayPlayer> autoplay;
  bool isAutoplay = false;
  unsigned fbo = 0, colorBuffer = 0, depthBuffer = 0;
  int width = 0, height = 0;

  ~State() {
    if (session) session->scene().NotifyQuit();
    if (game::GameController::haptics == &rumble) game::GameController::haptics = nullptr;
    if (gl != nullptr) {
      renderer.Shutdown();
      if (fbo != 0) {
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &colorBuffer);
        glDeleteRenderbuffers(1, &depthBuffer);
      }
    }
    if (isImGuiReady) {
      ImGui_ImplOpenGL3_Shutdown();
      ImGui_ImplSDL2_Shutdown();
      ImGui::DestroyContext();
    }
    if (gl != nullptr) SDL_GL_DeleteContext(gl);
    if (window != nullptr) SDL_DestroyWindow(window);
    session.reset();
    rumble.Close();
    if (isSdlReady) SDL_Quit();
  }
};

namespace {

using State = OffscreenGame::State;
constexpr long kRetryFrames = 50;  // one second of fixed steps

// Opens the window with a GL 3.3 core context, or GLES 3.0 where desktop GL is missing.
bool OpenWindow(State& s, int width, int height, bool isHidden, std::string& error) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the window system: ") + SDL_GetError();
    return false;
  }
  s.isSdlReady = true;
  Uint32 flags = SDL_WINDOW_OPENGL;
  flags |= isHidden ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  struct Attempt {
    int profile, major, minor;
    bool isEs;
  };
  for (const Attempt a : {Attempt{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
                          Attempt{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}}) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    s.window = SDL_CreateWindow("Burger Rush", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, flags);
    if (s.window == nullptr) continue;
    s.gl = SDL_GL_CreateContext(s.window);
    if (s.gl != nullptr) {
      s.isEs = a.isEs;
      break;
    }
    SDL_DestroyWindow(s.window);
    s.window = nullptr;
  }
  if (s.gl == nullptr) {
    error = std::string("cannot create an OpenGL 3.3 or GLES 3.0 context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(s.window, s.gl);

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;
  ImGui_ImplSDL2_InitForOpenGL(s.window, s.gl);
  ImGui_ImplOpenGL3_Init(s.isEs ? "#version 300 es" : "#version 330 core");
  s.isImGuiReady = true;
  s.hud.LoadFont();
  return s.renderer.Init(s.isEs, error);
}

// Returns 0, or the exit code: 2 for a bad inputs file, 1 when the game cannot start.
int StartGame(State& s, const Options& options, std::string& error) {
  if (!options.inputsPath.empty() && !InputScript::Load(options.inputsPath, s.script, error)) {
    return 2;
  }
  s.session = GameSession::Create(options, error);
  if (!s.session) return 1;
  if (!s.script.CheckTargets(s.session->scene(), options.inputsPath, error)) return 2;
  s.rumble.Open();
  game::GameController::haptics = &s.rumble;
  // Ads wait for the player's Watch and Close on the overlay.
  s.session->services().adNetwork().SetOverlayMode(true);
  s.session->scene().Begin();
  if (options.isAutoplay) {
    s.autoplay = std::make_unique<AutoplayPlayer>(s.session->scene());
    s.isAutoplay = true;
  }
  s.renderer.RecordStep(s.session->scene());
  return 0;
}

void Step(State& s) {
  s.script.Apply(s.session->scene());
  if (s.isAutoplay && s.autoplay) {
    s.autoplay->Update();
    AutoplayAds::AttendOverlay(s.session->services().adNetwork());
  }
  s.session->Tick();
  // A write that failed is tried again every second, not only with the next change.
  if (engine::Preferences& store = s.session->store();
      store.HasUnsaved() && s.session->scene().clock().frameCount % kRetryFrames == 0) {
    store.RetryUnsaved();
  }
  s.renderer.RecordStep(s.session->scene());
}

// Draws the scene and the HUD into the bound framebuffer. `points` is the size the HUD and
// the pointer use; `pixels` the framebuffer's.
void DrawFrame(State& s, engine::Vec2 points, engine::Vec2 pixels, float blend) {
  engine::Scene& scene = s.session->scene();
  scene.ui().screenSize = points;
  if (engine::Camera* camera = scene.mainCamera()) camera->aspect = pixels.x / pixels.y;
  s.renderer.Draw(scene, pixels, blend);

  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(points.x, points.y);
  io.DisplayFramebufferScale = ImVec2(pixels.x / points.x, pixels.y / points.y);
  ImGui::NewFrame();
  s.hud.Draw(scene);
  SaveBanner::Draw(s.session->store(), scene.ui().ScaleFactor());
  AdOverlay::Draw(s.session->services().adNetwork(), points);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

bool MapKey(SDL_Scancode code, engine::Key& key) {
  switch (code) {
    case SDL_SCANCODE_W:
      key = engine::Key::W;
      return true;
    case SDL_SCANCODE_A:
      key = engine::Key::A;
      return true;
    case SDL_SCANCODE_S:
      key = engine::Key::S;
      return true;
    case SDL_SCANCODE_D:
      key = engine::Key::D;
      return true;
    case SDL_SCANCODE_UP:
      key = engine::Key::Up;
      return true;
    case SDL_SCANCODE_DOWN:
      key = engine::Key::Down;
      return true;
    case SDL_SCANCODE_LEFT:
      key = engine::Key::Left;
      return true;
    case SDL_SCANCODE_RIGHT:
      key = engine::Key::Right;
      return true;
    case SDL_SCANCODE_X:
      key = engine::Key::X;
      return true;
    case SDL_SCANCODE_SPACE:
      key = engine::Key::Space;
      return true;
    case SDL_SCANCODE_F2:
      key = engine::Key::F2;
      return true;
    case SDL_SCANCODE_F11:
      key = engine::Key::F11;
      return true;
    default:
      return false;
  }
}

// Turns one SDL event into player input; returns false when the window is closing.
bool HandleEvent(State& s, const SDL_Event& e, bool& isDragging, bool& isFocused) {
  engine::Scene& scene = s.session->scene();
  engine::Input& input = scene.input();
  ImGui_ImplSDL2_ProcessEvent(&e);
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_CONTROLLERDEVICEADDED:
      s.rumble.OnDeviceAdded(e.cdevice.which);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && isFocused) {
        isFocused = false;
        if (isDragging) input.PointerUp();
        isDragging = false;
        scene.NotifyPause(true);
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !isFocused) {
        isFocused = true;
        scene.NotifyPause(false);
      } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        return false;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) {
        const engine::Vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        if (AdOverlay::Press(s.session->services().adNetwork(), scene.ui().screenSize, p)) break;
        // A press on a HUD button is a click, never the start of a stick drag.
        if (const engine::UiButton* button = scene.ui().ButtonAt(p)) {
          input.Click(button->gameObject().name());
        } else {
          input.PointerDown(p);
          isDragging = true;
        }
      }
      break;
    case SDL_MOUSEMOTION:
      if (isDragging) {
        input.PointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && isDragging) {
        input.PointerUp();
        isDragging = false;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat != 0) break;
      const bool isDown = e.type == SDL_KEYDOWN;
      const SDL_Scancode code = e.key.keysym.scancode;
      if (code == SDL_SCANCODE_ESCAPE && isDown) {
        if (scene.ui().FindClickable("SettingsButton") != nullptr) {
          input.Click("SettingsButton");
        } else {
          input.KeyDown(engine::Key::Escape);
        }
        break;
      }
      if (code == SDL_SCANCODE_ESCAPE) {
        input.KeyUp(engine::Key::Escape);
        break;
      }
      if (code == SDL_SCANCODE_F2 && isDown) {
        if (!s.autoplay) s.autoplay = std::make_unique<AutoplayPlayer>(scene);
        s.isAutoplay = !s.isAutoplay;
        // Back to the player's own stick and keys.
        if (!s.isAutoplay) input.ClearAxes();
        break;
      }
      if (code == SDL_SCANCODE_F11 && isDown) {
        const bool isFull = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(s.window, isFull ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      }
      engine::Key key;
      if (MapKey(code, key)) {
        if (isDown) {
          input.KeyDown(key);
        } else {
          input.KeyUp(key);
        }
      }
      break;
    }
    default:
      break;
  }
  return true;
}

int PlayInWindow(const Options& options) {
  State s;
  std::string error;
  if (!OpenWindow(s, 1280, 720, false, error)) {
    engine::Log::Error(error);
    return 1;
  }
  SDL_GL_SetSwapInterval(1);
  if (const int code = StartGame(s, options, error); code != 0) {
    engine::Log::Error(error);
    return code;
  }
  if (!s.audio.Open(s.session->scene())) {
    engine::Log::Info("No sound device: playing silently.");
  }

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  double accumulator = 0.0;
  bool isDragging = false, isFocused = true, isRunning = true;
  while (isRunning) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (!HandleEvent(s, e, isDragging, isFocused)) isRunning = false;
    }
    if (!isRunning) break;
    const auto now = Clock::now();
    // A long stall (dragging the window, a breakpoint) does not turn into a burst of steps.
    accumulator += std::min(std::chrono::duration<double>(now - last).count(), 0.25);
    last = now;
    while (accumulator >= GameSession::kFrameSeconds) {
      Step(s);
      accumulator -= GameSession::kFrameSeconds;
    }
    s.audio.Sync(s.session->scene(), !isFocused);

    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(s.window, &pw, &ph);
    SDL_GetWindowSize(s.window, &ww, &wh);
    if (pw > 0 && ph > 0 && ww > 0 && wh > 0) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      DrawFrame(s, {static_cast<float>(ww), static_cast<float>(wh)},
                {static_cast<float>(pw), static_cast<float>(ph)},
                static_cast<float>(accumulator / GameSession::kFrameSeconds));
      SDL_GL_SwapWindow(s.window);
    } else {
      SDL_Delay(16);  // minimised
    }
  }
  return 0;
}

}  // namespace

std::unique_ptr<OffscreenGame> OffscreenGame::Create(const Options& options, int width, int height,
                                                     std::string& error, int* exitCode) {
  std::unique_ptr<OffscreenGame> game(new OffscreenGame());
  game->state_ = std::make_unique<State>();
  State& s = *game->state_;
  s.width = width;
  s.height = height;
  if (exitCode != nullptr) *exitCode = 1;
  if (!OpenWindow(s, width, height, true, error)) return nullptr;
  glGenFramebuffers(1, &s.fbo);
  glGenRenderbuffers(1, &s.colorBuffer);
  glGenRenderbuffers(1, &s.depthBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, s.colorBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, s.depthBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.colorBuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.depthBuffer);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "cannot make an offscreen framebuffer";
    return nullptr;
  }
  if (const int code = StartGame(s, options, error); code != 0) {
    if (exitCode != nullptr) *exitCode = code;
    return nullptr;
  }
  return game;
}

OffscreenGame::~OffscreenGame() = default;

double OffscreenGame::Frame() {
  State& s = *state_;
  SDL_Event e;
  while (SDL_PollEvent(&e)) ImGui_ImplSDL2_ProcessEvent(&e);
  Step(s);
  const auto start = std::chrono::steady_clock::now();
  glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  const engine::Vec2 size{static_cast<float>(s.width), static_cast<float>(s.height)};
  DrawFrame(s, size, size, 1.0f);
  glFinish();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool OffscreenGame::WritePng(const std::string& path, std::string& error) const {
  const State& s = *state_;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(s.width) * s.height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows run bottom-up; the picture is written top-down and opaque.
  std::vector<unsigned char> flipped(pixels.size());
  const std::size_t row = static_cast<std::size_t>(s.width) * 4;
  for (int y = 0; y < s.height; ++y) {
    std::copy_n(pixels.data() + static_cast<std::size_t>(s.height - 1 - y) * row, row,
                flipped.data() + static_cast<std::size_t>(y) * row);
  }
  for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  if (stbi_write_png(path.c_str(), s.width, s.height, 4, flipped.data(), static_cast<int>(row)) ==
      0) {
    error = "cannot write the screenshot " + path;
    return false;
  }
  return true;
}

int RunDesktop(const Options& options) {
  if (options.screenshotPath.empty()) return PlayInWindow(options);
  std::string error;
  int code = 0;
  std::unique_ptr<OffscreenGame> game = OffscreenGame::Create(options, 1280, 720, error, &code);
  if (!game) {
    engine::Log::Error(error);
    return code;
  }
  for (int f = 0; f < options.frames; ++f) game->Frame();
  if (!game->WritePng(options.screenshotPath, error)) {
    engine::Log::Error(error);
    return 1;
  }
  std::printf("Screenshot after %d frames: %s\n", options.frames, options.screenshotPath.c_str());
  return 0;
}

}  // namespace app::desktop
