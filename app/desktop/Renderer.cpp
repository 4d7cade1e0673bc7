// The scene renderer: one draw per shape, opaque first, then shadows and see-through shapes.
#include "app/desktop/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/desktop/Meshes.h"
#include "engine/core/Math.h"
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

const char* kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormal;
out vec3 vNormal;
out vec4 vColor;
void main() {
  vNormal = uNormal * aNormal;
  vColor = aColor;
  gl_Position = uViewProj * uModel * vec4(aPosition, 1.0);
}
)";

const char* kFragmentBody = R"(
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uLight;
uniform float uFlat;
uniform vec3 uToCamera;
out vec4 fragColor;
void main() {
  // Two-sided: the camera's view may be mirrored, so face the normal toward it directly.
  vec3 n = normalize(vNormal);
  if (dot(n, uToCamera) < 0.0) n = -n;
  vec3 base = mix(vColor.rgb, vColor.rgb * uColor.rgb, vColor.a);
  float sun = max(dot(n, uLight), 0.0);
  float sky = 0.5 + 0.5 * n.y;
  vec3 lit = base * (0.42 + 0.18 * sky + 0.55 * sun);
  fragColor = vec4(mix(lit, uColor.rgb, uFlat), uColor.a);
}
)";

unsigned Compile(unsigned kind, const std::string& source, std::string& error) {
  const unsigned shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader did not compile: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

bool IsFlat(const std::string& mesh) {
  return mesh == "plane" || mesh == "ring";
}

// The sector mesh: an annulus cut in equal segments, clockwise from +z seen from above.
MeshData SectorMesh() {
  MeshData data;
  const float inner = 0.06f, outer = 0.39f, y = 0.6f;
  for (int i = 0; i < kSectorSegments; ++i) {
    const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSectorSegments;
    const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kSectorSegments;
    const Vec3 d0{std::sin(a0), 0.0f, std::cos(a0)};
    const Vec3 d1{std::sin(a1), 0.0f, std::cos(a1)};
    const Vec3 up{0.0f, y, 0.0f};
    const Vec3 n{0.0f, 1.0f, 0.0f};
    const Vec4 c{1.0f, 1.0f, 1.0f, 1.0f};
    const Vec3 q[4] = {up + d0 * inner, up + d0 * outer, up + d1 * outer, up + d1 * inner};
    for (int k : {0, 1, 2, 0, 2, 3}) data.vertices.push_back({q[k], n, c});
  }
  return data;
}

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

}  // namespace

bool Renderer::Init(bool isEs, std::string& error) {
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

  for (std::string_view name : MeshNames()) meshes_.emplace(std::string(name), Upload(name));
  box_ = meshes_.at("box");
  disc_ = Upload("\x01disc");
  sector_ = Upload("\x01sector");
  items_.reserve(2048);
  tracks_.reserve(4096);
  isReady_ = true;
  return true;
}

