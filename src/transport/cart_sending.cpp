#include "transport/cart_sending.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/object.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "transport/cart.h"

namespace tl {

namespace {

// The celebration cart is quicker than the everyday ones.
constexpr float kWinCartSpeed = 5.0f;

// The first island of `route` while it is still on the screen, or null.
const Island* FirstOnRoute(const SharedIslands& route) {
  return route && !route->empty() ? route->front().get() : nullptr;
}

// Places `cart` on the board plane under `sender` and turns it towards `first`.
void PlaceCart(Object& cart, const Island& sender, const Island& first) {
  const glm::vec3 here = sender.object().WorldPosition();
  cart.SetWorldPosition(glm::vec3(here.x, 0.0f, here.z));
  FacePoint(cart, first.object().WorldPosition());
}

}  // namespace

void GenerateCart(Island& sender) {
  const Island* first = FirstOnRoute(sender.currentCityPath);
  if (!first || !sender.cartObject) return;
  Object& cart = sender.scene().Copy(*sender.cartObject);
  PlaceCart(cart, sender, *first);
  StartCartParts(cart, sender.currentCityPath, &sender);
  // A new list of the carts still on the road: those that reached the city or were removed go,
  // so an hour of carts does not pile up handles (and the memory they hold on to).
  std::vector<Ref<Object>> onTheRoad;
  onTheRoad.reserve(sender.cartObjects.size() + 1);
  for (const Ref<Object>& sent : sender.cartObjects)
    if (sent) onTheRoad.push_back(sent);
  onTheRoad.emplace_back(&cart);
  sender.cartObjects = std::move(onTheRoad);
  // The load the workshop's type carries is the child of "Wagon"/"Props" named after it.
  if (const std::string_view cargo = rules::InfoOf(sender.type).cargo; !cargo.empty())
    if (Object* load = cart.Find("Wagon/Props/" + std::string(cargo))) load->Show();
}

void GenerateWinCart(Island& sender) {
  const Island* first = FirstOnRoute(sender.currentCityPath);
  if (!first || !sender.winCartObject) return;
  Object& cart = sender.scene().Copy(*sender.winCartObject);
  // Placed and turned before its part sets off, so the part's own turn is made from where it
  // really stands.
  PlaceCart(cart, sender, *first);
  if (Cart* part = cart.GetInChild<Cart>(true)) {
    part->speed = kWinCartSpeed;
    part->destroy = false;
    part->Initialize(sender.currentCityPath, &sender);
  }
}

}  // namespace tl
