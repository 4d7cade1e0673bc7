// Navigation mesh building with Recast, path queries with Detour, and the agents' frame walk.
#include "engine/nav/NavWorld.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

#include "engine/nav/NavAgent.h"

namespace engine {

namespace {

// Turns floor rectangles and obstacle footprints into a Detour mesh, answers position and path
// queries on it, and steps the registered agents. Build checks its input, runs the Recast stages
// on local objects and swaps the result into Impl at the very end, so a failed build leaves the
// previous mesh in use. A path query first takes both ends to mesh polygons through Impl::Nearest,
// then PlanPath searches the polygons and straightens them into corners. Path queries share
// buffers in Impl, so the const methods must not run on two threads at once.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxQueryCorners = 256;
constexpr int kMaxSearchNodes = 4096;
constexpr int kMaxGridCells = 4096;  // per side of the voxel grid
constexpr int kCircleSides = 16;
// Build sets this bit on walkable polygons and the query filter asks for it; a polygon without the
// bit is invisible to searches.
constexpr unsigned short kWalkFlag = 1;

// Recast and Detour objects come from the libraries' own allocators, so they must go back through
// the matching free functions and not through delete.
struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

struct DetourFree {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

bool Finite(float v) {
  return std::isfinite(v);
}

std::string Numbered(const char* what, std::size_t index, const char* problem) {
  return std::string("nav build: ") + what + " " + std::to_string(index) + " " + problem;
}

}  // namespace

// The query object points into the mesh. Members are destroyed in reverse order, so mesh has to
// stay declared before query.
struct NavWorld::Impl {
  std::unique_ptr<dtNavMesh, DetourFree> mesh;
  std::unique_ptr<dtNavMeshQuery, DetourFree> query;
  dtQueryFilter filter;
  std::vector<NavFloor> floors;
  float floorTolerance = 0.0f;
  int polygons = 0;
  // Scratch for queries; paths are planned one at a time on the frame's thread.
  dtPolyRef path[kMaxPathPolys];
  float straight[kMaxQueryCorners * 3];
  Vec3 corners[kMaxQueryCorners];

  // Detour's heights come from voxels and sit on the floor or a cell above it; on a declared
  // floor the exact height is known, so agents stand on it.
  float FloorHeight(float x, float z, float meshY) const {
    float best = meshY;
    float bestGap = floorTolerance;
    for (const NavFloor& f : floors) {
      // The 0.01 margin keeps points that rounding pushed just past a rectangle's edge on that
      // floor.
      if (x < f.minX - 0.01f || x > f.maxX + 0.01f || z < f.minZ - 0.01f || z > f.maxZ + 0.01f) {
        continue;
      }
      const float gap = std::abs(f.y - meshY);
      // Starting the gap at the tolerance means a floor farther off is ignored and meshY is
      // returned. With cellHeight 0.1 the tolerance is 0.2, so a mesh height of 0.1 over a floor
      // at 0 gives 0, while a floor at 0.5 is left alone. On equal gaps the later floor wins.
      if (gap <= bestGap) {
        bestGap = gap;
        best = f.y;
      }
    }
    return best;
  }

  // Finds the polygon nearest to the point inside the search box and puts the point on its floor's
  // height. Misses are remembered as well as hits. On a miss ref is 0 and out keeps its old value,
  // which callers may rely on.
  bool Nearest(Vec3 point, Vec3 halfExtents, dtPolyRef& ref, Vec3& out) {
    NearestAnswer& answer = nearest[NearestSlot(point, halfExtents)];
    // The slot is only a hash, so the whole question is compared before the answer is used.
    // Comparing bits makes 0.0 and -0.0 different questions, which costs a second search but never
    // gives a wrong answer.
    if (answer.isKnown && std::memcmp(&answer.point, &point, sizeof point) == 0 &&
        std::memcmp(&answer.halfExtents, &halfExtents, sizeof halfExtents) == 0) {
      ref = answer.ref;
      if (answer.isFound) out = answer.out;
      return answer.isFound;
    }
    float found[3];
    ref = 0;
    const dtStatus status = query->findNearestPoly(&point.x, &halfExtents.x, &filter, &ref, found);
    // The search can succeed without finding a polygon; it then reports ref 0, so the status alone
    // is not enough.
    const bool isFound = !dtStatusFailed(status) && ref != 0;
    if (isFound) out = Vec3{found[0], FloorHeight(found[0], found[2], found[1]), found[2]};
    // Two questions with the same slot overwrite one another; the table never grows.
    answer = NearestAnswer{point, halfExtents, ref, isFound ? out : Vec3{0.0f}, isFound, true};
    return isFound;
  }

