// The window loop: fixed 0.02 s simulation steps with interpolated drawing, input from SDL
// events fed to the engine's Input, and the offscreen capture used for screenshots.
#include "app/desktop/DesktopApp.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "app/GameSession.h"
#include "app/autoplay/AutoplayAds.h"
#include "app/autoplay/AutoplayPlayer.h"
#include "app/desktop/AdOverlay.h"
#include "app/desktop/Audio.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/Hud.h"
#include "app/desktop/Renderer.h"
#include "app/desktop/RumbleHaptics.h"
#include "app/desktop/SaveBanner.h"
#include "app/headless/InputScript.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Shape.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"
#include "game/frame/GameController.h"
#include "game/player/PLayerView.h"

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
  InputScript* activeScript = nullptr;  // the script while it still plays (only with --inputs)
  DesktopInput input;
  int windowedW = 1280, windowedH = 720, windowedX = 0, windowedY = 0;  // size before F11
  Renderer renderer;
  Hud hud;
  AudioPlayer audio;
  RumbleHaptics rumble;
  // F2 hands the cook to the autoplay player and back.
  std::unique_ptr<AutoplayPlayer> autoplay;
  bool isAutoplay = false;
  // These stay 0 in a windowed game, which draws into the window's own framebuffer. Create fills
  // all three together, so the destructor tests fbo alone before it deletes them.
  unsigned fbo = 0, colorBuffer = 0, depthBuffer = 0;
  int width = 0, height = 0;

  // The order matters here. The scene hears of the quit while everything still exists, GL objects
  // go while their context is alive, and SDL_Quit comes last. Each step tests its own pointer or
  // flag, so a State whose start-up stopped halfway is torn down the same way.
  ~State() {
    if (session) session->scene().NotifyQuit();
    // The haptics pointer is shared by the whole program and points into this State. It is cleared
    // only when it still points here, so a value set by someone else survives.
    if (game::GameController::haptics == &rumble) game::GameController::haptics = nullptr;
    if (gl != nullptr) {
      renderer.Shutdown();
      if (fbo != 0) {
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &colorBuffer);
        glDeleteRenderbuffers(1, &depthBuffer);
      }
    }
    // The ImGui backends release GL and window resources, so they shut down before the context and
    // the window are deleted.
    if (isImGuiReady) {
      ImGui_ImplOpenGL3_Shutdown();
      ImGui_ImplSDL2_Shutdown();
      ImGui::DestroyContext();
    }
    if (gl != nullptr) SDL_GL_DeleteContext(gl);
    if (window != nullptr) SDL_DestroyWindow(window);
    // Reset by hand because members are destroyed after this body ends, which would leave the
    // session alive past SDL_Quit.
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
  // SDL then reports touches as mouse events too, which is how a finger reaches
  // DesktopInput::Handle: it has cases for mouse events and none for finger events.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the window system: ") + SDL_GetError();
    return false;
  }
  // Set as soon as SDL is up, so that the destructor calls SDL_Quit even when a later step of this
  // function fails.
  s.isSdlReady = true;
  Uint32 flags = SDL_WINDOW_OPENGL;
  flags |= isHidden ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  struct Attempt {
    int profile, major, minor;
    bool isEs;
  };
  // Desktop GL is tried first, then GLES. The attributes have to be set before the window is
  // created, so every attempt sets them again and makes its own window.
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
    // A window made for one profile is not reused for the next. The pointer is nulled so that the
    // destructor does not destroy the same window a second time after the last attempt fails.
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
  // With a null name ImGui neither reads nor writes its settings file in the working directory.
  ImGui::GetIO().IniFilename = nullptr;
  ImGui_ImplSDL2_InitForOpenGL(s.window, s.gl);
  // The shader version line has to match the context that was obtained: GLSL ES 3.00 for GLES 3.0,
  // GLSL 3.30 for GL 3.3 core.
  ImGui_ImplOpenGL3_Init(s.isEs ? "#version 300 es" : "#version 330 core");
  // Raised after both backends are initialised, because the destructor shuts both down on the
  // strength of this one flag.
  s.isImGuiReady = true;
  s.hud.LoadFont();
  return s.renderer.Init(s.isEs, error);
}

