// The scene renderer: one draw per shape, floors first, then shadows, solids and see-through
// shapes. Which model a Shape gets comes from its mesh name, refined by what the object is.
#include "app/desktop/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Math.h"
#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Shape.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UiImage.h"

namespace app::desktop {
namespace {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr int kSectorSegments = 64;
constexpr float kShadowHeight = 0.012f;  // just above the highest floor plane

// Has no #version line of its own, because Init puts the one for the current GL flavour in front.
// The world position is passed on for the floor tiles, which are laid out in world units.
const char* kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormal;
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vNormal = uNormal * aNormal;
  vColor = aColor;
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  gl_Position = uViewProj * world;
}
)";

// uFlat switches between lit colour (0) and plain uColor (1), which shadows and ring fills use. In
// tiled floors the checker factor alternates between 0.95 and 1.02, and joints darken by up to 12
// percent. A joint starts 0.47 of a tile from its centre, so with 2.5 unit tiles it takes the
// outer 0.03 * 2.5 = 0.075 units of each side.
const char* kFragmentBody = R"(
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
uniform vec4 uColor;
uniform float uTile;
uniform vec3 uLight;
uniform float uFlat;
uniform vec3 uToCamera;
out vec4 fragColor;
void main() {
  // Two-sided: the camera's view may be mirrored, so face the normal toward it directly.
  vec3 n = normalize(vNormal);
  if (dot(n, uToCamera) < 0.0) n = -n;
  vec3 base = mix(vColor.rgb, vColor.rgb * uColor.rgb, vColor.a);
  if (uTile > 0.0) {
    // Floor tiles: a soft checker in world units, with darker joints.
    vec2 cell = vWorld.xz / uTile;
    float checker = mod(floor(cell.x) + floor(cell.y), 2.0);
    vec2 edge = abs(fract(cell) - 0.5);
    float joint = smoothstep(0.47, 0.5, max(edge.x, edge.y));
    base *= (0.95 + 0.07 * checker) * (1.0 - 0.12 * joint);
  }
  float sun = max(dot(n, uLight), 0.0);
  float sky = 0.5 + 0.5 * n.y;
  vec3 lit = base * (0.5 + 0.16 * sky + 0.5 * sun);
  fragColor = vec4(mix(lit, uColor.rgb, uFlat), uColor.a);
}
)";

// Returns the shader, which the caller then owns, or 0 with the driver's log in `error`. GL gives
// no valid shader the name 0, so it can mark failure.
unsigned Compile(unsigned kind, const std::string& source, std::string& error) {
  const unsigned shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Zeroed first, so the message ends properly even if the driver writes nothing. Longer logs
    // are cut to fit.
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader did not compile: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Tells Draw which meshes lie on the floor and so get no blob shadow.
bool IsFlat(const std::string& mesh) {
  return mesh == "plane" || mesh == "ring";
}

// The sector mesh: an annulus cut in equal segments, clockwise from +z seen from above.
MeshData SectorMesh() {
  MeshData data;
  const float inner = 0.06f, outer = 0.39f, y = 0.6f;
  for (int i = 0; i < kSectorSegments; ++i) {
    // Sine goes to x and cosine to z, so segment 0 starts at +z and segment 16, a quarter turn on,
    // starts at +x. DrawRingFill draws the first segments only, so this order decides where a fill
    // begins and which way it grows.
    const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSectorSegments;
    const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kSectorSegments;
    const Vec3 d0{std::sin(a0), 0.0f, std::cos(a0)};
    const Vec3 d1{std::sin(a1), 0.0f, std::cos(a1)};
    const Vec3 up{0.0f, y, 0.0f};
    const Vec3 n{0.0f, 1.0f, 0.0f};
    const Vec4 c{1.0f, 1.0f, 1.0f, 1.0f};
    const Vec3 q[4] = {up + d0 * inner, up + d0 * outer, up + d1 * outer, up + d1 * inner};
    // Two triangles, six vertices per segment; DrawRingFill multiplies by that 6.
    for (int k : {0, 1, 2, 0, 2, 3}) data.vertices.push_back({q[k], n, c});
  }
  return data;
}

// A fan around the origin, one unit across, lying at y = 0. Draw scales it to the size of each
// shadow, so the scale it passes is the blob's full width.
MeshData DiscMesh() {
  MeshData data;
  const int segments = 20;
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / segments;
    const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / segments;
    const Vec3 n{0.0f, 1.0f, 0.0f};
    data.vertices.push_back({Vec3{0.0f}, n, Vec4{1.0f}});
    data.vertices.push_back({Vec3{std::cos(a0), 0.0f, std::sin(a0)} * 0.5f, n, Vec4{1.0f}});
    data.vertices.push_back({Vec3{std::cos(a1), 0.0f, std::sin(a1)} * 0.5f, n, Vec4{1.0f}});
  }
  return data;
}