  // Nearest-point answers by the bits of their question. Agents are sent to the same spots
  // (seats, the counter, the exit) and come out of their pools at the same spots over and over,
  // and the answer depends on nothing else until the mesh is built again.
  struct NearestAnswer {
    Vec3 point{0.0f};
    Vec3 halfExtents{0.0f};
    dtPolyRef ref = 0;
    Vec3 out{0.0f};
    bool isFound = false;
    bool isKnown = false;
  };
  static constexpr int kNearestSlotBits = 10;
  static constexpr std::size_t kNearestSlots = std::size_t{1} << kNearestSlotBits;
  NearestAnswer nearest[kNearestSlots];

  // Mixes the six floats' bits into a slot number. This relies on Vec3 being exactly three packed
  // floats, since the second copy starts at the fourth word.
  static std::size_t NearestSlot(Vec3 point, Vec3 halfExtents) {
    std::uint32_t bits[6];
    std::memcpy(bits, &point, sizeof point);
    std::memcpy(bits + 3, &halfExtents, sizeof halfExtents);
    std::uint64_t h = 0;
    for (const std::uint32_t b : bits) h = (h ^ b) * 0x9e3779b97f4a7c15ULL;
    // In a product the high bits depend on all the lower bits of the factors. Shifting by 54
    // leaves 10 bits, a slot from 0 to 1023.
    return static_cast<std::size_t>(h >> (64 - kNearestSlotBits));  // the best-mixed bits
  }
  void ForgetNearest() {
    for (NearestAnswer& answer : nearest) answer.isKnown = false;
  }
};

NavWorld::NavWorld(Scene& scene) : impl_(std::make_unique<Impl>()) {
  (void)scene;
  agents_.reserve(256);
}

NavWorld::~NavWorld() {
  // Objects go before the services, so this only matters for agents outliving their scene.
  for (NavAgent* agent : agents_) {
    agent->world_ = nullptr;
    // A later Unregister sees the negative index and returns without touching the destroyed world.
    agent->worldIndex_ = -1;
  }
}

bool NavWorld::IsBuilt() const {
  return impl_->query != nullptr;
}

int NavWorld::polygonCount() const {
  return impl_->polygons;
}

// Runs in strict order: check input, voxelize floors, cut obstacles, erode by the agent radius,
// trace outlines, make polygons, pack for Detour, swap in. Every failure returns before impl_ is
// changed. Rebuilding invalidates polygon refs obtained earlier.
bool NavWorld::Build(const NavBuildInput& in, std::string* error) {
  auto fail = [error](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };

  if (in.floors.empty()) return fail("nav build: no walkable floor given");
  // The ranges are written as negated tests so that NaN, which fails every comparison, is refused
  // too.
  if (!(in.cellSize >= 0.02f && in.cellSize <= 2.0f)) {
    return fail("nav build: cellSize must be within 0.02 .. 2");
  }
  if (!(in.cellHeight >= 0.01f && in.cellHeight <= 1.0f)) {
    return fail("nav build: cellHeight must be within 0.01 .. 1");
  }
  if (!(in.agentRadius >= 0.0f) || !Finite(in.agentRadius)) {
    return fail("nav build: agentRadius must be >= 0");
  }
  if (!(in.agentHeight > 0.0f) || !Finite(in.agentHeight)) {
    return fail("nav build: agentHeight must be > 0");
  }
  if (!(in.maxClimb >= 0.0f) || !Finite(in.maxClimb)) {
    return fail("nav build: maxClimb must be >= 0");
  }

  // The bounds start inside out, so the first floor sets them. Obstacles do not widen them: a box
  // beyond the floors has nothing to cut.
  float bmin[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                   std::numeric_limits<float>::max()};
  float bmax[3] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                   std::numeric_limits<float>::lowest()};
  for (std::size_t i = 0; i < in.floors.size(); ++i) {
    const NavFloor& f = in.floors[i];
    if (!Finite(f.minX) || !Finite(f.maxX) || !Finite(f.minZ) || !Finite(f.maxZ) || !Finite(f.y)) {
      return fail(Numbered("floor", i, "has a non-finite coordinate"));
    }
    if (!(f.maxX > f.minX) || !(f.maxZ > f.minZ)) {
      return fail(Numbered("floor", i, "has no area (min must be below max)"));
    }
    bmin[0] = std::min(bmin[0], f.minX);
    bmin[1] = std::min(bmin[1], f.y);
    bmin[2] = std::min(bmin[2], f.minZ);
    bmax[0] = std::max(bmax[0], f.maxX);
    bmax[1] = std::max(bmax[1], f.y);
    bmax[2] = std::max(bmax[2], f.maxZ);
  }
  for (std::size_t i = 0; i < in.boxes.size(); ++i) {
    const NavBox& b = in.boxes[i];
    if (!Finite(b.x) || !Finite(b.z) || !Finite(b.yawDegrees) || !(b.halfX >= 0.0f) ||
        !(b.halfZ >= 0.0f) || !Finite(b.halfX) || !Finite(b.halfZ)) {
      return fail(Numbered("box", i, "needs finite values and half extents >= 0"));
    }
  }
  for (std::size_t i = 0; i < in.circles.size(); ++i) {
    const NavCircle& c = in.circles[i];
    if (!Finite(c.x) || !Finite(c.z) || !(c.radius >= 0.0f) || !Finite(c.radius)) {
      return fail(Numbered("circle", i, "needs finite values and a radius >= 0"));
    }
  }

