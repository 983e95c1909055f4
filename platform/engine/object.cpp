/*
 * Component calls are passed to the engine through the owning object, while a GameObject keeps its
 * own active-in-hierarchy flag. That flag is settled for the whole subtree before the engine is
 * told to activate or deactivate it, so callbacks see final values.
 */
#include "platform/engine/object.h"

#include "platform/engine/engine.h"

namespace platform {

// --- Component ---

void Component::SetEnabled(bool enabled) {
  if (m_Enabled == enabled) return;
  m_Enabled = enabled;
  // Before attachment only the flag is stored; there is no engine to reach yet.
  if (m_Object) m_Object->GetEngine().SetComponentEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const {
  return m_Enabled && !m_Destroyed && m_Object && m_Object->ActiveInHierarchy();
}

// Needs an attached component: m_Object is still null in a constructor.
RoutineHandle Component::StartRoutine(Routine routine) {
  return m_Object->GetEngine().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(const RoutineHandle& handle) { m_Object->GetEngine().StopRoutine(handle); }
void Component::StopAllRoutines() { m_Object->GetEngine().StopRoutinesOf(*this); }
void Component::Invoke(std::function<void()> call, float seconds) {
  m_Object->GetEngine().Invoke(*this, std::move(call), seconds);
}
void Component::CancelInvoke() { m_Object->GetEngine().CancelInvokesOf(*this); }

// --- GameObject ---

GameObject::GameObject(Engine& engine, std::string name)
    : m_Engine(&engine), m_Transform(*this), m_Name(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetPhysicsLink(void* link) {
  // Only a change between null and non-null counts; swapping one link for another leaves the
  // ancestors' totals alone.
  if ((m_PhysicsLink != nullptr) != (link != nullptr)) m_Transform.AddPhysicsLinks(link ? 1 : -1);
  m_PhysicsLink = link;
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = m_Transform.m_Parent;
  const bool now = m_ActiveSelf && (!parent || parent->m_Object->m_ActiveInHierarchy);
  if (now == m_ActiveInHierarchy) return;  // the subtree's flags rest on this one
  m_ActiveInHierarchy = now;
  for (Transform* child : m_Transform.m_Children) child->m_Object->RefreshActiveInHierarchy();
}

// Climbs afresh each time, so a child moved out of a doomed subtree stops being pending.
bool GameObject::IsPendingDestroy() const {
  for (const Transform* t = &m_Transform; t; t = t->Parent())
    if (t->Object().m_DestroyRequested) return true;
  return false;
}

void GameObject::SetActive(bool active) {
  if (m_ActiveSelf == active) return;
  m_Engine->NoteStructureChanged();
  // Read before the refresh overwrites it. Under an inactive parent both readings are false, so no
  // reactions run.
  const bool was = ActiveInHierarchy();
  m_ActiveSelf = active;
  RefreshActiveInHierarchy();
  OnHierarchyActiveChanged(was);
}

void GameObject::OnHierarchyActiveChanged(bool wasActive) {
  const bool now = ActiveInHierarchy();
  if (now == wasActive) return;
  if (now)
    m_Engine->ActivateSubtree(*this);
  else
    m_Engine->DeactivateSubtree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Owner and list entry are set first, since OnAttached may wake the component at once.
  c.m_Object = this;
  m_Components.push_back(std::move(component));
  m_Engine->OnAttached(c);
}

}  // namespace platform
