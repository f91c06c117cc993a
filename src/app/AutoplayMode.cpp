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
#include "selection/SelectionTrains.h"
#include "selection/TrainUnlockRecords.h"
#include "state/GlobalVariables.h"

namespace {

// Game time a level may take before the run gives up on it; every level's clocks
// together stay far below this.
constexpr double kLevelBudget = 15.0 * 60.0;
// Game time from leaving one level (or from the start) to the next one's controller and
// train being there: the start-up, the menu and the train page take their time.
constexpr double kStartBudget = 120.0;
const char* const kLevelScene = "GreenIland_theme";

double rounded(double x) { return std::round(x * 1000.0) / 1000.0; }

void printLine(const nlohmann::ordered_json& line) {
    // Messages quote data files, whose bytes need not be UTF-8.
    std::fputs((line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n").c_str(), stdout);
    std::fflush(stdout);
}

struct Totals {
    int levels = 0;
    int completed = 0;
    double simS = 0.0;
    double wallMs = 0.0;
};

class Runner {
public:
    Runner(const AppOptions& options, GameSession& session, const std::string& startScene)
        : options_(options), rt_(session.runtime()), loop_(rt_, options.frameTime), startScene_(startScene) {
        loop_.holdWhile(session.networkBusy);
    }

    int run() {
        // No window: the run brings its own physics world and interface if the session has none.
        if (!engine::PhysicsWorld::find(rt_)) ownPhysics_ = std::make_unique<engine::PhysicsWorld>(rt_);
        if (!engine::UiSystem::find(rt_)) ownUi_ = std::make_unique<engine::UiSystem>(rt_);
        if (!rt_.sceneRegistry().contains(startScene_)) {
            std::fprintf(stderr, "railwright: this build has no scene \"%s\" to start the game on\n",
                         startScene_.c_str());
            return 2;
        }
        // A testing aid: every train may be driven without winning it first.
        if (options_.unlockAll) {
            TrainUnlockRecords records(rt_.preferences());
            for (int i = 0; i < selection_trains::kCount; ++i) records.unlock(i);
        }
        auto& prefs = rt_.preferences();
        const int stored =
            prefs.hasKey(GlobalVariables::LevelSequence) ? prefs.getInt(GlobalVariables::LevelSequence) : 1;
        if (stored > options_.firstLevel)
            spdlog::warn(
                "the progress in this data folder goes on at level {}, not {}: use a fresh --data-dir to "
                "start at the first level asked for",
                stored, options_.firstLevel);
        else if (stored < options_.firstLevel)
            spdlog::info("levels {} to {} are played first to get to level {}", stored, options_.firstLevel - 1,
                         options_.firstLevel);

        // The game starts as a player's does: the start scene, the menu, the train page.
        engine::GameObject& holder = rt_.createObject("Autopilot");
        rt_.dontDestroyOnLoad(holder);
        pilot_ = &holder.addComponent<Autopilot>(options_.train - 1);
        rt_.loadScene(startScene_);

        // Each pass after the first reseeds the run, so a long soak meets other traffic
        // and other random choices while staying repeatable.
        for (int pass = 0; pass < options_.passes && !stopped_; ++pass) {
            if (pass > 0) rt_.random().seed(options_.seed + static_cast<std::uint64_t>(pass));
            playPass(pass);
        }
        nlohmann::ordered_json summary;
        summary["levels"] = totals_.levels;
        summary["completed"] = totals_.completed;
        summary["sim_s"] = rounded(totals_.simS);
        summary["wall_ms"] = rounded(totals_.wallMs);
        summary["speedup"] = totals_.wallMs > 0.0 ? rounded(totals_.simS / (totals_.wallMs / 1000.0)) : 0.0;
        printLine(summary);
        if (!pilot_->refusal().empty()) {
            std::fprintf(stderr, "railwright: %s; --unlock-all (a testing aid) lets any train be driven\n",
                         pilot_->refusal().c_str());
            return 2;
        }
        if (totals_.completed == totals_.levels && !stopped_) return 0;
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

    // Plays on until as many levels as the range holds are completed. The game itself
    // says which level comes next: a lost level is tried again (its page offers nothing
    // else), levels before the first asked for are played first without a line of their
    // own, and a folder whose progress is further on goes on from there.
    void playPass(int pass) {
        const int count = options_.lastLevel - options_.firstLevel + 1;
        int done = 0, tries = 0, lastTried = 0;
        while (done < count) {
            Attempt a = playOne();
            const bool leadIn = pass == 0 && done == 0 && a.result != "error" && a.level < options_.firstLevel;
            if (!leadIn) report(a, pass);
            if (a.result == "error" || !pilot_->refusal().empty()) {
                stopped_ = true;  // the game goes no further from here
                return;
            }
            tries = a.level == lastTried ? tries + 1 : 1;
            lastTried = a.level;
            if (a.result == "complete") {
                if (!leadIn) ++done;
                continue;
            }
            if (tries >= kTries) {
                spdlog::error("level {} was lost {} times in a row: the run stops, the game goes on only past a "
                              "completed level",
                              a.level, tries);
                stopped_ = true;
                return;
            }
        }
    }

    struct Attempt {
        int level = 0;
        std::string result, message;
        nlohmann::ordered_json line;
        double simS = 0.0, wallMs = 0.0;
    };

    Attempt playOne() {
        const double sim0 = loop_.simulatedSeconds();
        const double wall0 = loop_.wallMilliseconds();
        const int startedBefore = pilot_->levelsStarted();
        const int refusedBefore = pilot_->levelsRefused();
        Attempt a;
        if (!rt_.sceneRegistry().contains(kLevelScene)) {
            a.result = "error";
            a.message = std::string("this build has no level scene \"") + kLevelScene + "\"";
        } else if (!runFor(kStartBudget, [&] {
                       return pilot_->levelsStarted() > startedBefore || pilot_->levelsRefused() > refusedBefore ||
                              !pilot_->refusal().empty();
                   })) {
            a.result = "error";
            a.message = "the level did not start: no level controller with a train after " +
                        std::to_string(static_cast<int>(kStartBudget)) + " s (the scene up is \"" +
                        rt_.scene().name() + "\")";
        } else if (!pilot_->refusal().empty()) {
            a.result = "error";
            a.message = pilot_->refusal();
        } else if (pilot_->levelsRefused() > refusedBefore) {
            a.result = "error";
            a.message = pilot_->watch().refused;
        } else if (!runFor(kLevelBudget, [&] { return pilot_->watch().ended; })) {
            a.result = "timeout";
        } else {
            a.result = pilot_->watch().failed ? "failed" : "complete";
        }
        const bool started = pilot_->levelsStarted() > startedBefore;
        // The level scene says which level it is, whether it plays it or refuses it.
        a.level = started || pilot_->levelsRefused() > refusedBefore ? GlobalVariables::iCurrentLevel : 0;
        const GamePlayManager* gm = GamePlayManager::Instance;
        const bool completed = a.result == "complete";
        nlohmann::ordered_json& line = a.line;
        line["level"] = a.level;
        line["train"] = options_.train;
        line["result"] = a.result;
        line["stars"] = completed && gm ? gm->unlockedStars : 0;
        line["xp"] = started && gm ? gm->mi_XPPoint : 0;
        line["coins"] = completed && gm ? gm->coinsColledted : 0;
        line["bonus"] = pilot_->watch().ended ? GlobalVariables::bonusCash : 0;
        line["stops"] = started ? pilot_->watch().stops : 0;
        a.simS = loop_.simulatedSeconds() - sim0;
        a.wallMs = loop_.wallMilliseconds() - wall0;
        line["sim_s"] = rounded(a.simS);
        line["wall_ms"] = rounded(a.wallMs);
        return a;
    }

    void report(Attempt& a, int pass) {
        if (options_.passes > 1) a.line["pass"] = pass + 1;
        if (!a.message.empty()) {
            a.line["message"] = a.message;
            spdlog::error("level {}: {}", a.level, a.message);
        }
        printLine(a.line);
        ++totals_.levels;
        if (a.result == "complete") ++totals_.completed;
        totals_.simS += a.simS;
        totals_.wallMs += a.wallMs;
    }

    // A level lost this many times in a row ends the run.
    static constexpr int kTries = 3;

    const AppOptions& options_;
    engine::Runtime& rt_;
    HeadlessLoop loop_;
    std::string startScene_;
    std::unique_ptr<engine::PhysicsWorld> ownPhysics_;
    std::unique_ptr<engine::UiSystem> ownUi_;
    Autopilot* pilot_ = nullptr;
    bool stopped_ = false;
    Totals totals_;
};

}  // namespace

int runAutoplay(const AppOptions& options, GameSession& session, const std::string& startScene) {
    return Runner(options, session, startScene).run();
}
