/*
 * Keeps the one set of rules in force in a state shared with its handle: set() installs it and
 * notifies, the queries read it afresh at each call, and releasing the handle clears it unless a
 * later set() replaced it.
 */
#include "session/collaboration_role.h"

#include <utility>

namespace tvx {

Subscription CollaborationRole::set(Rules rules) {
  auto held = std::make_shared<const Rules>(std::move(rules));
  state_->rules = held;
  changed();
  // Both captures are weak, so the handle keeps neither state nor rules alive.
  return Subscription([state = std::weak_ptr(state_), weak = std::weak_ptr(held)] {
    const auto live = state.lock();
    // A newer session's rules stay.
    if (!live || live->rules != weak.lock()) return;
    live->rules.reset();
    live->listeners.notify();
  });
}

bool CollaborationRole::is_client() const {
  const auto& rules = state_->rules;
  return rules && rules->client && rules->client();
}

bool CollaborationRole::is_active() const {
  const auto& rules = state_->rules;
  // A client counts as active even if `active` is absent or answers false.
  return rules && ((rules->active && rules->active()) || (rules->client && rules->client()));
}

std::optional<QString> CollaborationRole::refusal(std::string_view op_type) const {
  const auto& rules = state_->rules;
  // Without rules, or without this answer, nothing is refused.
  if (!rules || !rules->refusal) return std::nullopt;
  return rules->refusal(op_type);
}

std::optional<QString> CollaborationRole::unavailable(std::string_view op_type) const {
  const auto& rules = state_->rules;
  if (!rules || !rules->unavailable) return std::nullopt;
  return rules->unavailable(op_type);
}

void CollaborationRole::changed() { state_->listeners.notify(); }

Subscription CollaborationRole::on_changed(std::function<void()> listener) {
  return state_->listeners.add(std::move(listener));
}

}  // namespace tvx
