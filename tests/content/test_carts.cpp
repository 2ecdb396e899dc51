#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/hex_grid.h"
#include "engine/collider.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "screen_board.h"
#include "session/main_activity.h"
#include "transport/cart.h"
#include "transport/cart_sending.h"

namespace tl::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The shared cleared screen board, with what the cart tests add: lowering the requirements,
// running the game on, and finding the copies the level end puts out.
class CartBoard : public ScreenBoard {
 public:
  // Ends the level as a pass does whose totals meet the level's requirements.
  void Win() { activity().CheckRequirements(activity().session().State().requirements); }

  // Rounds to the nearest frame count, since the division may land just below a whole number and
  // truncation would lose a frame. 0.5 s gives 30 frames and 5.2 s gives 312.
  void Run(float seconds) {
    for (int frame = 0; frame < static_cast<int>(std::lround(seconds / kFrame)); ++frame)
      scene.Frame(kFrame);
  }

  // The live copies named `name` standing directly below the scene root.
  std::vector<Object*> Copies(const std::string& name) const {
    // Objects marked as removed can still stand in the child list, so they are filtered out here.
    std::vector<Object*> found;
    for (const auto& child : scene.root().children())
      if (child->name() == name && !child->IsRemoved()) found.push_back(child.get());
    return found;
  }
};

Cart& Part(Object& cart, const char* name) {
  return *cart.Child(name)->Get<Cart>();
}

// The spot against which arrival is measured, rather than the island's own origin.
glm::vec3 CentreOf(const Island& island) {
  return island.object().Child("Center")->WorldPosition();
}

std::vector<std::string> Names(const IslandList& route) {
  std::vector<std::string> names;
  // An island that is gone yields an empty name, so the positions in the route are kept.
  for (const Ref<Island>& island : route) names.push_back(island ? island->object().name() : "");
  return names;
}

// The distinct islands a part headed for over a run, in order.
void NoteTarget(std::vector<std::string>& targets, const Cart& part) {
  const Island* next = part.nextIsland.get();
  const std::string name = next ? next->object().name() : "";
  // Collapses repeats that follow one another, so a call per frame gives one entry per target. An
  // island headed for again later would be listed again.
  if (targets.empty() || targets.back() != name) targets.push_back(name);
}

// A mine next to a city, fed by a mountain: producing with the route [city].
struct MineByTheCity {
  // Members are initialised in the order of declaration, so the board has to come first. No pass
  // has run yet: a test must call Evaluate before it relies on production or a route.
  CartBoard board;
  Island& mine = board.Place("mine", 0, 0);
  Island& city = board.Place("city", 0, -1);
  Island& mountain = board.Place("mountain", 1, -1);
};

TEST(Carts, ProducingWorkshopSendsOneCartEveryFiveSeconds) {
  MineByTheCity level;
  CartBoard& board = level.board;
  Island& idle = board.Place("crops", -2, 2);  // a workshop without water: not producing
  board.Evaluate();
  ASSERT_TRUE(level.mine.isProducing);
  ASSERT_TRUE(idle.isWorkshop);
  ASSERT_FALSE(idle.isProducing);

  std::vector<float> sent;
  // Gives null both for an empty list and for a last cart that has arrived, so the caller can test
  // for both at once.
  const auto newest = [&] {
    const auto& carts = level.mine.cartObjects;
    return carts.empty() ? nullptr : carts.back().get();
  };
  // 16 s of frames take in the rounds at 5, 10 and 15 s but stop short of the one at 20 s, hence
  // exactly three carts.
  for (int frame = 0; frame < 16 * 60; ++frame) {
    const Object* before = newest();
    board.scene.Frame(kFrame);
    // A new cart stands last in the list (an arrived one only empties its handle).
    if (newest() == before || newest() == nullptr) continue;
    sent.push_back(board.scene.time());
    ASSERT_TRUE(level.mine.cartObjects.back()) << "a new cart is on the road";
    Object& cart = *level.mine.cartObjects.back();
    EXPECT_EQ(cart.parent(), &board.scene.root());
    // Compares shared pointers: both parts hold the sender's very list, not an equal copy.
    EXPECT_EQ(Part(cart, "Wagon").path, level.mine.currentCityPath);
    EXPECT_EQ(Part(cart, "Horse").path, level.mine.currentCityPath);
  }
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_NEAR(sent[1] - sent[0], 5.0f, 1e-3f);
  EXPECT_NEAR(sent[2] - sent[1], 5.0f, 1e-3f);
  EXPECT_TRUE(idle.cartObjects.empty());
}

