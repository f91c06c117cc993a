#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

// One train as the game ships it (assets/trains/trainNN.json): the bodies the
// physics drives, how strong it is, and how it looks. The level and the selection
// scene build the train from this record.
struct TrainEntry {
    enum class PartRole { Decor, Breakable, Blastable, Thrown };
    enum class PartShape { Box, Cylinder };

    // An extra solid on the engine or on every car: chimney, dome, pantograph, crates.
    struct Part {
        std::string name;
        bool onEngine = true;
        PartShape shape = PartShape::Box;
        glm::vec3 size{1.0f};
        glm::vec3 offset{0.0f};
        std::string colour;  // one of the colour slots: "body", "trim", "roof", "dark"
        PartRole role = PartRole::Decor;
    };

    struct Vehicle {
        float length = 0.0f;
        float mass = 0.0f;
    };

    std::string name;
    std::string style;  // "steam", "diesel", "electric", "solar"
    // The shapes the engine and the cars show (TrainModel.h lists them).
    std::string engineLook, carLook;
    glm::vec3 bodyColour{1.0f}, trimColour{1.0f}, roofColour{1.0f}, darkColour{0.2f};
    Vehicle engine;
    Vehicle car;
    int carCount = 0;
    float wheelRadius = 0.0f;
    float wheelMass = 0.0f;
    int axlesPerVehicle = 0;
    int driveConstant = 0;  // turns the accelerator into drive torque
    float doorSlideX = 0.0f;
    float doorSlideZ = 0.0f;
    int lights = 0;
    std::vector<Part> parts;
    // A train carries a handful of extra solids, none larger than a car, none far from it.
    static constexpr std::size_t kMostParts = 32;
    static constexpr float kLargestPart = 20.0f;  // m, each way

    glm::vec3 colour(const std::string& slot) const;
};

// Reads a train entry. `label` names the entry in messages (its file name). On a
// bad entry returns nothing and sets `error` to a message naming the train and the
// field, e.g. "train03.json: field 'engine.mass' must be a positive number".
std::optional<TrainEntry> parseTrainEntry(std::string_view json, const std::string& label, std::string& error);

namespace engine {
class Resources;
}

// Loads trains/train01.json … train10.json from the game's resources. Entry k - 1
// of the result is train k of the selection.
class TrainCatalogue {
public:
    static constexpr int kTrainCount = 10;
    // Returns false and fills `error` when any entry is missing or bad: the game
    // must not start a level with a broken train.
    bool load(const engine::Resources& resources, std::string& error);
    const TrainEntry& train(int index) const { return trains_.at(static_cast<std::size_t>(index)); }
    std::size_t size() const { return trains_.size(); }

private:
    std::vector<TrainEntry> trains_;
};
