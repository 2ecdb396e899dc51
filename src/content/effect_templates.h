#pragma once

#include "engine/ref.h"

namespace tl {

class Object;
class Scene;

// The object templates an island copies: effects, popups and carts. Each stands shown under the
// hidden holder it was built in, so copies placed elsewhere appear at once.
struct EffectTemplates {
  // Burst of water where an island is dropped.
  Ref<Object> splash;
  // Burst of leaves where a tree grows.
  Ref<Object> treeBurst;
  // Ripple over a river whose course changed.
  Ref<Object> riverRipple;
  // Puff of smoke over a workshop that starts producing.
  Ref<Object> poof;
  // Production popup: "Popup"/"Sprite" with one hidden icon per island type, named by the type,
  // and the only `Text3D` of the popup at "Popup"/"Text"; "Popup" rises while it lives.
  Ref<Object> productionPopup;
  // Popup over a pressed locked island: "Popup"/"Sprite", rising.
  Ref<Object> lockedPopup;
  // A cart: "Wagon" (a `Cart` and a trigger collider; "Props" with a hidden load named after
  // each cargo of the type table) ahead of which goes "Horse" (a `Cart` and a trigger collider);
  // both face +z.
  // The wagon's "FrontWheels" and "RearWheels" roll and the horse's "FrontLegs" and "HindLegs"
  // walk as they travel.
  Ref<Object> cart;
  // The celebration cart: one moving part "Wagon" (a `Cart` and a trigger collider, with rolling
  // wheels) carrying its walking "Horse" and a "Flag".
  Ref<Object> winCart;
};

// Builds the effect, popup and cart templates as children of `library`.
EffectTemplates BuildEffectTemplates(Scene& scene, Object& library);

}  // namespace tl