// Carts that reached the city leave their sender's list: over many minutes the list, the carts and
// the screen's objects stay at what one round of carts needs.
TEST(Carts, ManyMinutesOfCartsKeepListsAndObjectsFlat) {
  MineByTheCity level;
  CartBoard& board = level.board;
  board.Evaluate();
  ASSERT_TRUE(level.mine.isProducing);
  // Coarse frames cover the minutes quickly; samples fall on the same point of the 5 s period.
  constexpr float kCoarse = 0.1f;
  // One minute is 600 frames of 0.1 s, or 12 periods of 5 s. Whole minutes therefore keep the
  // phase, and the counts before and after can be compared exactly.
  const auto runMinutes = [&](int minutes) {
    for (int frame = 0; frame < minutes * 600; ++frame) board.scene.Frame(kCoarse);
  };
  runMinutes(1);
  const size_t listed = level.mine.cartObjects.size();
  const size_t objects = board.scene.ObjectCount();
  EXPECT_LE(listed, 2u);
  // About 240 further rounds, enough for a single leftover per cart to show plainly in either
  // count.
  runMinutes(20);
  EXPECT_EQ(level.mine.cartObjects.size(), listed);
  EXPECT_EQ(board.scene.ObjectCount(), objects);
  for (const Ref<Object>& cart : level.mine.cartObjects) EXPECT_TRUE(cart);
}

TEST(Carts, CartIsSentFromTheSenderFacingItsFirstIsland) {
  MineByTheCity level;
  level.board.Evaluate();
  GenerateCart(level.mine);
  Object& cart = *level.mine.cartObjects.back();

  const glm::vec3 from = level.mine.object().WorldPosition();
  // The sender's height is replaced by 0, as the cart sets off at sea level.
  EXPECT_NEAR(glm::distance(cart.WorldPosition(), glm::vec3(from.x, 0.0f, from.z)), 0.0f, 1e-5f);
  glm::vec3 toCity = level.city.object().WorldPosition() - cart.WorldPosition();
  toCity.y = 0.0f;
  const glm::vec3 forward = cart.WorldRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  // Both vectors have length 1, so a dot product of 1 means the same direction.
  EXPECT_NEAR(glm::dot(forward, glm::normalize(toCity)), 1.0f, 1e-4f);
  for (const char* name : {"Wagon", "Horse"}) {
    const Cart& part = Part(cart, name);
    EXPECT_EQ(part.index, 0) << name;
    EXPECT_EQ(part.nextIsland.get(), &level.city) << name;
    EXPECT_EQ(part.startIsland.get(), &level.mine) << name;
    EXPECT_EQ(part.speed, 1.0f) << name;
    EXPECT_TRUE(part.destroy) << name;
  }
}

