#include "level/StationDistance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "level/GamePlayManager.h"
#include "localisation/TextKeys.h"
#include "localisation/languageSetup.h"
#include "localisation/setLanguageText.h"
#include "simulation/TrainMovementScript.h"

namespace {
// Samples every 2 m; a frame's search looks this many either side of the last one
// (a train covers far less than 100 m a frame).
constexpr float kSpacing = 2.0f;
constexpr std::size_t kWindow = 50;
}  // namespace

void StationDistance::SetRoute(const TrackPath& path, std::vector<float> stationsAt) {
    samples_ = path.sample(kSpacing);
    length_ = path.length();
    stationsAt_ = std::move(stationsAt);
    located_ = false;
}

namespace {

// Whole metres with the language's thousands separator between groups of three.
std::string grouped(long value) {
    std::string digits = std::to_string(value);
    const std::string separator = languageSetup::getNsetText(gametext::thousands_separator);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), separator);
    return digits;
}

}  // namespace

std::string StationDistance::Format(float metres) {
    // To the nearest 10 m below 10 km, then kilometres to one decimal; the number
    // written the player's language's way, then its unit.
    const long rounded = std::lround(std::max(0.0f, metres) / 10.0f) * 10;
    if (rounded < 10000)
        return fillIn(languageSetup::getNsetText(gametext::distance_metres), grouped(rounded));
    char number[32];
    std::snprintf(number, sizeof number, "%.1f", static_cast<double>(metres) / 1000.0);
    std::string value = number;
    const std::string mark = languageSetup::getNsetText(gametext::decimal_mark);
    if (const auto dot = value.find('.'); dot != std::string::npos && !mark.empty()) value.replace(dot, 1, mark);
    return fillIn(languageSetup::getNsetText(gametext::distance_kilometres), value);
}

float StationDistance::trainAlong(const glm::vec3& position) {
    // Nearest sample: everywhere the first time, near the last one after that.
    const std::size_t from = located_ && lastSample_ > kWindow ? lastSample_ - kWindow : 0;
    const std::size_t to = located_ ? std::min(samples_.size(), lastSample_ + kWindow + 1) : samples_.size();
    float bestD2 = std::numeric_limits<float>::max();
    for (std::size_t i = from; i < to; ++i) {
        const glm::vec3 d = samples_[i].position - position;
        const float d2 = d.x * d.x + d.z * d.z;
        if (d2 < bestD2) {
            bestD2 = d2;
            lastSample_ = i;
        }
    }
    located_ = true;
    // Onto the line between samples.
    const TrackPoint& p = samples_[lastSample_];
    const glm::vec3 d = position - p.position;
    return std::clamp(p.distance + glm::dot(glm::vec3(d.x, 0.0f, d.z), p.tangent), 0.0f, length_);
}

void StationDistance::update() {
    metres_ = -1.0f;
    const TrainMovementScript* train = TrainMovementScript::Instance;
    const GamePlayManager* level = GamePlayManager::Instance;
    const bool known = !samples_.empty() && train && level && !train->_WheelRigidBodys.empty() &&
                       train->_WheelRigidBodys[0] && level->_iStationNo >= 0 &&
                       static_cast<std::size_t>(level->_iStationNo) < stationsAt_.size();
    if (known) {
        const float along = trainAlong(train->_WheelRigidBodys[0]->transform().position());
        metres_ = std::max(0.0f, stationsAt_[static_cast<std::size_t>(level->_iStationNo)] - along);
    }
    if (_Text) show();
}

void StationDistance::show() {
    // Below 10 km the read-out changes only with its figure (whole tens of metres, as
    // Format rounds it) or the language: a frame's few centimetres seldom change it.
    const long figure = metres_ < 0.0f ? -1 : std::lround(std::max(0.0f, metres_) / 10.0f) * 10;
    const bool byFigure = figure < 10000;
    if (byFigure && figure == shownFigure_ && languageSetup::CurrentlangIndex == shownLanguage_ &&
        _Text->text() == shownText_)
        return;
    _Text->setText(metres_ < 0.0f ? "" : Format(metres_));
    shownFigure_ = byFigure ? figure : -2;
    shownLanguage_ = languageSetup::CurrentlangIndex;
    shownText_ = _Text->text();
}