// A unit box standing on the origin: the look of any object whose model is missing.
MeshData BoxMesh() {
  MeshData data;
  const Vec3 lo{-0.5f, 0.0f, -0.5f}, hi{0.5f, 1.0f, 0.5f};
  const Vec3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z},
                     {lo.x, hi.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z},
                     {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
  // The corners run counter-clockwise seen from outside, which makes the cross product below point
  // outward. For the first face the edges (0,1,0) and (1,1,0) give (0,0,-1), the side at low z.
  const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 4, 7, 3},
                           {1, 2, 6, 5}, {3, 7, 6, 2}, {0, 1, 5, 4}};
  for (const auto& f : faces) {
    const Vec3 n = glm::normalize(glm::cross(p[f[1]] - p[f[0]], p[f[2]] - p[f[0]]));
    // Each face gets its own copies of its corners, since a corner shared by three faces would
    // need three normals.
    for (int k : {0, 1, 2, 0, 2, 3}) data.vertices.push_back({p[f[k]], n, Vec4{1.0f}});
  }
  return data;
}

// How an object moves on screen beyond its own transform.
enum Motion { kStill = 0, kWalker, kPop, kRing };

// Finds `needle` anywhere in `haystack`, ignoring the case of the haystack only, so the needle
// must be written in lower case. An empty needle matches.
bool Contains(std::string_view haystack, std::string_view needle) {
  if (needle.size() > haystack.size()) return false;
  for (std::size_t i = 0; i + needle.size() <= haystack.size(); ++i) {
    bool match = true;
    for (std::size_t k = 0; k < needle.size() && match; ++k) {
      match = std::tolower(static_cast<unsigned char>(haystack[i + k])) == needle[k];
    }
    if (match) return true;
  }
  return false;
}

// Models for objects whose Shape asks for a generic box: what their name says they are.
std::string_view ModelByName(std::string_view name) {
  struct Hint {
    std::string_view word, model;
  };
  // The first word found wins, so the order matters: "BurgerBox" holds both "box" and "burger" and
  // becomes a box_package, because "box" stands earlier.
  static constexpr Hint kHints[] = {
      {"waiter", "waiter"},  {"customer", "person"},     {"scooter", "scooter"},
      {"car", "car"},        {"package", "box_package"}, {"box", "box_package"},
      {"powerup", "pickup"}, {"pickup", "pickup"},       {"money", "bill"},
      {"bill", "bill"},      {"trash", "trash"},         {"chair", "chair"},
      {"table", "table"},    {"counter", "counter"},     {"burger", "burger"},
      {"fries", "fries"},    {"coke", "coke"},
  };
  for (const Hint& h : kHints) {
    if (Contains(name, h.word)) return h.model;
  }
  // Empty means no hint; Choose tests for that.
  return {};
}

// A few shirt colours so a crowd of customers does not look cloned.
constexpr Vec4 kCrowd[] = {{0.95f, 0.45f, 0.4f, 1.0f}, {0.4f, 0.65f, 0.95f, 1.0f},
                           {0.55f, 0.8f, 0.4f, 1.0f},  {0.95f, 0.75f, 0.3f, 1.0f},
                           {0.7f, 0.5f, 0.9f, 1.0f},   {0.35f, 0.8f, 0.8f, 1.0f}};

}  // namespace

