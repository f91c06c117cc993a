#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "simulation/TrackRoute.h"

namespace engine {
class Text;
}

// The distance from the train to the next station to serve, along the line, on the
// driving interface: "350 m", "1,250 m" below 10 km (to 10 m, grouped the way the
// player's language groups thousands), "12.5 km" from there, "0 m" at the platform.
// Blank until the level's route is known.
class StationDistance : public engine::Component {
public:
    engine::Text* _Text = nullptr;

    // The route and where along it (metres) each station's stop lies, in order.
    void SetRoute(const TrackPath& path, std::vector<float> stationsAt);
    // The read-out for `metres` to go.
    static std::string Format(float metres);
    // Metres from the train to the next station; negative when there is none.
    float MetresToGo() const { return metres_; }

    void update() override;

private:
    std::vector<TrackPoint> samples_;
    float length_ = 0.0f;
    std::vector<float> stationsAt_;
    std::size_t lastSample_ = 0;
    bool located_ = false;
    float metres_ = -1.0f;
    // What the read-out was last given, so an unchanged figure is not written again.
    long shownFigure_ = -2;  // tens of metres; -1 blank; -2 nothing shown yet
    int shownLanguage_ = -1;
    std::string shownText_;

    float trainAlong(const glm::vec3& position);
    void show();
};
