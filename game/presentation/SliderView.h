// The timed-effect bar: an icon over a fill that drains while a boost or power-up lasts.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class UiImage;
}

namespace game {

// Callers show and hide the bar (its scale); the bar itself only shows the icon and drains.
class SliderView : public engine::Component {
 public:
  engine::Ref<engine::UiImage> image;  // the fill showing the time left
  engine::Ref<engine::UiImage> icon;   // what is running
  float duration = 60.0f;              // seconds from full to empty [Limit: > 0]

  // Shows `iconImage`'s sprite, fills the bar and drains it over `duration`. A second start while
  // one runs drains a second time alongside; the older one stops writing when it ends.
  void StartSlider(const engine::UiImage* iconImage);

 private:
  engine::Routine Countdown();
};

}  // namespace game