Renderer::GpuMesh Renderer::Upload(std::string_view name) {
  const MeshData data = name == "\x01disc"     ? DiscMesh()
                        : name == "\x01sector" ? SectorMesh()
                                               : BuildMesh(name);
  GpuMesh mesh;
  glGenVertexArrays(1, &mesh.vao);
  glGenBuffers(1, &mesh.vbo);
  glBindVertexArray(mesh.vao);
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

void Renderer::Shutdown() {
  if (!isReady_) return;
  auto drop = [](GpuMesh& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteVertexArrays(1, &m.vao);
    m = GpuMesh{};
  };
  for (auto& [name, mesh] : meshes_) drop(mesh);
  meshes_.clear();
  drop(disc_);
  drop(sector_);
  glDeleteProgram(program_);
  program_ = 0;
  isReady_ = false;
}

const Renderer::GpuMesh& Renderer::MeshFor(const std::string& name) const {
  const auto it = meshes_.find(name);
  return it == meshes_.end() ? box_ : it->second;
}

void Renderer::RecordStep(const engine::Scene& scene) {
  ++step_;
  scene.ForEachObject([&](const engine::GameObject& o) {
    if (!o.activeInHierarchy() || o.GetComponent<engine::Shape>() == nullptr) return;
    const engine::ObjectRef ref = o.ref();
    if (ref.index >= tracks_.size()) tracks_.resize(ref.index + 1);
    Track& t = tracks_[ref.index];
    const Vec3 now = o.position();
    // A new object, a reused slot or one that was hidden starts where it is, without a slide.
    const bool isContinuing = t.generation == ref.generation && t.step + 1 == step_;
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

void Renderer::DrawMesh(const GpuMesh& mesh, const Mat4& model, Vec4 color) {
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(uNormal_, 1, GL_FALSE, glm::value_ptr(normal));
  glUniform4fv(uColor_, 1, glm::value_ptr(color));
  glBindVertexArray(mesh.vao);
  glDrawArrays(GL_TRIANGLES, 0, mesh.count);
}

void Renderer::DrawRingFill(const engine::GameObject& ring, const Mat4& model) {
  for (const engine::GameObject* child : ring.children()) {
    if (!child->activeInHierarchy()) continue;
    const auto* image = child->GetComponent<engine::UiImage>();
    if (image == nullptr || !image->enabled() ||
        image->fillMethod != engine::UiFillMethod::Radial360) {
      continue;
    }
    const int segments =
        static_cast<int>(std::lround(image->fillAmount * static_cast<float>(kSectorSegments)));
    if (segments <= 0) continue;
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(uNormal_, 1, GL_FALSE, glm::value_ptr(normal));
    const Vec4 color{Vec3(image->color), std::max(image->color.w, 0.85f)};
    glUniform4fv(uColor_, 1, glm::value_ptr(color));
    glUniform1f(uFlat_, 1.0f);
    glBindVertexArray(sector_.vao);
    glDrawArrays(GL_TRIANGLES, 0, segments * 6);
    glUniform1f(uFlat_, 0.0f);
  }
}

void Renderer::Draw(const engine::Scene& scene, Vec2 pixelSize, float blend) {
  glViewport(0, 0, static_cast<GLsizei>(pixelSize.x), static_cast<GLsizei>(pixelSize.y));
  glClearColor(0.47f, 0.72f, 0.42f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const engine::Camera* camera = scene.mainCamera();
  if (camera == nullptr || !isReady_) return;

  const Mat4 viewProj = camera->ProjectionMatrix() * camera->ViewMatrix();
  items_.clear();
  scene.ForEachObject([&](const engine::GameObject& o) {
    if (!o.activeInHierarchy()) return;
    const auto* shape = o.GetComponent<engine::Shape>();
    if (shape == nullptr || !shape->enabled()) return;
    Mat4 model = glm::translate(Mat4(1.0f), BlendedPosition(o, blend)) *
                 glm::mat4_cast(o.rotation()) * glm::scale(Mat4(1.0f), o.lossyScale()) *
                 glm::translate(Mat4(1.0f), shape->offset) * glm::scale(Mat4(1.0f), shape->size);
    items_.push_back({&o, shape, &MeshFor(shape->mesh), model, shape->color.w < 0.999f});
  });

  glUseProgram(program_);
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  const Vec3 light = glm::normalize(Vec3{-0.45f, 1.0f, -0.6f});
  glUniform3fv(uLight_, 1, glm::value_ptr(light));
  glUniform1f(uFlat_, 0.0f);
  const Vec3 toCamera = -(camera->gameObject().rotation() * engine::kForward);
  glUniform3fv(uToCamera_, 1, glm::value_ptr(toCamera));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);

  // Floors first, so coplanar layers stack in scene order without fighting in the depth buffer.
  glDepthMask(GL_FALSE);
  for (const Item& item : items_) {
    if (item.shape->mesh == "plane" && !item.isTransparent) {
      DrawMesh(*item.mesh, item.model, item.shape->color);
    }
  }
  glDepthMask(GL_TRUE);

  // Soft blob shadows under everything that stands off the floor.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glUniform1f(uFlat_, 1.0f);
  for (const Item& item : items_) {
    if (IsFlat(item.shape->mesh)) continue;
    const Vec3 base = Vec3(item.model[3]);
    const float height = base.y - kShadowHeight;
    if (height < -0.5f || height > 12.0f) continue;
    const Vec3 scale = item.object->lossyScale() * item.shape->size;
    const float radius = 0.5f * (std::abs(scale.x) + std::abs(scale.z)) * 1.15f;
    const float fade = std::clamp(1.0f - height / 8.0f, 0.2f, 1.0f);
    const Mat4 model = glm::translate(Mat4(1.0f), Vec3{base.x, kShadowHeight, base.z}) *
                       glm::scale(Mat4(1.0f), Vec3{radius, 1.0f, radius});
    DrawMesh(disc_, model, Vec4{0.1f, 0.12f, 0.1f, 0.28f * fade});
    DrawMesh(disc_, model * glm::scale(Mat4(1.0f), Vec3{0.65f, 1.0f, 0.65f}),
             Vec4{0.1f, 0.12f, 0.1f, 0.22f * fade});
  }
  glUniform1f(uFlat_, 0.0f);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);

  for (const Item& item : items_) {
    if (item.isTransparent || item.shape->mesh == "plane") continue;
    DrawMesh(*item.mesh, item.model, item.shape->color);
  }

  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  for (const Item& item : items_) {
    if (item.isTransparent) DrawMesh(*item.mesh, item.model, item.shape->color);
    if (item.shape->mesh == "ring") DrawRingFill(*item.object, item.model);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace app::desktop
