#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <set>
#include <vector>

namespace engine {
class GameObject;
class MeshRenderer;
class Scene;
}  // namespace engine

// What a driver in the cab sees of the line, and what he remembers of it: the signs
// beside it (a speed limit by the number on its face, a whistle board by the metres
// on its plate), the signals by their lamps and arm, and the markers on the platforms
// where the train is to stop. Only what is drawn counts: a sign taken away, or one
// turned to the other way, is not read. The limit in force is the one on the last
// sign passed; a whistle board passed asks for the horn the metres on its plate
// further on.
class LineReader {
public:
    // Signs and markers further than this are not made out yet.
    static constexpr float kSightDistance = 400.0f;
    // Where the driver stops short of a signal that is not clear.
    static constexpr float kSignalStandoff = 12.0f;

    struct Train {
        glm::vec3 position{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};  // unit, horizontal
    };
    // What lies ahead, as the driving rule needs it.
    struct Ahead {
        std::optional<float> stationAhead;  // metres to the marker of the next platform to serve
        bool inStation = false;             // the train is along that platform
        bool hornNow = false;               // a whistle board passed asks for the horn here
        std::optional<float> lowerLimitAt;  // metres to the next sign lower than the limit in force
        int lowerLimit = 0;
        std::optional<float> signalAt;  // metres to the next signal ahead that does not show clear
    };
    // A signal as the driver sees it: where its arm is and whether it shows clear.
    struct SignalSight {
        glm::vec3 position{0.0f};
        bool clear = false;
    };

    // Finds the signs, signals and platform markers of the level shown (the world is
    // built a step at a time: call again while `seesNothing`).
    void look(const engine::Scene& scene);
    bool seesNothing() const { return signs_.empty() && signals_.empty() && markers_.empty(); }
    // This frame's reading; remembers the signs passed on the way.
    Ahead read(const Train& train);
    // The stop at the platform beside the train is served: its marker is not stopped at again.
    void served(const Train& train);
    // The limit on the last speed-limit sign passed; none before the first.
    std::optional<int> limit() const { return limit_; }

    // A signal's aspect from its lamps (the lit one) or, with neither lit, its arm
    // (hanging down past 67.5 degrees is clear). `signal` is the signal's post with its
    // "RedLight", "GreenLight" and "ArmPivot/Arm".
    static std::optional<SignalSight> sightOf(const engine::GameObject& signal);

private:
    struct Sign {
        const engine::GameObject* object = nullptr;  // the face or the plate
        const engine::GameObject* post = nullptr;    // stands where the sign stands, turned as it is
    };
    // What a look gathered from the scene's make-up, kept while it stays the same: the
    // objects that show a picture (a sign is one whose picture is a sign face, asked
    // anew at every look), the signals and the markers.
    struct Shown {
        const engine::GameObject* object = nullptr;
        const engine::MeshRenderer* renderer = nullptr;
    };
    const engine::Scene* lookedAt_ = nullptr;
    std::uint64_t lookedAtRevision_ = 0;
    std::vector<Shown> shown_;

    std::vector<Sign> signs_;
    std::vector<const engine::GameObject*> signals_;
    std::vector<const engine::GameObject*> markers_;
    std::set<const engine::GameObject*> passed_;
    std::set<const engine::GameObject*> served_;
    std::optional<int> limit_;
    // The whistle board passed last: where it stands and the metres on its plate.
    std::optional<glm::vec3> board_;
    float boardMetres_ = 0.0f;
};