TEST(Carts, CartFollowsItsRouteAndIsRemovedAtTheCity) {
  CartBoard board;
  Island& mine = board.Place("mine", 0, 0);
  board.Place("mountain", 0, 1);
  Island& first = board.Place("path", 0, -1);
  Island& turn = board.Place("path", 1, -2);
  Island& city = board.Place("city", 2, -2);
  board.Evaluate();
  ASSERT_TRUE(mine.isProducing);
  // The sender itself is not part of its route, which starts at the first island to head for.
  const std::vector<std::string> route = {first.object().name(), turn.object().name(),
                                          city.object().name()};
  ASSERT_EQ(Names(*mine.currentCityPath), route);

  GenerateCart(mine);
  Ref<Object> cart = mine.cartObjects.back();
  Ref<Object> wagon = cart->Child("Wagon");
  Ref<Object> horse = cart->Child("Horse");
  std::vector<std::string> wagonTargets, horseTargets;
  glm::vec3 lastWagon{0.0f}, lastHorse{0.0f};
  float removedAt = -1.0f;
  for (int frame = 0; frame < 10 * 60 && removedAt < 0.0f; ++frame) {
    // Targets and positions are noted before the frame, because the parts may be gone after it.
    // The last values kept are thus those just before the removal.
    NoteTarget(wagonTargets, *wagon->Get<Cart>());
    NoteTarget(horseTargets, *horse->Get<Cart>());
    lastWagon = wagon->WorldPosition();
    lastHorse = horse->WorldPosition();
    board.scene.Frame(kFrame);
    // Both parts go in the same frame as the cart.
    EXPECT_EQ(static_cast<bool>(wagon), static_cast<bool>(cart));
    EXPECT_EQ(static_cast<bool>(horse), static_cast<bool>(cart));
    if (!cart) removedAt = board.scene.time();
    // The parts may be read again only if the cart outlived this frame.
    if (cart) {
      // Never faster than 1 unit per second.
      EXPECT_LE(glm::distance(wagon->WorldPosition(), lastWagon), kFrame + 1e-5f);
    }
  }
  EXPECT_EQ(wagonTargets, route);
  EXPECT_EQ(horseTargets, route);
  // About three steps of √3 at 1 unit per second.
  EXPECT_GT(removedAt, 4.0f);
  EXPECT_LT(removedAt, 7.0f);
  // Removed on arriving: the leading part was at the city's "Center".
  const float nearest =
      std::min(glm::distance(lastWagon, CentreOf(city)), glm::distance(lastHorse, CentreOf(city)));
  EXPECT_LT(nearest, 0.35f);
  // The list still names the cart that is gone; removing it again does nothing.
  EXPECT_EQ(mine.cartObjects.front().get(), nullptr);
}

TEST(Carts, CartPassingAnotherIslandsCentreKeepsHeadingForItsNextIsland) {
  CartBoard board;
  Island& sender = board.Place("mine", 0, 0);
  Island& between = board.Place("path", 0, -1);
  Island& city = board.Place("city", 0, -2);
  // The route names the city alone and leaves out the path island lying between, which the
  // straight line from (0, 0) to (0, -2) crosses.
  const auto route = std::make_shared<const IslandList>(IslandList{Ref<Island>(&city)});

  // Copied and started by hand, because GenerateCart would use the sender's own route instead of
  // this one.
  Object& cart = board.scene.Copy(*sender.cartObject);
  cart.SetWorldPosition(sender.object().WorldPosition());
  StartCartParts(cart, route, &sender);
  Ref<Object> wagon = cart.Child("Wagon");
  const Collider& centre = *between.object().Child("Center")->Get<Collider>();
  bool crossed = false;
  for (int frame = 0; frame < 6 * 60 && wagon; ++frame) {
    board.scene.Frame(kFrame);
    // The frame just run may have removed the wagon, so this check must precede the reads below.
    if (!wagon) break;
    const Cart& part = *wagon->Get<Cart>();
    // Remembers whether the wagon ever touched the middle island's centre. Without that contact,
    // an unchanged index would prove nothing.
    crossed = crossed || wagon->Get<Collider>()->WorldBounds().Intersects(centre.WorldBounds());
    EXPECT_EQ(part.index, 0);
    EXPECT_EQ(part.nextIsland.get(), &city);
  }
  EXPECT_TRUE(crossed);
  EXPECT_FALSE(wagon) << "the cart reaches the city and is removed there";
}

TEST(Carts, PartStopsWhenItsNextIslandIsRemoved) {
  MineByTheCity level;
  level.board.Evaluate();
  GenerateCart(level.mine);
  Object& cart = *level.mine.cartObjects.back();
  level.board.Run(0.5f);
  level.board.scene.RemoveNow(level.city.object());
  // Read after the city is gone. A full second of frames must then leave the position exactly
  // equal, without even a small drift.
  const glm::vec3 stopped = cart.Child("Wagon")->WorldPosition();
  level.board.Run(1.0f);
  EXPECT_EQ(cart.Child("Wagon")->WorldPosition(), stopped);
}

