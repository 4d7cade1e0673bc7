// What the three power-up pickups and their offer panels share: when standing on a pickup
// opens its offer, and how an offer panel pops in and out.
#pragma once

#include <functional>

#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class GameObject;
class UiButton;
}  // namespace engine

namespace game {

class PowerUpsController;

namespace powerup {

inline constexpr float kPanelSeconds = 0.4f;

// True once per stay: the cook stands (not runs) in the zone and no offer is open for this stay.
bool ShouldOffer(bool& staying, const engine::Collider& other);
// Leaving the zone lets the next stay offer again.
void OnLeave(bool& staying, const engine::Collider& other);
// Scale 0, show, scale to 1 (OutBack); and scale to 0 (InBack), then hide.
void PopIn(engine::GameObject& panel);
void PopOut(engine::GameObject& panel);
// Binds a panel's two buttons.
void Bind(engine::UiButton* button, std::function<void()> handler);
PowerUpsController* Rotation();

}  // namespace powerup
}  // namespace game
