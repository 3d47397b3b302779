// A listener's link in a hull's list of contact notifiers, and the thunk that
// turns a member function into its callback.
#pragma once

namespace ka {

struct CollisionInfo;

// Owned by the listener (usually a member of it); the hull only links it. A
// notifier whose object is null is skipped.
struct CollisionNotifier {
    void* m_pObject;
    void (*m_pCallback)(void* object, CollisionInfo const& info);
    CollisionNotifier* m_pNext;  // the hull's list link
};

// Callback of a notifier whose object is a T: calls M on it.
// Use: CollisionNotifier{this, &HullCallback<Character, &Character::OnCollision>, nullptr}.
template <typename T, void (T::*M)(CollisionInfo const&)>
void HullCallback(void* object, CollisionInfo const& info)
{
    (static_cast<T*>(object)->*M)(info);
}

}  // namespace ka
