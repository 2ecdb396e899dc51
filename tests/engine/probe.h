#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/component.h"
#include "engine/object.h"

namespace tl::probes {

// A component that writes "tag:handler" into a shared list for every handler the scene calls,
// and runs optional hooks, so tests can check who ran when and in which order.
class Probe : public ComponentOf<Probe> {
 public:
  explicit Probe(std::vector<std::string>* events = nullptr, std::string tag = "")
      : events(events), tag(std::move(tag)) {}

  std::vector<std::string>* events;
  std::string tag;
  std::function<void(Probe&)> onCreate, onStart, onFrame, onPress, onRelease;
  std::function<void(Probe&, Collider&)> onTrigger;
  int creates = 0, starts = 0, frames = 0, presses = 0, releases = 0;
  std::vector<Collider*> touched;

  void OnCreate() override { Run("create", onCreate, creates); }
  void OnStart() override { Run("start", onStart, starts); }
  void OnFrame(float) override { Run("frame", onFrame, frames); }
  void OnPress() override { Run("press", onPress, presses); }
  void OnRelease() override { Run("release", onRelease, releases); }
  void OnTriggerEnter(Collider& other) override {
    touched.push_back(&other);
    if (events) events->push_back(tag + ":trigger");
    if (onTrigger) onTrigger(*this, other);
  }

 private:
  void Run(const char* what, const std::function<void(Probe&)>& hook, int& counter) {
    ++counter;
    if (events) events->push_back(tag + ":" + what);
    if (hook) hook(*this);
  }
};

}  // namespace tl::probes
