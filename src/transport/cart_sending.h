#pragma once

namespace tl {

class Island;

// Sends a cart along the route of `sender` (`currentCityPath`) from its place, loaded with its
// cargo, and lists it in the sender's `cartObjects`; sends nothing while the island has no route.
void GenerateCart(Island& sender);

// Sends the level end's celebration cart along the route of `sender`: faster, staying at the city
// and not listed; sends nothing while the island has no route.
void GenerateWinCart(Island& sender);

}  // namespace tl
