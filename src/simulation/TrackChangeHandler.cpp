/*
 * Decides which way a switch leads by turning colliders on and off: start opens the straight-on
 * route, OnChangeTrackClick opens the branch, and both do nothing unless the two track pointers
 * are set.
 */
#include "simulation/TrackChangeHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void TrackChangeHandler::setCollidersOf(engine::GameObject& piece, bool on) {
    if (auto* collider = piece.getComponent<engine::Collider>()) collider->setEnabled(on);
}

void TrackChangeHandler::start() {
    if (!_CurrentTrack || !_NewTrack) return;
    for (std::size_t i = 0; i < 3; ++i) {
        if (i < _NewTrack->childCount()) setCollidersOf(_NewTrack->child(i), false);
        if (i < _CurrentTrack->childCount()) setCollidersOf(_CurrentTrack->child(i), true);
    }
    for (std::size_t i = 0; i < _NewTrack->childCount(); ++i) setCollidersOf(_NewTrack->child(i), false);
}

void TrackChangeHandler::OnChangeTrackClick() {
    if (!_CurrentTrack || !_NewTrack) return;
    // Just the first three children of the current track lose their colliders; a fourth or later
    // one keeps its state.
    for (std::size_t i = 0; i < std::min<std::size_t>(3, _CurrentTrack->childCount()); ++i)
        setCollidersOf(_CurrentTrack->child(i), false);
    for (std::size_t i = 0; i < _NewTrack->childCount(); ++i) setCollidersOf(_NewTrack->child(i), true);
}