struct CargoCase {
  const char* type;
  std::vector<std::string> cargo;
};

// Gives the sender a route by hand, so types that produce nothing, such as a path or a village,
// can send a cart too and show it empty. A new board per case keeps the earlier islands out.
TEST(Carts, CargoShownByTheSendersType) {
  const CargoCase cases[] = {{"crops", {"Hay"}},  {"lodge", {"Lumber"}}, {"fisher", {"Fish"}},
                             {"mine", {"Rocks"}}, {"path", {}},          {"village", {}}};
  for (const CargoCase& c : cases) {
    CartBoard board;
    Island& sender = board.Place(c.type, 0, 0);
    Island& city = board.Place("city", 0, -1);
    sender.currentCityPath = std::make_shared<const IslandList>(IslandList{Ref<Island>(&city)});
    GenerateCart(sender);
    // Fatal, because the cart is read from the back of the list next.
    ASSERT_EQ(sender.cartObjects.size(), 1u) << c.type;
    std::vector<std::string> shown;
    for (const auto& load : sender.cartObjects.back()->Find("Wagon/Props")->children())
      if (load->shownSelf()) shown.push_back(load->name());
    EXPECT_EQ(shown, c.cargo) << c.type;
  }
}

TEST(Carts, NoRouteSendsNothing) {
  CartBoard board;
  Island& sender = board.Place("mine", 0, 0);
  Island& gone = board.Place("city", 0, -1);
  // Three ways of having nowhere to go: no list, an empty list, and a list whose island no longer
  // exists.
  const SharedIslands routes[] = {
      nullptr, std::make_shared<const IslandList>(),
      std::make_shared<const IslandList>(IslandList{Ref<Island>(&gone)})};
  // Must follow the building of the routes, so that the last one holds a handle that was live and
  // then became empty.
  board.scene.RemoveNow(gone.object());
  for (const SharedIslands& route : routes) {
    sender.currentCityPath = route;
    GenerateCart(sender);
    GenerateWinCart(sender);
  }
  EXPECT_TRUE(sender.cartObjects.empty());
  EXPECT_TRUE(board.Copies("Cart").empty());
  EXPECT_TRUE(board.Copies("WinCart").empty());
}

TEST(Carts, CartsKeepTheirRouteWhenTheSendersRouteChanges) {
  CartBoard board;
  Island& mine = board.Place("mine", 0, 0);
  board.Place("mountain", 0, 1);
  Island& road = board.Place("path", 0, -1);
  Island& farCity = board.Place("city", 0, -2);
  board.Evaluate();
  // Keeps the old list alive and comparable by address once the sender has moved on to another.
  const SharedIslands oldRoute = mine.currentCityPath;
  ASSERT_EQ(Names(*oldRoute),
            (std::vector<std::string>{road.object().name(), farCity.object().name()}));
  GenerateCart(mine);
  Ref<Object> cart = mine.cartObjects.back();
  board.Run(0.5f);

  // Cell (1, -1) touches the mine, so the new route is a single step, shorter than the two steps
  // by way of the path island.
  Island& nearCity = board.Place("city", 1, -1);
  board.Evaluate();
  ASSERT_TRUE(mine.isProducing);
  ASSERT_EQ(Names(*mine.currentCityPath), std::vector<std::string>{nearCity.object().name()});
  ASSERT_TRUE(cart) << "a sender that keeps producing keeps its carts on the road";
  for (const char* name : {"Wagon", "Horse"}) {
    // The cart still holds the old list, and the names checked afterwards show that the list was
    // replaced at the sender and not edited in place.
    EXPECT_EQ(Part(*cart, name).path, oldRoute) << name;
    EXPECT_EQ(Part(*cart, name).nextIsland.get(), &road) << name;
  }
  EXPECT_EQ(Names(*oldRoute),
            (std::vector<std::string>{road.object().name(), farCity.object().name()}));

  // The cart goes on to the far city; the next one takes the new route.
  std::vector<std::string> targets;
  glm::vec3 last{0.0f};
  for (int frame = 0; frame < 6 * 60 && cart; ++frame) {
    NoteTarget(targets, Part(*cart, "Horse"));
    last = cart->Child("Horse")->WorldPosition();
    board.scene.Frame(kFrame);
  }
  EXPECT_FALSE(cart);
  EXPECT_EQ(targets, (std::vector<std::string>{road.object().name(), farCity.object().name()}));
  EXPECT_LT(glm::distance(last, CentreOf(farCity)), 0.35f);
  GenerateCart(mine);
  // By now the sender holds the one-step route, which the new cart must share.
  EXPECT_EQ(Part(*mine.cartObjects.back(), "Wagon").path, mine.currentCityPath);
}

