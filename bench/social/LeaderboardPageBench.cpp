#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "engine/core/Runtime.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/Resources.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiSystem.h"
#include "frontend/ClickEventManager.h"
#include "platform/desktop/DesktopGameServices.h"
#include "scenes/GameServicePages.h"

namespace fs = std::filesystem;

namespace {

// The desktop game service on a database of a thousand players' best scores, its
// leaderboard screen being the game's page over an empty scene.
struct Board {
    fs::path folder = fs::temp_directory_path() / ("railwright-leaderboard-bench-" + std::to_string(::getpid()));
    engine::Runtime runtime;
    engine::MemoryPreferences prefs;
    engine::UiSystem ui{runtime, {1280.0f, 720.0f}};
    std::unique_ptr<DesktopGameServices> services;

    Board() {
        fs::create_directories(folder);
        engine::Resources::shared().setRoot(RAILWRIGHT_ASSET_DIR);
        ClickEventManager::ClearPages();
        runtime.setPreferences(&prefs);
        runtime.sceneRegistry().add("Menu", [](engine::SceneBuild& b) { b.scene().createObject("MenuPage"); });
        runtime.loadScene("Menu");
        runtime.tick(1.0f / 60.0f);
        DesktopGameServices::Setup setup;
        setup.database = folder / "gameservices.sqlite";
        setup.askPlayerName = [](std::function<void(std::optional<std::string>)> answer) { answer("Ada"); };
        setup.showLeaderboard = [this](const std::vector<LeaderboardEntry>& best, const std::string& player) {
            gameservicepages::showLeaderboard(runtime, best, player);
        };
        services = std::make_unique<DesktopGameServices>(setup);
        for (int i = 0; i < 1000; ++i)
            services->database().recordScore("leaderboard_total_score", "Player " + std::to_string(i), 1000 * i,
                                              1'800'000'000 + i);
        services->authenticate(false, [](bool, const std::string&) {});
    }
    ~Board() {
        services.reset();
        ClickEventManager::ClearPages();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

// The leaderboard button's work once signed in: the best ten read from the database,
// the page built, and its first frame laid out and drawn into the draw list.
void BM_LeaderboardPageOpens(benchmark::State& state) {
    Board board;
    engine::UiDrawList list;
    for (auto _ : state) {
        board.services->showLeaderboard("");
        board.runtime.tick(1.0f / 60.0f);
        board.ui.buildDrawList(list);
        state.PauseTiming();
        if (engine::GameObject* page = board.runtime.find(gameservicepages::kLeaderboardPage))
            board.runtime.destroy(*page);
        board.runtime.tick(1.0f / 60.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LeaderboardPageOpens)->Unit(benchmark::kMillisecond);

}  // namespace