// Builds the shader program, then uploads the models and the built-in meshes. It needs a current
// GL context and must succeed before Draw shows more than the background. Only shader trouble
// makes it return false; missing models are just reported.
bool Renderer::Init(bool isEs, std::string& error, const std::string& modelFolder) {
  // Both flavours share the shader bodies. The version has to be the very first line, so it is
  // joined on in front, and ES also needs a default float precision in the fragment shader.
  const std::string version =
      isEs ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  const unsigned vs = Compile(GL_VERTEX_SHADER, version + kVertexBody, error);
  if (vs == 0) return false;
  const unsigned fs = Compile(GL_FRAGMENT_SHADER, version + kFragmentBody, error);
  if (fs == 0) {
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // The linked program no longer needs the shader objects. GL holds attached ones until the
  // program itself is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = "shader program did not link";
    return false;
  }
  uViewProj_ = glGetUniformLocation(program_, "uViewProj");
  uModel_ = glGetUniformLocation(program_, "uModel");
  uNormal_ = glGetUniformLocation(program_, "uNormal");
  uColor_ = glGetUniformLocation(program_, "uColor");
  uLight_ = glGetUniformLocation(program_, "uLight");
  uFlat_ = glGetUniformLocation(program_, "uFlat");
  uToCamera_ = glGetUniformLocation(program_, "uToCamera");
  uTile_ = glGetUniformLocation(program_, "uTile");

  // Only needed during Init: the vertices are copied to the GPU below and the library goes away at
  // the end.
  ModelLibrary library;
  std::string problem;
  const std::string folder = modelFolder.empty() ? ModelLibrary::DefaultFolder() : modelFolder;
  if (!library.LoadFolder(folder, problem)) {
    // The game still plays; what has no model draws as a box.
    std::fprintf(stderr, "Models: %s\n", problem.c_str());
  }
  for (const auto& [name, data] : library.models()) meshes_.emplace(name, Upload(data));
  box_ = Upload(BoxMesh());
  disc_ = Upload(DiscMesh());
  sector_ = Upload(SectorMesh());
  // Room for a large scene up front, so frames rarely allocate. These are not limits; both lists
  // can still grow.
  items_.reserve(2048);
  tracks_.reserve(4096);
  isReady_ = true;
  return true;
}

// The vertex array remembers both the buffer and the attribute layout, so drawing later takes a
// single bind. Locations 0, 1 and 2 must match the vertex shader, and the offsets must follow
// MeshVertex.
Renderer::GpuMesh Renderer::Upload(const MeshData& data) {
  GpuMesh mesh;
  glGenVertexArrays(1, &mesh.vao);
  glGenBuffers(1, &mesh.vbo);
  glBindVertexArray(mesh.vao);
  // Must be bound before the attribute pointers are set, because each pointer captures the buffer
  // bound at that moment. Their last argument is then a byte offset, not an address.
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  glBindVertexArray(0);
  mesh.count = static_cast<int>(data.vertices.size());
  return mesh;
}

// Does nothing before a successful Init or on a second call. The GL context must still be current.
void Renderer::Shutdown() {
  if (!isReady_) return;
  auto drop = [](GpuMesh& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteVertexArrays(1, &m.vao);
    // Clearing the handles keeps a deleted name from being used again.
    m = GpuMesh{};
  };
  for (auto& [name, mesh] : meshes_) drop(mesh);
  meshes_.clear();
  drop(box_);
  drop(disc_);
  drop(sector_);
  glDeleteProgram(program_);
  program_ = 0;
  isReady_ = false;
}

// Falls back to the box for a name without a model, so callers get a drawable mesh for every name.
const Renderer::GpuMesh& Renderer::Model(std::string_view name) const {
  const auto it = meshes_.find(std::string(name));
  return it == meshes_.end() ? box_ : it->second;
}