  const float cs = in.cellSize;
  const float ch = in.cellHeight;
  // Room below the lowest floor and above the highest for the agent's height.
  bmin[1] -= 2.0f * ch + in.maxClimb;
  bmax[1] += in.agentHeight + in.maxClimb + 2.0f * ch;
  int width = 0;
  int height = 0;
  // The cell count is rounded to the nearest whole number. A floor 0.05 wide with 0.15 cells gives
  // 0, which is why both sides are raised to at least 1 below.
  rcCalcGridSize(bmin, bmax, cs, &width, &height);
  if (width > kMaxGridCells || height > kMaxGridCells) {
    return fail("nav build: floors too large for the cell size (over 4096 cells a side)");
  }
  width = std::max(width, 1);
  height = std::max(height, 1);

  // Height and radius round up and climb rounds down, so the voxel agent is never smaller or more
  // able than the real one. With the default input this gives 20 cells of height, 4 of climb and 3
  // of radius; the last is 0.45 units for a radius of 0.4.
  const int walkableHeight = static_cast<int>(std::ceil(in.agentHeight / ch));
  const int walkableClimb = static_cast<int>(std::floor(in.maxClimb / ch));
  const int walkableRadius = static_cast<int>(std::ceil(in.agentRadius / cs));
  // Region sizes are counted in cells, so they shrink with cellSize: 64 cells of 0.15 cover 1.44
  // square units. Smaller isolated patches are dropped, and regions under 400 cells are merged
  // into a neighbour where possible.
  const int minRegionArea = 8 * 8;
  const int mergeRegionArea = 20 * 20;
  // The edge limit is also in cells: 12 units at a cellSize of 0.15 is 80 cells.
  const int maxEdgeLen = static_cast<int>(12.0f / cs);
  const float maxSimplificationError = 1.3f;
  // Detour accepts no more vertices per polygon than this, so the Recast mesh must be built to the
  // same limit.
  const int vertsPerPoly = DT_VERTS_PER_POLYGON;
  const float detailSampleDist = 6.0f * cs;
  const float detailSampleMaxError = ch;

