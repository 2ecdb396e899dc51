#include "session/goal_pills.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/interface.h"
#include "engine/object.h"
#include "islands/drop_hint.h"
#include "session/main_activity.h"

namespace tl {

namespace {

UiText* RowText(const Object& row, std::string_view name) {
  const Object* child = row.Child(name);
  return child ? child->Get<UiText>() : nullptr;
}

}  // namespace

void GoalPills::OnFrame(float) {
  const MainActivity* activity = level.get();
  if (!activity) return;
  const DropHint* hint = dropHint.get();
  const std::optional<DropOutcome>* pending = hint ? &hint->pending() : nullptr;
  const Object& panel = object();
  const size_t rows = std::min<size_t>(rules::kTotalCount, panel.ChildCount());
  for (size_t k = 0; k < rows; ++k) {
    Object& row = panel.ChildAt(k);
    const int64_t collected = activity->Totals()[k];
    const int64_t shown = pending && *pending ? (**pending).totals[k] : collected;
    if (UiText* number = RowText(row, "Collected")) {
      if (std::string text = std::to_string(shown); number->text != text)
        number->text = std::move(text);
      number->colour = shown > collected   ? risingNumber
                       : shown < collected ? fallingNumber
                                           : plainNumber;
    }
    const int64_t needed = activity->session().State().requirements[k];
    const bool done = needed > 0 && shown >= needed;
    if (Object* tick = row.Child("Tick")) tick->Show(done);
    if (UiImage* chip = row.Get<UiImage>()) chip->colour = done ? doneColour : openColour;
  }
}

}  // namespace tl