// Settles model, tint and motion for one object and stores them in its track. Draw calls it only
// when the track has no mesh or the Shape's mesh name has changed, so a new tag or object name
// alone does not bring a new look.
void Renderer::Choose(const engine::GameObject& object, const engine::Shape& shape, Track& t) {
  // The name as the Shape gives it, not the model chosen below, because Draw compares it with the
  // Shape to notice a change.
  t.meshName = shape.mesh;
  t.tint = Vec4{1.0f};
  t.motion = kStill;
  std::string_view name = shape.mesh;
  const engine::GameObject* parent = object.parent();
  if (name == "person") {
    // The Player tag comes first, then the waiter name, then customers; anyone else stays a plain
    // "person". Customers take their colour from their slot number: slot 8 gets 8 % 6 = 2, the
    // third colour, and keeps it as long as it holds the slot.
    if (object.tag == "Player") {
      name = "cook";
    } else if (Contains(object.name(), "waiter")) {
      name = "waiter";
    } else if (object.tag == "Customer" || Contains(object.name(), "customer")) {
      // w = 2 marks the colour as a replacement for the Shape's.
      t.tint = Vec4{Vec3(kCrowd[object.ref().index % std::size(kCrowd)]), 2.0f};
    }
    t.motion = kWalker;
  } else if (name == "machine" && parent != nullptr) {
    // The three food machines share a body; each shows its own food.
    if (Contains(parent->name(), "burger")) name = "grill";
    // Separate tests rather than a chain: if the parent's name held two of these words the last
    // would win, and with none of them "machine" stays.
    if (Contains(parent->name(), "fries")) name = "fryer";
    if (Contains(parent->name(), "coke")) name = "dispenser";
  } else if (name == "box" || meshes_.find(std::string(name)) == meshes_.end()) {
    // A generic or unknown shape takes the model its name suggests, else stays a box.
    const std::string_view hinted = ModelByName(object.name());
    const std::string_view byParent =
        parent != nullptr ? ModelByName(parent->name()) : std::string_view{};
    // The object's own name goes first. The parent's name helps only an unknown mesh, not a plain
    // box: with no hint of its own, a "box" under a parent called "Chair" stays a box, while an
    // unknown mesh there becomes a chair.
    if (!hinted.empty()) {
      name = hinted;
    } else if (!byParent.empty() && name != "box") {
      name = byParent;
    }
    if (name == "waiter" || name == "person") t.motion = kWalker;
  }
  // Tested on the final model, so a box that became a bill through its name pops as well.
  if (name == "bill" || name == "burger" || name == "fries" || name == "coke" ||
      name == "box_package" || name == "trash") {
    t.motion = kPop;
  }
  if (name == "ring") t.motion = kRing;
  // Points into meshes_ or at box_, so it is valid only until Shutdown.
  t.mesh = &Model(name);
}

// Call once per simulation step, after objects have moved. It keeps the last two positions of each
// active object with a Shape, and Draw blends between them. Tracks are indexed by object slot, and
// the generation tells a slot's present owner from an earlier one.
void Renderer::RecordStep(const engine::Scene& scene) {
  ++step_;
  scene.ForEachObject([&](const engine::GameObject& o) {
    if (!o.activeInHierarchy() || o.GetComponent<engine::Shape>() == nullptr) return;
    const engine::ObjectRef ref = o.ref();
    // Grown before the reference below is taken, since resizing can move the tracks.
    if (ref.index >= tracks_.size()) tracks_.resize(ref.index + 1);
    Track& t = tracks_[ref.index];
    const Vec3 now = o.position();
    // A new object, a reused slot or one that was hidden starts where it is, without a slide.
    const bool isContinuing = t.generation == ref.generation && t.step + 1 == step_;
    // Another object owns the slot now, so its cached model is dropped and Draw chooses again. An
    // object that was merely hidden keeps its model.
    if (t.generation != ref.generation) t.mesh = nullptr;
    // Restarts the pop. An object recorded in step 10, hidden in 11 and back in 12 fails the test,
    // as 10 + 1 is not 12, and counts as new.
    if (!isContinuing) t.firstStep = step_;
    // Has to read `current` before the next line overwrites it.
    t.previous = isContinuing ? t.current : now;
    t.current = now;
    t.generation = ref.generation;
    t.step = step_;
  });
}

Vec3 Renderer::BlendedPosition(const engine::GameObject& object, float blend) const {
  const engine::ObjectRef ref = object.ref();
  if (ref.index < tracks_.size()) {
    const Track& t = tracks_[ref.index];
    if (t.generation == ref.generation && t.step == step_) {
      return glm::mix(t.previous, t.current, blend);
    }
  }
  return object.position();
}

// Expects program_ to be in use and leaves uFlat, uTile and the blend state to the caller, which
// is how one function serves every pass.
void Renderer::DrawMesh(const GpuMesh& mesh, const Mat4& model, Vec4 color) {
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(uNormal_, 1, GL_FALSE, glm::value_ptr(normal));
  glUniform4fv(uColor_, 1, glm::value_ptr(color));
  glBindVertexArray(mesh.vao);
  glDrawArrays(GL_TRIANGLES, 0, mesh.count);
}