// Returns 0, or the exit code: 2 for a bad inputs file, 1 when the game cannot start.
int StartGame(State& s, const Options& options, std::string& error) {
  // The script is loaded before the session is built, so an unreadable file ends the start with
  // code 2 without creating a game.
  if (!options.inputsPath.empty()) {
    if (!InputScript::Load(options.inputsPath, s.script, error)) return 2;
    s.activeScript = &s.script;
  }
  s.session = GameSession::Create(options, error);
  if (!s.session) return 1;
  // This check needs the scene's objects, so it has to wait for the session. Without an inputs
  // path it runs on the default, empty script.
  if (!s.script.CheckTargets(s.session->scene(), options.inputsPath, error)) return 2;
  s.rumble.Open();
  // Set before Begin, so that whatever the scene does while it begins already finds the haptics in
  // place.
  game::GameController::haptics = &s.rumble;
  // Ads wait for the player's Watch and Close on the overlay.
  s.session->services().adNetwork().SetOverlayMode(true);
  s.session->scene().Begin();
  if (options.isAutoplay) {
    s.autoplay = std::make_unique<AutoplayPlayer>(s.session->scene());
    s.isAutoplay = true;
  }
  // The window loop can draw before its first Step, since almost no time has passed on the first
  // round. Recording the starting state gives the renderer something to draw then.
  s.renderer.RecordStep(s.session->scene());
  return 0;
}

// Inputs go in before the tick so that they count for this step, and the result is recorded after
// it for the renderer. Both the window loop and OffscreenGame::Frame advance the game through
// here.
void Step(State& s) {
  // With autoplay off a null is passed, but the player object itself is kept for the next F2.
  FeedInputs(s.session->scene(), s.activeScript, s.isAutoplay ? s.autoplay.get() : nullptr);
  if (s.isAutoplay && s.autoplay) AutoplayAds::AttendOverlay(s.session->services().adNetwork());
  // The session's tick, not the bare scene's: it also moves the SDK stand-ins.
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
  // Set before anything is drawn, since the HUD lays itself out from it. HandleEvent also passes
  // this value to the ad overlay's press test, so presses are measured against the size last
  // drawn.
  scene.ui().screenSize = points;
  // The divisions here and in the framebuffer scale below need sizes above zero; PlayInWindow
  // checks that before it calls.
  if (engine::Camera* camera = scene.mainCamera()) camera->aspect = pixels.x / pixels.y;
  s.renderer.Draw(scene, pixels, blend);

  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  // Replaces the size the SDL backend has just taken from the window, so it must sit between that
  // call and ImGui::NewFrame. For 1280x720 points on 2560x1440 pixels the scale becomes 2 on both
  // axes.
  io.DisplaySize = ImVec2(points.x, points.y);
  io.DisplayFramebufferScale = ImVec2(pixels.x / points.x, pixels.y / points.y);
  ImGui::NewFrame();
  s.hud.Draw(scene);
  SaveBanner::Draw(s.session->store(), scene.ui().ScaleFactor());
  AdOverlay::Draw(s.session->services().adNetwork(), points);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// F11 toggles a borderless full screen; leaving it restores the window's own size and place, so
// the drawable and the HUD match the window again.
void ToggleFullscreen(State& s) {
  // SDL's desktop full screen flag includes the bit of ordinary full screen, so a non-zero result
  // means either kind.
  const bool isFull = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (!isFull) {
    // Saved on the way in only, because once the window is full screen these calls would report
    // the full screen's size and place.
    SDL_GetWindowSize(s.window, &s.windowedW, &s.windowedH);
    SDL_GetWindowPosition(s.window, &s.windowedX, &s.windowedY);
    SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(s.window, 0);
  SDL_SetWindowSize(s.window, s.windowedW, s.windowedH);
  SDL_SetWindowPosition(s.window, s.windowedX, s.windowedY);
}

// The display's refresh period; 60 Hz when the display does not say.
double FramePeriod(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  // A negative display index, a failed query and a refresh rate of 0 (SDL's value for unspecified)
  // all end at the 60 Hz fallback. A 144 Hz display gives about 6.9 ms.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    return 1.0 / mode.refresh_rate;
  }
  return 1.0 / 60.0;
}

// Window-level actions of an event; the game's own input was fed by DesktopInput.
bool HandleEvent(State& s, const SDL_Event& e) {
  ImGui_ImplSDL2_ProcessEvent(&e);
  engine::Scene& scene = s.session->scene();
  // A press on a shown ad overlay belongs to the overlay, not to the game under it.
  if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
    const engine::Vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
    // Returning here keeps the press from DesktopInput, so no stick drag starts, and the later
    // button release is ignored there for the same reason.
    if (AdOverlay::Press(s.session->services().adNetwork(), scene.ui().screenSize, p)) return true;
  }
  switch (s.input.Handle(e, scene)) {
    case WindowAction::Quit:
      return false;
    case WindowAction::ControllerAdded:
      // For an added controller SDL puts the device index in `which`, not the instance id that its
      // other controller events carry.
      s.rumble.OnDeviceAdded(e.cdevice.which);
      break;
    case WindowAction::ToggleAutoplay:
      // The player is made at the first toggle and then kept, so later presses of F2 only flip the
      // flag.
      if (!s.autoplay) s.autoplay = std::make_unique<AutoplayPlayer>(scene);
      s.isAutoplay = !s.isAutoplay;
      // Back to the player's own stick and keys.
      if (!s.isAutoplay) scene.input().ClearAxes();
      break;
    case WindowAction::ToggleFullscreen:
      ToggleFullscreen(s);
      break;
    case WindowAction::None:
      break;
  }
  return true;
}