  rcContext ctx(false);
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, width, height, bmin, bmax, cs, ch)) {
    return fail("nav build: out of memory for the voxel grid");
  }

  // Two triangles per floor rectangle, facing up.
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  verts.reserve(in.floors.size() * 12);
  tris.reserve(in.floors.size() * 6);
  for (const NavFloor& f : in.floors) {
    // Index of this floor's first vertex. The second floor starts at 4 and gets the triangles 4,
    // 5, 6 and 4, 6, 7.
    const int base = static_cast<int>(verts.size() / 3);
    const float quad[12] = {f.minX, f.y, f.minZ, f.minX, f.y, f.maxZ,
                            f.maxX, f.y, f.maxZ, f.maxX, f.y, f.minZ};
    verts.insert(verts.end(), quad, quad + 12);
    const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    tris.insert(tris.end(), idx, idx + 6);
  }
  // Floors are flat, so all their triangles are marked walkable directly with no slope test.
  areas.assign(tris.size() / 3, RC_WALKABLE_AREA);
  if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                            areas.data(), static_cast<int>(areas.size()), *solid, walkableClimb)) {
    return fail("nav build: could not rasterize the floors");
  }
  // These filters work on the solid spans and must run before compacting, because the compact grid
  // takes over only spans that are still walkable. They settle small steps, then drop spans beside
  // a fall greater than the climb, then spans without headroom for the agent.
  rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *solid, *chf)) {
    return fail("nav build: could not compact the voxel grid");
  }
  solid.reset();

  // Obstacles cut holes before erosion, so the agent radius is kept from them as from walls.
  // Each shape grows by half a cell's reach so thin walls still cover at least one cell centre.
  const float hmin = bmin[1] - 1.0f;
  const float hmax = bmax[1] + 1.0f;
  for (const NavBox& b : in.boxes) {
    const float yaw = b.yawDegrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(yaw);
    const float s = std::sin(yaw);
    // A cell is a square aligned to the world axes; this is half its width measured along the
    // turned box's own axes. With 0.15 cells it is 0.075 at 0 degrees and about 0.106 at 45. A
    // wall of zero thickness at 0 degrees thus becomes 0.15 wide, one full cell.
    const float grow = 0.5f * cs * (std::abs(c) + std::abs(s));
    const float hx = b.halfX + grow;
    const float hz = b.halfZ + grow;
    const float local[4][2] = {{-hx, -hz}, {-hx, hz}, {hx, hz}, {hx, -hz}};
    float poly[12];
    for (int k = 0; k < 4; ++k) {
      // Same turn as a GameObject's yaw: local +x goes to (cos, -sin), local +z to (sin, cos).
      poly[k * 3 + 0] = b.x + local[k][0] * c + local[k][1] * s;
      poly[k * 3 + 1] = 0.0f;
      poly[k * 3 + 2] = b.z - local[k][0] * s + local[k][1] * c;
    }
    rcMarkConvexPolyArea(&ctx, poly, 4, hmin, hmax, RC_NULL_AREA, *chf);
  }
  for (const NavCircle& circle : in.circles) {
    const float step = 2.0f * std::numbers::pi_v<float> / kCircleSides;
    // The polygon encloses the circle, plus half a cell diagonal.
    const float r = circle.radius / std::cos(0.5f * step) + 0.71f * cs;
    float poly[kCircleSides * 3];
    for (int k = 0; k < kCircleSides; ++k) {
      poly[k * 3 + 0] = circle.x + r * std::cos(step * static_cast<float>(k));
      poly[k * 3 + 1] = 0.0f;
      poly[k * 3 + 2] = circle.z + r * std::sin(step * static_cast<float>(k));
    }
    rcMarkConvexPolyArea(&ctx, poly, kCircleSides, hmin, hmax, RC_NULL_AREA, *chf);
  }
  // Erosion works from the edge of what is walkable now, so an obstacle marked after this would
  // get no clearance.
  if (walkableRadius > 0 && !rcErodeWalkableArea(&ctx, walkableRadius, *chf)) {
    return fail("nav build: could not keep the agent radius from walls");
  }
  // Regions are grown from the distance field, so it has to be built first. The border size is 0
  // because the mesh is a single tile with no neighbours to match.
  if (!rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, minRegionArea, mergeRegionArea)) {
    return fail("nav build: could not split the floor into regions");
  }

  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, maxSimplificationError, maxEdgeLen, *contours)) {
    return fail("nav build: could not trace the walkable outlines");
  }
  // An empty result is not an error to Recast, so it is tested apart from failures and gets a
  // message that points at the input.
  if (contours->nconts == 0) {
    return fail("nav build: nothing walkable is left after obstacles and the agent radius");
  }
  RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, vertsPerPoly, *pmesh)) {
    return fail("nav build: could not build polygons (too many vertices?)");
  }
  if (pmesh->npolys == 0) {
    return fail("nav build: nothing walkable is left after obstacles and the agent radius");
  }
  // Recast leaves the polygon flags for the caller to fill in. Without this loop the filter would
  // match nothing and every query would miss.
  for (int i = 0; i < pmesh->npolys; ++i) {
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
  }
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, detailSampleDist, detailSampleMaxError, *detail)) {
    return fail("nav build: could not build the height detail");
  }

  // Zeroing the struct leaves the off-mesh links empty and the tile at position 0, 0. The pointers
  // only borrow from pmesh and detail, which must live until the data is packed.
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // Detour wants these three in world units, unlike the cell counts given to Recast.
  params.walkableHeight = in.agentHeight;
  params.walkableRadius = in.agentRadius;
  params.walkableClimb = in.maxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cs;
  params.ch = ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    return fail("nav build: could not pack the mesh (too many vertices for one tile?)");
  }
  std::unique_ptr<dtNavMesh, DetourFree> mesh(dtAllocNavMesh());
  if (!mesh) {
    dtFree(data);
    return fail("nav build: out of memory for the mesh");
  }
  // With DT_TILE_FREE_DATA the mesh owns the data once init succeeds and frees it itself. Until
  // then it is still ours, hence the dtFree on both failure paths.
  if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return fail("nav build: the mesh would not load");
  }
  std::unique_ptr<dtNavMeshQuery, DetourFree> query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(mesh.get(), kMaxSearchNodes))) {
    return fail("nav build: out of memory for path search");
  }

  // The new mesh replaces the old one only now that it is whole.
  impl_->query = std::move(query);
  impl_->mesh = std::move(mesh);
  impl_->filter = dtQueryFilter{};
  impl_->filter.setIncludeFlags(kWalkFlag);
  impl_->filter.setExcludeFlags(0);
  impl_->floors = in.floors;
  // Two cells of height is how far FloorHeight lets a mesh height stray from a declared floor.
  impl_->floorTolerance = 2.0f * ch;
  impl_->polygons = pmesh->npolys;
  // Remembered answers hold polygon refs and heights of the old mesh, so they are dropped before
  // the agents are placed on the new one.
  impl_->ForgetNearest();
  for (NavAgent* agent : agents_) agent->Place();
  if (error) error->clear();
  return true;
}