// Shows each active radial image among the ring's children as a filled arc. The arc uses the
// ring's own matrix; the child's transform plays no part.
void Renderer::DrawRingFill(const engine::GameObject& ring, const Mat4& model) {
  for (const engine::GameObject* child : ring.children()) {
    if (!child->activeInHierarchy()) continue;
    const auto* image = child->GetComponent<engine::UiImage>();
    if (image == nullptr || !image->enabled() ||
        image->fillMethod != engine::UiFillMethod::Radial360) {
      continue;
    }
    // A fill of 0.25 gives 16 segments, so 16 * 6 = 96 vertices are drawn: a quarter turn from +z.
    const int segments =
        static_cast<int>(std::lround(image->fillAmount * static_cast<float>(kSectorSegments)));
    // A fill below 1/128 rounds to no segments and draws nothing.
    if (segments <= 0) continue;
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(uNormal_, 1, GL_FALSE, glm::value_ptr(normal));
    // Opacity is raised to at least 0.85, so a faint image still reads clearly on the floor.
    const Vec4 color{Vec3(image->color), std::max(image->color.w, 0.85f)};
    glUniform4fv(uColor_, 1, glm::value_ptr(color));
    // Unlit just for this arc; the lit shapes that follow in the same pass need it back at 0.
    glUniform1f(uFlat_, 1.0f);
    glBindVertexArray(sector_.vao);
    glDrawArrays(GL_TRIANGLES, 0, segments * 6);
    glUniform1f(uFlat_, 0.0f);
  }
}

