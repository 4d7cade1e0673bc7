// Draws the scene's shapes in 3D through its main camera, with a sun light, blob shadows and
// small motions (walk bob, sitting, bills popping into piles, pulsing rings).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/desktop/ModelLibrary.h"
#include "engine/core/Math.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class GameObject;
class Scene;
class Shape;
class UiImage;
}  // namespace engine

namespace app::desktop {

// Owns the GL meshes and the shader. Positions of drawn objects are recorded after every
// simulation step, and a frame draws each one blended between its last two steps.
class Renderer {
 public:
  // `isEs` picks the GLES 3.0 shader version line instead of GL 3.3 core. Models come from
  // `modelFolder` (empty: the shipped ones); a missing or broken file is reported on stderr and
  // its objects draw as boxes.
  bool Init(bool isEs, std::string& error, const std::string& modelFolder = {});
  void Shutdown();
  ~Renderer() { Shutdown(); }

  // Call after each simulation step: the current positions become the previous ones.
  void RecordStep(const engine::Scene& scene);
  // Draws into the bound framebuffer of `pixelSize`; `blend` in [0, 1] is how far the frame
  // lies between the previous and the current step.
  void Draw(const engine::Scene& scene, engine::Vec2 pixelSize, float blend);

 private:
  struct GpuMesh {
    unsigned vao = 0;
    unsigned vbo = 0;
    int count = 0;
  };
  struct Track {
    std::uint32_t generation = 0;
    unsigned long step = 0;       // the step this object was last seen at
    unsigned long firstStep = 0;  // the step it appeared at (for pop-in)
    engine::Vec3 previous{0.0f};
    engine::Vec3 current{0.0f};
    const GpuMesh* mesh = nullptr;  // the model chosen for its Shape, kept while it lives
    std::string meshName;           // the Shape mesh name that choice was made for
    engine::Vec4 tint{1.0f};        // colour variation of crowds (customers)
    int motion = 0;                 // how it moves: see Motion in the source
  };
  struct Item {
    const engine::GameObject* object;
    const engine::Shape* shape;
    const GpuMesh* mesh;
    engine::Mat4 model;
    engine::Vec4 color;
    bool isTransparent;
  };

  GpuMesh Upload(const MeshData& data);
  const GpuMesh& Model(std::string_view name) const;
  void Choose(const engine::GameObject& object, const engine::Shape& shape, Track& track);
  engine::Vec3 BlendedPosition(const engine::GameObject& object, float blend) const;
  void DrawMesh(const GpuMesh& mesh, const engine::Mat4& model, engine::Vec4 color);
  void DrawRingFill(const engine::GameObject& ring, const engine::Mat4& model);

  unsigned program_ = 0;
  int uViewProj_ = -1, uModel_ = -1, uNormal_ = -1, uColor_ = -1, uLight_ = -1, uFlat_ = -1,
      uToCamera_ = -1, uTile_ = -1;
  std::unordered_map<std::string, GpuMesh> meshes_;
  GpuMesh box_;
  GpuMesh disc_;    // blob shadow
  GpuMesh sector_;  // radial fill of an unlock ring, drawn a number of segments at a time
  std::vector<Track> tracks_;  // by object slot
  unsigned long step_ = 0;
  std::vector<Item> items_;
  bool isReady_ = false;
};

}  // namespace app::desktop
