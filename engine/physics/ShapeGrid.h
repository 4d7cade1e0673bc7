// A uniform grid of floor boxes, so a query meets only the shapes near it.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Items are filed under every cell their box covers and move only when told. Boxes outside the
// framed area go to the border cells, so a query anywhere still meets every item whose box
// may overlap it; the caller tests the boxes exactly. An item may be met once per shared cell.
template <class T>
class ShapeGrid {
 public:
  // The cells an item is filed under; empty while it is not in the grid.
  struct Cells {
    int x0 = 0;
    int y0 = 0;
    int x1 = -1;
    int y1 = -1;
    bool isEmpty() const { return x1 < x0; }
  };

  static constexpr int kSide = 48;  // cells per side
  static constexpr float kMinCell = 1.0f;
  static constexpr std::size_t kCellReserve = 16;

  bool isFramed() const { return !cells_.empty(); }
  // Spreads the grid over this area; done once, before the first Place.
  void Frame(Vec2 min, Vec2 max) {
    origin_ = min;
    const Vec2 size = max - min;
    cell_ = std::max({kMinCell, size.x / kSide, size.y / kSide});
    cells_.assign(kSide * kSide, {});
    // Room for the usual crowd of a cell, so filing again on a steady step allocates nothing.
    for (std::vector<T*>& cell : cells_) cell.reserve(kCellReserve);
  }

  void Place(T* item, Cells& at, Vec2 min, Vec2 max) {
    const Cells to = CellsOf(min, max);
    if (to.x0 == at.x0 && to.x1 == at.x1 && to.y0 == at.y0 && to.y1 == at.y1) return;
    Remove(item, at);
    for (int y = to.y0; y <= to.y1; ++y) {
      for (int x = to.x0; x <= to.x1; ++x) cells_[y * kSide + x].push_back(item);
    }
    at = to;
  }

  void Remove(T* item, Cells& at) {
    for (int y = at.y0; y <= at.y1; ++y) {
      for (int x = at.x0; x <= at.x1; ++x) {
        std::vector<T*>& cell = cells_[y * kSide + x];
        const auto it = std::find(cell.begin(), cell.end(), item);
        if (it == cell.end()) continue;
        *it = cell.back();
        cell.pop_back();
      }
    }
    at = Cells{};
  }

  template <class F>
  void Visit(Vec2 min, Vec2 max, F&& visit) const {
    if (!isFramed()) return;
    const Cells c = CellsOf(min, max);
    for (int y = c.y0; y <= c.y1; ++y) {
      for (int x = c.x0; x <= c.x1; ++x) {
        for (T* item : cells_[y * kSide + x]) visit(*item);
      }
    }
  }

 private:
  int Column(float v, float origin) const {
    const float f = std::floor((v - origin) / cell_);
    // Also sends NaN to a border cell.
    if (!(f >= 0.0f)) return 0;
    return f >= static_cast<float>(kSide - 1) ? kSide - 1 : static_cast<int>(f);
  }
  Cells CellsOf(Vec2 min, Vec2 max) const {
    return Cells{Column(min.x, origin_.x), Column(min.y, origin_.y), Column(max.x, origin_.x),
                 Column(max.y, origin_.y)};
  }

  Vec2 origin_{0.0f};
  float cell_ = kMinCell;
  std::vector<std::vector<T*>> cells_;
};

}  // namespace engine
