#include "app/AutoplayMode.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameSession.h"
#include "app/HeadlessLoop.h"
#include "autoplay/Autopilot.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/UiSystem.h"
#include "level/GamePlayManager.h"
#include "scenes/LoadingScene.h"
#include "scenes/TrainSelectionScene.h"
#include "state/GlobalVariables.h"

namespace {

// Game time a level may take before the run gives up on it; every level's clocks
// together stay far below this.
constexpr double kLevelBudget = 15.0 * 60.0;
// Game time from leaving one level to the next one's controller and train being there.
constexpr double kStartBudget = 60.0;
const char* const kLevelScene = "GreenIland_theme";

double rounded(double x) { return std::round(x * 1000.0) / 1000.0; }

void printLine(const nlohmann::ordered_json& line) {
    // Messages quote data files, whose bytes need not be UTF-8.
    std::fputs((line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// The autopilot's main menu: it presses Play at once.
class PressPlay : public engine::Component {
public:
    void start() override {
        GlobalVariables::sSceneToBeLoaded = "TrainSelection";
        runtime().loadScene("LoadingScene");
    }
};

struct Totals {
    int levels = 0;
    int completed = 0;
    double simS = 0.0;
    double wallMs = 0.0;
};

class Runner {
public:
    Runner(const AppOptions& options, GameSession& session)
        : options_(options), rt_(session.runtime()), loop_(rt_, options.frameTime) {}

    int run() {
        // No window: the run brings its own physics world and interface if the session has none.
        if (!engine::PhysicsWorld::find(rt_)) ownPhysics_ = std::make_unique<engine::PhysicsWorld>(rt_);
        if (!engine::UiSystem::find(rt_)) ownUi_ = std::make_unique<engine::UiSystem>(rt_);
        auto& registry = rt_.sceneRegistry();
        if (!registry.contains("LoadingScene")) registerLoadingScene(registry);
        // The autopilot picks its train here rather than on a selection page, and
        // goes from the menu straight on to it.
        registerDirectTrainSelection(registry, options_.train - 1);
        registry.add("MenuScene", [](engine::SceneBuild& build) {
            build.scene().createObject("MenuScene").addComponent<PressPlay>();
        });

        auto& prefs = rt_.preferences();
        if (!prefs.hasKey(GlobalVariables::LevelSequence) && options_.firstLevel > 1)
            prefs.setInt(GlobalVariables::LevelSequence, options_.firstLevel);
        const int stored =
            prefs.hasKey(GlobalVariables::LevelSequence) ? prefs.getInt(GlobalVariables::LevelSequence) : 1;
        if (stored != options_.firstLevel)
            spdlog::warn(
                "the progress in this data folder goes on at level {}, not {}: use a fresh --data-dir to "
                "start at the first level asked for",
                stored, options_.firstLevel);
        GlobalVariables::i_CurrentTrainSelected = options_.train - 1;
        GlobalVariables::iCurrentLevel = options_.firstLevel;

        engine::GameObject& holder = rt_.createObject("Autopilot");
        rt_.dontDestroyOnLoad(holder);
        pilot_ = &holder.addComponent<Autopilot>();
        rt_.loadScene("TrainSelection");

        // Each pass after the first reseeds the run, so a long soak meets other traffic
        // and other random choices while staying repeatable.
        for (int pass = 0; pass < options_.passes; ++pass) {
            if (pass > 0) rt_.random().seed(options_.seed + static_cast<std::uint64_t>(pass));
            for (int level = options_.firstLevel; level <= options_.lastLevel; ++level) {
                const bool last = pass + 1 == options_.passes && level == options_.lastLevel;
                playOne(level, !last, pass);
            }
        }
        nlohmann::ordered_json summary;
        summary["levels"] = totals_.levels;
        summary["completed"] = totals_.completed;
        summary["sim_s"] = rounded(totals_.simS);
        summary["wall_ms"] = rounded(totals_.wallMs);
        summary["speedup"] = totals_.wallMs > 0.0 ? rounded(totals_.simS / (totals_.wallMs / 1000.0)) : 0.0;
        printLine(summary);
        if (totals_.completed == totals_.levels) return 0;
        std::fprintf(stderr, "railwright: %d of %d levels were not completed (see the \"result\" fields).\n",
                     totals_.levels - totals_.completed, totals_.levels);
        return 1;
    }

private:
    bool runFor(double budget, const std::function<bool()>& done) {
        const double until = loop_.simulatedSeconds() + budget;
        // Frames are bounded too, so that a stopped clock cannot hang the run.
        const auto frames = static_cast<long long>(budget / options_.frameTime) * 4 + 10;
        return loop_.runUntil([&] { return done() || loop_.simulatedSeconds() >= until; }, frames) && done();
    }

    // `more`: another level follows in this run; `pass`: 0-based.
    void playOne(int requested, bool more, int pass) {
        const double sim0 = loop_.simulatedSeconds();
        const double wall0 = loop_.wallMilliseconds();
        const int startedBefore = pilot_->levelsStarted();
        const int refusedBefore = pilot_->levelsRefused();
        std::string result, message;
        if (!rt_.sceneRegistry().contains(kLevelScene)) {
            result = "error";
            message = std::string("this build has no level scene \"") + kLevelScene + "\"";
        } else if (!runFor(kStartBudget, [&] {
                       return pilot_->levelsStarted() > startedBefore || pilot_->levelsRefused() > refusedBefore;
                   })) {
            result = "error";
            const std::string after = std::to_string(static_cast<int>(kStartBudget)) + " s";
            message = previousReachedPage_ && !pilot_->lastPagePress().empty()
                          ? "the level did not start: \"" + pilot_->lastPagePress() +
                                "\" on the last result page led to no level after " + after
                          : "the level did not start: no level controller with a train after " + after;
        } else if (pilot_->levelsRefused() > refusedBefore) {
            result = "error";
            message = pilot_->watch().refused;
        } else if (!runFor(kLevelBudget, [&] { return pilot_->watch().ended; })) {
            result = "timeout";
        } else {
            result = pilot_->watch().failed ? "failed" : "complete";
        }

        const bool started = result != "error";
        const GamePlayManager* gm = GamePlayManager::Instance;
        const bool completed = result == "complete";
        nlohmann::ordered_json line;
        line["level"] = started ? GlobalVariables::iCurrentLevel : requested;
        line["train"] = options_.train;
        line["result"] = result;
        line["stars"] = completed && gm ? gm->unlockedStars : 0;
        line["xp"] = started && gm ? gm->mi_XPPoint : 0;
        line["coins"] = completed && gm ? gm->coinsColledted : 0;
        line["bonus"] = pilot_->watch().ended ? GlobalVariables::bonusCash : 0;
        line["stops"] = started ? pilot_->watch().stops : 0;
        line["sim_s"] = rounded(loop_.simulatedSeconds() - sim0);
        line["wall_ms"] = rounded(loop_.wallMilliseconds() - wall0);
        if (options_.passes > 1) line["pass"] = pass + 1;
        if (!message.empty()) {
            line["message"] = message;
            spdlog::error("level {}: {}", requested, message);
        }
        printLine(line);
        ++totals_.levels;
        if (completed) ++totals_.completed;
        totals_.simS += loop_.simulatedSeconds() - sim0;
        totals_.wallMs += loop_.wallMilliseconds() - wall0;

        // The result page's "NextLevel" moves on by itself; a level that never got there
        // is left the way the level selection would: the next one is chosen and loaded.
        previousReachedPage_ = result == "complete" || result == "failed";
        // The stored sequence still names the level just tried, which is not the one asked
        // for when the folder held progress: moving on from it never sets progress back.
        if (more && !previousReachedPage_) {
            auto& prefs = rt_.preferences();
            const int tried = prefs.getInt(GlobalVariables::LevelSequence, requested);
            prefs.setInt(GlobalVariables::LevelSequence,
                         tried >= 1 && tried < GlobalVariables::iTotalLevels ? tried + 1 : 1);
            rt_.clock().setTimeScale(1.0f);
            GlobalVariables::sSceneToBeLoaded = "TrainSelection";
            rt_.loadScene("LoadingScene");
        }
    }

    const AppOptions& options_;
    engine::Runtime& rt_;
    HeadlessLoop loop_;
    std::unique_ptr<engine::PhysicsWorld> ownPhysics_;
    std::unique_ptr<engine::UiSystem> ownUi_;
    Autopilot* pilot_ = nullptr;
    // The level before went as far as its result page (and the pilot pressed on).
    bool previousReachedPage_ = false;
    Totals totals_;
};

}  // namespace

int runAutoplay(const AppOptions& options, GameSession& session) { return Runner(options, session).run(); }