// Collects the visible shapes into items_ first, then draws them in passes that differ in depth
// and blend state. `blend` is how far the frame lies between the last two recorded steps, 0 to 1.
void Renderer::Draw(const engine::Scene& scene, Vec2 pixelSize, float blend) {
  glViewport(0, 0, static_cast<GLsizei>(pixelSize.x), static_cast<GLsizei>(pixelSize.y));
  glClearColor(0.47f, 0.72f, 0.42f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const engine::Camera* camera = scene.mainCamera();
  // Checked after the clear, so without a camera the frame is plain background rather than old
  // pixels.
  if (camera == nullptr || !isReady_) return;

  const Mat4 viewProj = camera->ProjectionMatrix() * camera->ViewMatrix();
  // How far one world unit reaches in clip x and y (orthographic: the same everywhere).
  const float reachX = glm::length(Vec3{viewProj[0][0], viewProj[1][0], viewProj[2][0]});
  // glm indexes column first, so a fixed second index walks along a row. With a view 20 units
  // wide, a world unit covers 2 / 20 = 0.1 in clip space.
  const float reachY = glm::length(Vec3{viewProj[0][1], viewProj[1][1], viewProj[2][1]});
  items_.clear();
  const float time = scene.time();
  scene.ForEachObject([&](const engine::GameObject& o) {
    if (!o.activeInHierarchy()) return;
    const auto* shape = o.GetComponent<engine::Shape>();
    if (shape == nullptr || !shape->enabled()) return;
    const engine::ObjectRef ref = o.ref();
    // An object created since the last RecordStep may have no track yet, so the list can grow here
    // too.
    if (ref.index >= tracks_.size()) tracks_.resize(ref.index + 1);
    Track& t = tracks_[ref.index];
    if (t.mesh == nullptr || t.meshName != shape->mesh) Choose(o, *shape, t);
    Vec3 position = BlendedPosition(o, blend);
    Vec3 grow{1.0f};
    float lean = 0.0f;  // radians about the body's own right axis; negative leans back
    // Same test as in BlendedPosition. Without it, the step length and the pop could come from an
    // earlier step or from the slot's former owner.
    const bool isTracked = t.generation == ref.generation && t.step == step_;
    if (t.motion == kWalker && isTracked) {
      const auto* animator = o.GetComponent<engine::Animator>();
      const Vec3 step = t.current - t.previous;
      // Height is left out so that rising or sinking does not count as walking. The 0.5 threshold
      // below means more than 0.5 * 0.02 = 0.01 units in a step.
      const float speed = glm::length(Vec3{step.x, 0.0f, step.z}) / 0.02f;
      // Shifts the rhythm by slot, so neighbours do not bob in unison.
      const float phase = static_cast<float>(ref.index) * 1.7f;
      // "Base" 2 and 3 are the carrying states: the body leans back under the stack it holds
      // out in front and walks with a smaller bounce.
      const int base = animator != nullptr ? animator->GetInteger("Base") : 0;
      const bool isCarrying = base == 2 || base == 3;
      if (isCarrying) lean = -0.14f;
      if (animator != nullptr && (animator->GetBool("Sit") || animator->GetBool("SitIdle"))) {
        // Seated: lower into the chair, and nod over the food while eating.
        position.y -= 0.28f * shape->size.y;
        if (animator->GetBool("Eat")) position.y += 0.04f * std::abs(std::sin(time * 7.0f + phase));
      } else if (speed > 0.5f) {
        // The absolute value turns the sine into hops that rise from the floor and do not dip
        // below it.
        position.y += (isCarrying ? 0.05f : 0.1f) * std::abs(std::sin(time * 11.0f + phase));
      } else {
        grow.y = 1.0f + 0.015f * std::sin(time * 2.5f + phase);  // breathing
      }
    } else if (t.motion == kPop && isTracked && t.firstStep > 2) {
      // Items and bills pop into place when they appear.
      const float k = std::min(1.0f, static_cast<float>(step_ - t.firstStep) / 8.0f + blend / 8.0f);
      // With u = k - 1 this is 1 + 2.2u^3 + 1.2u^2: 0 at k = 0, 1.025 at k = 0.5, a peak near 1.05
      // around k = 0.64, and exactly 1 at k = 1, eight steps after appearing. Objects first
      // recorded in step 1 or 2 do not come here, so the opening scene stands complete at once.
      const float back =
          1.0f + 2.2f * (k - 1.0f) * (k - 1.0f) * (k - 1.0f) + 1.2f * (k - 1.0f) * (k - 1.0f);
      // The lower bound keeps the scale off zero, where the normal matrix in DrawMesh would have
      // no inverse.
      grow = Vec3{std::max(0.05f, back)};
    } else if (t.motion == kRing) {
      // Pulses in the floor plane only, by 3.5 percent each way.
      grow =
          Vec3{1.0f + 0.035f * std::sin(time * 4.0f), 1.0f, 1.0f + 0.035f * std::sin(time * 4.0f)};
    }
    // Read from right to left: the unit mesh takes the Shape's size and offset, then the object's
    // scale with its animation, the lean, the rotation and last the position. The lean comes
    // before the rotation, so it follows the way the body faces.
    Mat4 model = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(o.rotation()) *
                 glm::rotate(Mat4(1.0f), lean, Vec3{1.0f, 0.0f, 0.0f}) *
                 glm::scale(Mat4(1.0f), o.lossyScale() * grow) *
                 glm::translate(Mat4(1.0f), shape->offset) * glm::scale(Mat4(1.0f), shape->size);
    // The close camera shows a part of the restaurant: skip what lies wholly outside the view
    // (a sphere around the unit box, with room for its blob shadow).
    const Vec4 centre = viewProj * (model * Vec4{0.0f, 0.5f, 0.0f, 1.0f});
    // The columns of `model` are the box's scaled sides. Half their diagonal would be a factor of
    // 0.5; 0.6 adds the room for the shadow. A unit box gets 0.6 * sqrt(3), about 1.04.
    const float radius = 0.6f * std::sqrt(glm::dot(Vec3(model[0]), Vec3(model[0])) +
                                          glm::dot(Vec3(model[1]), Vec3(model[1])) +
                                          glm::dot(Vec3(model[2]), Vec3(model[2])));
    // The view runs from -1 to 1, widened by the radius in clip units: at a reach of 0.1 and a
    // radius of 1.04, a shape is dropped once its centre passes 1.104. No divide by w is needed,
    // as it is 1 in an orthographic view.
    if (std::abs(centre.x) > 1.0f + radius * reachX ||
        std::abs(centre.y) > 1.0f + radius * reachY) {
      return;
    }
    // Customers wear the crowd's colours instead of their template's one.
    const Vec4 color = t.tint.w > 1.5f ? Vec4{Vec3(t.tint), shape->color.w} : shape->color;
    // The pointers serve this call only, since the list is refilled on the next one. An alpha of
    // 0.999 or more counts as solid.
    items_.push_back({&o, shape, t.mesh, model, color, shape->color.w < 0.999f});
  });

  // Must come before the uniforms, which go to whichever program is in use.
  glUseProgram(program_);
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  // Points from the ground to the sun, as the shader's dot product with the normal expects.
  const Vec3 light = glm::normalize(Vec3{-0.45f, 1.0f, -0.6f});
  glUniform3fv(uLight_, 1, glm::value_ptr(light));
  glUniform1f(uFlat_, 0.0f);
  glUniform1f(uTile_, 0.0f);
  // Opposite to the camera's line of sight. One direction serves all pixels because the view is
  // orthographic.
  const Vec3 toCamera = -(camera->gameObject().rotation() * engine::kForward);
  glUniform3fv(uToCamera_, 1, glm::value_ptr(toCamera));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Back faces are kept: a mirrored view reverses the winding, and the shader turns normals toward
  // the camera itself.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);

  // Floors first, so coplanar layers stack in scene order without fighting in the depth buffer.
  glDepthMask(GL_FALSE);
  // With depth writes off, each floor simply paints over the one before, and the solids drawn
  // later cover them all. See-through planes wait for the last pass.
  for (const Item& item : items_) {
    if (item.shape->mesh == "plane" && !item.isTransparent) {
      // Tiles are for floors only, so the size goes back to 0 after each one.
      glUniform1f(uTile_, 2.5f);
      DrawMesh(*item.mesh, item.model, item.color);
      glUniform1f(uTile_, 0.0f);
    }
  }
  glDepthMask(GL_TRUE);

  // Soft blob shadows under everything that stands off the floor.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Overlapping shadows must not cut each other out, and the solids drawn next must still cover
  // them, so they leave no depth behind.
  glDepthMask(GL_FALSE);
  glUniform1f(uFlat_, 1.0f);
  for (const Item& item : items_) {
    if (IsFlat(item.shape->mesh)) continue;
    // The matrix's last column is where the mesh's origin lands: the foot of the shape, offset and
    // bounce included.
    const Vec3 base = Vec3(item.model[3]);
    const float height = base.y - kShadowHeight;
    if (height < -0.5f || height > 2.5f) continue;  // signs and pointers up high cast none
    const Vec3 scale = item.object->lossyScale() * item.shape->size;
    if (std::abs(scale.y) < 0.15f) continue;  // bills and mats lie flat: no blob under them
    // The mean of width and depth plus 15 percent, used as the blob's full width because the disc
    // is one unit across: a 1 by 1 object gets 1.15. Absolute values cover mirrored scales.
    const float radius = 0.5f * (std::abs(scale.x) + std::abs(scale.z)) * 1.15f;
    // Higher shapes cast fainter shadows: at height 2 the factor is 1 - 2 / 8 = 0.75. A foot below
    // the shadow plane is held at 1.
    const float fade = std::clamp(1.0f - height / 8.0f, 0.2f, 1.0f);
    const Mat4 model = glm::translate(Mat4(1.0f), Vec3{base.x, kShadowHeight, base.z}) *
                       glm::scale(Mat4(1.0f), Vec3{radius, 1.0f, radius});
    // A wide disc with a smaller one on top makes the edge look soft. Without fading, the middle
    // reaches 1 - 0.72 * 0.78, about 0.44 opacity, against 0.28 at the rim.
    DrawMesh(disc_, model, Vec4{0.1f, 0.12f, 0.1f, 0.28f * fade});
    DrawMesh(disc_, model * glm::scale(Mat4(1.0f), Vec3{0.65f, 1.0f, 0.65f}),
             Vec4{0.1f, 0.12f, 0.1f, 0.22f * fade});
  }
  glUniform1f(uFlat_, 0.0f);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);

  // Solids write depth, so they hide each other correctly in whatever order the scene lists them.
  for (const Item& item : items_) {
    if (item.isTransparent || item.shape->mesh == "plane") continue;
    DrawMesh(*item.mesh, item.model, item.color);
  }

  glEnable(GL_BLEND);
  // See-through shapes are still tested against the solids but do not block each other. They are
  // drawn in scene order, not sorted by distance.
  glDepthMask(GL_FALSE);
  for (const Item& item : items_) {
    if (item.isTransparent) DrawMesh(*item.mesh, item.model, item.color);
    // Runs for solid rings too, whose body was drawn in the pass above. A see-through ring is
    // drawn just before its fill, so the fill lies on top.
    if (item.shape->mesh == "ring") DrawRingFill(*item.object, item.model);
  }
  // Has to be on again before the next frame, because glClear leaves the depth buffer alone while
  // depth writes are off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace app::desktop