TEST(Carts, LevelEndSendsACelebrationCartThatStaysAndNoMoreCarts) {
  MineByTheCity level;
  CartBoard& board = level.board;
  board.Evaluate();
  board.Run(5.2f);  // the round of carts at 5 s is on the road
  ASSERT_EQ(level.mine.cartObjects.size(), 1u);
  Ref<Object> onTheRoad = level.mine.cartObjects.back();
  ASSERT_TRUE(onTheRoad);

  board.Evaluate();
  board.Win();
  ASSERT_FALSE(board.activity().canClick);
  board.scene.Frame(kFrame);
  EXPECT_FALSE(onTheRoad) << "carts on the road are removed at the level end";
  const std::vector<Object*> winCarts = board.Copies("WinCart");
  ASSERT_EQ(winCarts.size(), 1u);
  Ref<Object> winCart = winCarts.front();
  EXPECT_EQ(level.mine.cartObjects.size(), 1u) << "the celebration cart is not listed";

  Object& wagon = *winCart->Child("Wagon");
  const Cart& part = *wagon.Get<Cart>();
  EXPECT_EQ(part.speed, 5.0f);
  EXPECT_FALSE(part.destroy);
  EXPECT_EQ(part.path, level.mine.currentCityPath);
  EXPECT_EQ(part.startIsland.get(), &level.mine);
  // It sets off facing the city.
  glm::vec3 facing = wagon.WorldRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  glm::vec3 toCity = level.city.object().WorldPosition() - wagon.WorldPosition();
  facing.y = toCity.y = 0.0f;
  EXPECT_GT(glm::dot(glm::normalize(facing), glm::normalize(toCity)), 0.999f);
  const glm::vec3 before = wagon.WorldPosition();
  board.scene.Frame(kFrame);
  EXPECT_NEAR(glm::distance(wagon.WorldPosition(), before), 5.0f * kFrame, 1e-4f);

  board.Run(12.0f);  // past the rounds at 10 and 15 s
  ASSERT_TRUE(winCart) << "the celebration cart stays at the city";
  EXPECT_LT(glm::distance(wagon.WorldPosition(), CentreOf(level.city)), 1e-4f);
  EXPECT_TRUE(board.Copies("Cart").empty());
  EXPECT_EQ(level.mine.cartObjects.size(), 1u);
}

TEST(Carts, RegenerateSendsAnUnlistedCartFromThePartsPlace) {
  MineByTheCity level;
  level.board.Evaluate();
  GenerateCart(level.mine);
  Object& cart = *level.mine.cartObjects.back();
  level.board.Run(0.5f);
  Cart& horse = Part(cart, "Horse");
  // Starts a new cart from where the horse is, with the horse's route, and leaves the sender's
  // list as it was.
  horse.Regenerate();

  const std::vector<Object*> carts = level.board.Copies("Cart");
  ASSERT_EQ(carts.size(), 2u);
  // The newest copy stands last among the root's children.
  Object& fresh = *carts.back();
  EXPECT_EQ(level.mine.cartObjects.size(), 1u);
  EXPECT_NEAR(glm::distance(fresh.WorldPosition(), horse.object().WorldPosition()), 0.0f, 1e-5f);
  EXPECT_EQ(Part(fresh, "Wagon").path, horse.path);
  EXPECT_EQ(Part(fresh, "Wagon").nextIsland.get(), &level.city);
  for (const auto& load : fresh.Find("Wagon/Props")->children())
    EXPECT_FALSE(load->shownSelf()) << load->name();
}

}  // namespace
}  // namespace tl::test