// Looks in a box reaching kReach along each axis, with no straight-line limit, so a point off on
// several axes at once may be farther away than kReach.
bool NavWorld::Snap(Vec3 point, Vec3& out) const {
  if (!IsBuilt()) return false;
  dtPolyRef ref = 0;
  return impl_->Nearest(point, Vec3{kReach}, ref, out);
}

// Searches a box first, then checks the true distance to the point at floor height. The caller's
// out is written only on success. A negative or NaN maxDistance gives false.
bool NavWorld::SamplePosition(Vec3 point, float maxDistance, Vec3& out) const {
  if (!IsBuilt() || !(maxDistance >= 0.0f)) return false;
  dtPolyRef ref = 0;
  Vec3 found;
  // The search box reaches the floor a little below, since mesh heights sit above it.
  const Vec3 extents{maxDistance, maxDistance + impl_->floorTolerance, maxDistance};
  if (!impl_->Nearest(point, extents, ref, found)) return false;
  if (glm::length(found - point) > maxDistance) return false;
  out = found;
  return true;
}

// Writes at most maxCorners corners, capped by the scratch buffer, into the caller's array. Read
// the plan only when this returns true, since it is filled in step by step.
bool NavWorld::PlanPath(Vec3 from, Vec3 to, Vec3* corners, int maxCorners, Plan& plan) const {
  plan = Plan{};
  if (!IsBuilt()) return false;
  Impl& m = *impl_;
  const Vec3 reach{kReach};
  dtPolyRef startRef = 0;
  dtPolyRef endRef = 0;
  Vec3 start;
  Vec3 end;
  if (!m.Nearest(from, reach, startRef, start) || !m.Nearest(to, reach, endRef, end)) {
    return false;
  }
  int polyCount = 0;
  const dtStatus found = m.query->findPath(startRef, endRef, &start.x, &end.x, &m.filter, m.path,
                                           &polyCount, kMaxPathPolys);
  // A partial result still counts as success in Detour, with the reason in extra status bits, so
  // an unreachable target passes this test.
  if (dtStatusFailed(found) || polyCount == 0) return false;
  // The path is complete only if it ends on the target's own polygon. A search that ran out of
  // nodes or path room stops elsewhere and is treated like an unreachable target.
  plan.isComplete = m.path[polyCount - 1] == endRef;
  if (!plan.isComplete) {
    // The nearest reachable point: on the last polygon the search got to.
    float closest[3];
    if (dtStatusFailed(
            m.query->closestPointOnPoly(m.path[polyCount - 1], &end.x, closest, nullptr))) {
      return false;
    }
    // The end must lie on the last polygon of the path, because the straightening below runs to
    // that point.
    end = Vec3{closest[0], m.FloorHeight(closest[0], closest[2], closest[1]), closest[2]};
  }
  int count = 0;
  const int capacity = std::min(maxCorners, kMaxQueryCorners);
  const dtStatus straight = m.query->findStraightPath(
      &start.x, &end.x, m.path, polyCount, m.straight, nullptr, nullptr, &count, capacity, 0);
  if (dtStatusFailed(straight) || count == 0) return false;
  plan.isTruncated = dtStatusDetail(straight, DT_BUFFER_TOO_SMALL);
  for (int i = 0; i < count; ++i) {
    const float* p = &m.straight[i * 3];
    // Turning points are mesh vertices with voxel heights, so each corner is moved to its floor's
    // height like the two ends.
    corners[i] = Vec3{p[0], m.FloorHeight(p[0], p[2], p[1]), p[2]};
  }
  plan.count = count;
  return true;
}

