/*
 * Checks how train entries are read from JSON and how the catalogue of trains is loaded. One good
 * document serves as the base: it must parse in full, and the refusal cases are mostly that
 * document with a single value changed. A refused entry yields no result and puts the reason in
 * the error string, which has to name the document and the field. The last test loads the real
 * asset folder, so editing the shipped trains can make it fail.
 */
#include <gtest/gtest.h>

#include "JsonCases.h"

#include "engine/storage/Resources.h"
#include "simulation/TrainEntry.h"

namespace {

// Must stay valid as a whole: if one value here were refused, the cases built on it would fail for
// that reason instead of their own.
const char* kGood = R"({
  "name": "Test Engine", "style": "steam", "look": {"engine": "tank", "cars": "clerestory"},
  "colours": {"body": "#ff0000", "trim": "#00ff00", "roof": "#0000ff", "dark": "#101010"},
  "engine": {"length": 7.0, "mass": 3000},
  "cars": {"count": 2, "length": 7.5, "mass": 1500},
  "wheels": {"radius": 0.5, "mass": 150, "axlesPerVehicle": 2},
  "driveConstant": 30,
  "doorSlide": {"x": 0.1, "z": 0.5},
  "lights": 2,
  "parts": [{"name": "Chimney", "on": "engine", "shape": "cylinder", "size": [0.6, 1.2, 0.6],
             "offset": [0, 2.6, 2.4], "colour": "dark", "role": "breakable"}]
})";

TEST(TrainEntry, ReadsEveryField) {
    std::string error;
    auto t = parseTrainEntry(kGood, "test.json", error);
    // Stops the test here on failure, since the lines below read through the result.
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->name, "Test Engine");
    EXPECT_EQ(t->carCount, 2);
    EXPECT_FLOAT_EQ(t->engine.mass, 3000.0f);
    EXPECT_FLOAT_EQ(t->bodyColour.r, 1.0f);
    EXPECT_EQ(t->driveConstant, 30);
    ASSERT_EQ(t->parts.size(), 1u);
    EXPECT_EQ(t->parts[0].role, TrainEntry::PartRole::Breakable);
    EXPECT_EQ(t->parts[0].shape, TrainEntry::PartShape::Cylinder);
}

TEST(TrainEntry, BadEntriesAreRefusedNamingTheTrainAndTheField) {
    // Each case names a place by JSON pointer, the value put there and the text expected back. The
    // message writes the same place in dotted form, so /parts/0/size is reported as parts[0].size.
    const std::vector<JsonCase> cases{
        {"/engine/mass", nullptr, "field 'engine.mass' is missing"},
        {"/engine/mass", -5, "field 'engine.mass' must be a number from 100 to 200000"},
        {"/cars/mass", 0, "field 'cars.mass' must be a number from 100 to 200000"},
        // Numbers no train has, that would drive the physics into nonsense.
        {"/engine/mass", 1e30, "field 'engine.mass' must be a number from 100 to 200000"},
        {"/engine/length", 1e9, "field 'engine.length' must be a number from 2 to 40"},
        {"/wheels/radius", 0.01, "field 'wheels.radius' must be a number from 0.1 to 2"},
        {"/doorSlide/x", 1e30, "field 'doorSlide.x' must be a number from -5 to 5"},
        {"/parts/0/size", {1e9, 1, 1}, "field 'parts[0].size' must be three numbers above 0, at most 20"},
        {"/parts/0/offset", {0, -1e30, 0}, "field 'parts[0].offset' must be three numbers from -20 to 20"},
        {"/parts", repeated(nlohmann::json::parse(kGood)["parts"][0], 10002),
         "field 'parts' holds 10002 entries, more than 32"},
        {"/wheels/axlesPerVehicle", 0, "field 'wheels.axlesPerVehicle' must be a whole number from 1 to 4"},
        {"/style", "hover", "field 'style' must be one of"},
        {"/look/engine", "hovercraft", "field 'look.engine' must be one of"},
        {"/look", nullptr, "field 'look' is missing"},
        {"/colours/body", "red", "field 'colours.body' must be a colour"},
        {"/speed", 12, "field 'speed' is not a known field"},
        {"/wheels/spin", 1, "field 'wheels.spin' is not a known field"},
        {"/parts/0/role", "bouncy", "field 'parts[0].role' must be one of"},
        {"/driveConstant", 2.5, "field 'driveConstant' must be a whole number"},
    };
    // The error string is new for each case, so a message left by the previous one cannot satisfy
    // the checks.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseTrainEntry(applyCase(kGood, c), "train07.json", error)) << c.pointer;
        EXPECT_NE(error.find("train07.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.pointer << ": " << error;
    }
    // Both values are within their own ranges, length 2 to 40 and radius 0.1 to 2, but they do not
    // fit together: a wheel of radius 1.5 is 3 across, as long as the whole engine. This needs two
    // changes at once, so it stands outside the table.
    auto doc = nlohmann::json::parse(kGood);
    doc["engine"]["length"] = 3.0;
    doc["wheels"]["radius"] = 1.5;
    std::string error;
    EXPECT_FALSE(parseTrainEntry(doc.dump(), "train07.json", error));
    EXPECT_NE(error.find("field 'wheels.radius' is too large"), std::string::npos) << error;
}

TEST(TrainEntry, MalformedAndDeeplyNestedDocumentsAreRefused) {
    std::string error;
    EXPECT_FALSE(parseTrainEntry("{\"name\": ", "t.json", error));
    EXPECT_NE(error.find("not a valid train entry"), std::string::npos);
    // The brackets balance, so only the depth is wrong. A parser that called itself for each level
    // could use up the stack here, which is why the refusal must be about nesting.
    EXPECT_FALSE(parseTrainEntry(std::string(100000, '[') + std::string(100000, ']'), "t.json", error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
    // Well-formed JSON, but the top level is an array and not an object with fields.
    EXPECT_FALSE(parseTrainEntry("[1, 2]", "t.json", error));
}

TEST(TrainCatalogue, ShipsTenValidTrainsThatGrowInLengthAndPower) {
    TrainCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.load(engine::Resources(RAILWRIGHT_ASSET_DIR), error)) << error;
    ASSERT_EQ(catalogue.size(), 10u);
    EXPECT_EQ(catalogue.train(0).name, "Royal Chugger");
    EXPECT_EQ(catalogue.train(9).name, "Classic Trot");
    // Starts at 1 because each train is compared with the one before. Car counts may repeat from
    // one train to the next, but the drive constant must rise every time, so the order of the
    // catalogue matters.
    for (int k = 1; k < 10; ++k) {
        EXPECT_GE(catalogue.train(k).carCount, catalogue.train(k - 1).carCount);
        EXPECT_GT(catalogue.train(k).driveConstant, catalogue.train(k - 1).driveConstant);
    }
    EXPECT_FALSE(catalogue.load(engine::Resources("/nonexistent"), error));
    // Messages count trains from one, while train() counts from zero.
    EXPECT_NE(error.find("train 1 is missing"), std::string::npos);
}

}  // namespace