// Each round drains the events, runs the fixed steps that are due, syncs the sound, draws once and
// sleeps. Time is counted from after start-up, so loading does not cause steps.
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
  auto nextFrame = last;
  double accumulator = 0.0;
  bool isRunning = true;
  while (isRunning) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (!HandleEvent(s, e)) isRunning = false;
    }
    if (!isRunning) break;
    const auto now = Clock::now();
    // A long stall (dragging the window, a breakpoint) does not turn into a burst of steps.
    accumulator += std::min(std::chrono::duration<double>(now - last).count(), 0.25);
    last = now;
    // Whole steps are taken and the remainder is kept. With 0.05 s collected and 0.02 s steps, two
    // steps run and about 0.01 s stays, which gives a blend of about 0.5 below. The 0.25 s cap
    // limits one round to 13 steps.
    while (accumulator >= GameSession::kFrameSeconds) {
      Step(s);
      accumulator -= GameSession::kFrameSeconds;
    }
    // Runs once per drawn round rather than per step, and a window without focus counts as muted.
    s.audio.Sync(s.session->scene(), !s.input.isFocused());

    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(s.window, &pw, &ph);
    SDL_GetWindowSize(s.window, &ww, &wh);
    // A minimised window may report a size of zero, which DrawFrame would divide by. Only the
    // drawing is skipped; steps and the sleep go on.
    if (pw > 0 && ph > 0 && ww > 0 && wh > 0) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      DrawFrame(s, {static_cast<float>(ww), static_cast<float>(wh)},
                {static_cast<float>(pw), static_cast<float>(ph)},
                static_cast<float>(accumulator / GameSession::kFrameSeconds));
      SDL_GL_SwapWindow(s.window);
    }
    // Vsync does not always block (software GL, some X servers): never draw faster than the
    // display shows, and sleep the rest of the frame instead of spinning.
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(FramePeriod(s.window)));
    // The deadline moves on from the previous deadline, not from now, so a slightly late frame is
    // made up by a shorter sleep. At 60 Hz a frame 10 ms late keeps the schedule, while one 40 ms
    // late restarts it from now.
    nextFrame += period;
    const auto after = Clock::now();
    if (nextFrame < after - period) nextFrame = after;  // fell behind: no catch-up burst
    std::this_thread::sleep_until(nextFrame);
  }
  return 0;
}

}  // namespace