// Plans into the shared buffer and copies out just the corners used, so the caller's vector keeps
// its capacity between calls.
bool NavWorld::FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, bool* isComplete) const {
  corners.clear();
  if (isComplete) *isComplete = false;
  Plan plan;
  if (!PlanPath(from, to, impl_->corners, kMaxQueryCorners, plan)) return false;
  corners.assign(impl_->corners, impl_->corners + plan.count);
  // A path cut short by the corner buffer does not reach the target either, so it is reported as
  // incomplete.
  if (isComplete) *isComplete = plan.isComplete && !plan.isTruncated;
  return true;
}

// The agent keeps its own list position, which lets Unregister remove it without a search. The
// world does not own the agent.
void NavWorld::Register(NavAgent& agent) {
  assert(agent.worldIndex_ < 0 && "NavWorld: agent registered twice");
  agent.world_ = this;
  agent.worldIndex_ = static_cast<int>(agents_.size());
  agents_.push_back(&agent);
}

// Fills the gap with the last agent, so the order of agents can change: removing A from A, B, C
// leaves C, B with C at index 0. An agent that is not registered is ignored.
void NavWorld::Unregister(NavAgent& agent) {
  const int index = agent.worldIndex_;
  if (index < 0) return;
  assert(agents_[static_cast<std::size_t>(index)] == &agent && "NavWorld: agent list corrupted");
  NavAgent* last = agents_.back();
  agents_[static_cast<std::size_t>(index)] = last;
  last->worldIndex_ = index;
  agents_.pop_back();
  // Cleared after the move: when the agent is itself the last one, the line that sets last's index
  // has just written to it.
  agent.worldIndex_ = -1;
  agent.world_ = nullptr;
}

void NavWorld::Update(float deltaTime) {
  if (!IsBuilt() || deltaTime <= 0.0f) return;
  // Agents touch only their own objects here, so the list cannot change during the walk.
  for (NavAgent* agent : agents_) agent->Step(deltaTime);
}

}  // namespace engine