std::unique_ptr<OffscreenGame> OffscreenGame::Create(const Options& options, int width, int height,
                                                     std::string& error, int* exitCode) {
  // The constructor is private, so make_unique could not reach it.
  std::unique_ptr<OffscreenGame> game(new OffscreenGame());
  game->state_ = std::make_unique<State>();
  State& s = *game->state_;
  s.width = width;
  s.height = height;
  // The default for failures of the window, the context or the framebuffer; only a StartGame
  // failure replaces it. On every early return the State destructor frees what was made so far.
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

// Defined here, where State is complete; the header only declares it, and unique_ptr cannot delete
// an incomplete type.
OffscreenGame::~OffscreenGame() = default;

double OffscreenGame::Frame() {
  State& s = *state_;
  // Events go to ImGui alone, not to DesktopInput, so a real mouse or keyboard does not disturb
  // the run.
  SDL_Event e;
  while (SDL_PollEvent(&e)) ImGui_ImplSDL2_ProcessEvent(&e);
  Step(s);
  // The clock starts after the simulation step, and glFinish waits for the GPU, so the result
  // covers drawing alone.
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
  // Bytes in one row. With a height of 720, output row 0 is copied from GL row 719 and output row
  // 719 from GL row 0.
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

bool OffscreenGame::WriteLayout(const std::string& path, std::string& error) const {
  const State& s = *state_;
  engine::Scene& scene = s.session->scene();
  nlohmann::json out;
  out["width"] = s.width;
  out["height"] = s.height;
  const engine::Camera* camera = scene.mainCamera();
  const engine::GameObject* cook =
      game::PLayerView::instance != nullptr ? &game::PLayerView::instance->gameObject() : nullptr;
  const auto* shape = cook != nullptr ? cook->GetComponent<engine::Shape>() : nullptr;
  // Without a camera, a cook or its shape the "cook" entry is left out and the file is still
  // written. The matrix product applies from right to left: size, offset, object scale, rotation,
  // then position.
  if (camera != nullptr && shape != nullptr) {
    // The cook's drawn box: the shape's unit box, placed as the renderer places it.
    const engine::Mat4 model = glm::translate(engine::Mat4(1.0f), cook->position()) *
                               glm::mat4_cast(cook->rotation()) *
                               glm::scale(engine::Mat4(1.0f), cook->lossyScale()) *
                               glm::translate(engine::Mat4(1.0f), shape->offset) *
                               glm::scale(engine::Mat4(1.0f), shape->size);
    const engine::Vec2 size{static_cast<float>(s.width), static_cast<float>(s.height)};
    // The bounds start inside out, so the first projected corner replaces both.
    engine::Vec2 lo{1e9f}, hi{-1e9f};
    // The three low bits of i pick the corner's x, y and z. The unit box is centred in x and z but
    // stands on y = 0, so i = 5 gives (0.5, 0, 0.5).
    for (int i = 0; i < 8; ++i) {
      const engine::Vec4 corner{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 1.0f : 0.0f,
                                (i & 4) ? 0.5f : -0.5f, 1.0f};
      const engine::Vec3 p = camera->WorldToScreenPoint(engine::Vec3(model * corner), size);
      lo = glm::min(lo, engine::Vec2{p.x, p.y});
      hi = glm::max(hi, engine::Vec2{p.x, p.y});
    }
    out["cook"] = {{"min", {lo.x, lo.y}}, {"max", {hi.x, hi.y}}};
  }
  // Where the staff stand on screen (pictures that should show them at work).
  nlohmann::json staff = nlohmann::json::array();
  if (camera != nullptr) {
    const engine::Vec2 size{static_cast<float>(s.width), static_cast<float>(s.height)};
    for (const char* name : {"Staff/Waiter1", "Staff/Waiter2", "Staff/Waiter3", "Staff/Waiter4"}) {
      const engine::GameObject* waiter = scene.Find(name);
      // Missing or inactive waiters are skipped, so readers must go by name, not by position in
      // the array.
      if (waiter == nullptr || !waiter->activeInHierarchy()) continue;
      const engine::Vec3 p = camera->WorldToScreenPoint(waiter->position(), size);
      staff.push_back({{"name", name}, {"at", {p.x, p.y}}});
    }
  }
  out["staff"] = std::move(staff);
  nlohmann::json hud = nlohmann::json::array();
  // Hud::Draw clears this list at the start of each frame and fills it only while recording, so it
  // is empty unless SetRecording(true) came before the last Frame.
  for (const Hud::Drawn& d : s.hud.drawn()) {
    hud.push_back({{"name", d.name},
                   {"min", {d.rect.min.x, d.rect.min.y}},
                   {"max", {d.rect.max.x, d.rect.max.y}},
                   {"world", d.isWorld}});
  }
  out["hud"] = std::move(hud);
  std::ofstream file(path);
  file << out.dump(1) << '\n';
  // A failed open leaves the stream in a failed state too, so this test also catches a path that
  // cannot be opened.
  if (!file) {
    error = "cannot write the layout " + path;
    return false;
  }
  return true;
}

void OffscreenGame::SetRecording(bool isOn) {
  state_->hud.SetRecording(isOn);
}

int RunDesktop(const Options& options) {
  if (options.screenshotPath.empty()) return PlayInWindow(options);
  std::string error;
  int code = 0;
  std::unique_ptr<OffscreenGame> game = OffscreenGame::Create(
      options, options.screenshotWidth, options.screenshotHeight, error, &code);
  if (!game) {
    engine::Log::Error(error);
    return code;
  }
  for (int f = 0; f < options.frames; ++f) {
    // Only the last frame's elements would survive anyway, so recording waits for it: with 3
    // frames it starts at f = 2.
    if (f + 1 == options.frames) game->SetRecording(true);
    game->Frame();
  }
  // The layout lands beside the picture under the same name, so shot.png gets shot.json.
  std::filesystem::path layout(options.screenshotPath);
  layout.replace_extension(".json");
  if (!game->WriteLayout(layout.string(), error)) {
    engine::Log::Error(error);
    return 1;
  }
  if (!game->WritePng(options.screenshotPath, error)) {
    engine::Log::Error(error);
    return 1;
  }
  std::printf("Screenshot after %d frames: %s\n", options.frames, options.screenshotPath.c_str());
  return 0;
}

}  // namespace app::desktop
