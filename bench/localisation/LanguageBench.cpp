#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <fstream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/Resources.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/TextEngine.h"
#include "engine/ui/text/TextLayout.h"
#include "frontend/ClickEventManager.h"
#include "level/GamePlayManager.h"
#include "localisation/LanguageTable.h"
#include "localisation/Languages.h"
#include "localisation/TextKeys.h"
#include "localisation/languageSetup.h"
#include "scenes/LevelScene.h"
#include "scenes/LoadingScene.h"
#include "state/GlobalVariables.h"

namespace {

// Resident memory of this process, in KiB (VmRSS).
long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// Both tables as the start does it: the shipped texts read and parsed, then the
// game table's map of the chosen language built.
void BM_BuildBothLanguageTables(benchmark::State& state) {
    const engine::Resources resources(RAILWRIGHT_ASSET_DIR);
    engine::Resources::setSharedRoot(RAILWRIGHT_ASSET_DIR);
    for (auto _ : state) {
        const engine::ResourceText game = resources.loadText("MultiLanguage_train");
        const engine::ResourceText service = resources.loadText("MultiLanguageData");
        LanguageTable g = LanguageTable::parse("MultiLanguage_train", game.text);
        LanguageTable s = LanguageTable::parse("MultiLanguageData", service.text);
        benchmark::DoNotOptimize(g.rows.data());
        benchmark::DoNotOptimize(s.rows.data());
    }
    const auto rows = [&](const char* name) { return LanguageTable::parse(name, resources.loadText(name).text).rows.size(); };
    state.counters["rows"] = static_cast<double>(rows("MultiLanguage_train") + rows("MultiLanguageData"));
}
BENCHMARK(BM_BuildBothLanguageTables)->Unit(benchmark::kMicrosecond);

// The game table's map for a language, rebuilt (a choice on the list page).
void BM_SelectGameLanguage(benchmark::State& state) {
    engine::Resources::setSharedRoot(RAILWRIGHT_ASSET_DIR);
    const int language = static_cast<int>(state.range(0));
    for (auto _ : state) {
        languageSetup::Reset();
        languageSetup::CurrentlangIndex = language;
        benchmark::DoNotOptimize(languageSetup::getTxtFromXml(gametext::pause_title));
    }
    languageSetup::Reset();
}
BENCHMARK(BM_SelectGameLanguage)->Arg(languages::kEnglish)->Arg(languages::kArabic)->Unit(benchmark::kMicrosecond);

// Memory of the typefaces: a fresh font library shaping a line of Latin, then of
// Korean, Japanese, Chinese and Arabic (each script's face is opened on first use).
void BM_FontMemory(benchmark::State& state) {
    for (auto _ : state) {
        const long before = residentKiB();
        engine::FontLibrary fonts;
        engine::TextStyle style;
        style.pixelSize = 32;
        auto shape = [&](const char* text, const char* language) {
            style.language = language;
            benchmark::DoNotOptimize(engine::layoutText(fonts, text, style, engine::TextBox{}).glyphs.size());
        };
        shape("Push the power lever up to drive", "en");
        const long latin = residentKiB();
        shape("출력 레버를 위로 밀면 출발합니다", "ko");
        shape("出力レバーを上げると走ります", "ja");
        shape("向上推功率杆即可行驶", "zh-CN");
        shape("ادفع ذراع القدرة إلى الأعلى للقيادة", "ar");
        const long all = residentKiB();
        state.counters["latin_KiB"] = static_cast<double>(latin - before);
        state.counters["cjk_arabic_KiB"] = static_cast<double>(all - latin);
        state.counters["all_KiB"] = static_cast<double>(all - before);
    }
}
BENCHMARK(BM_FontMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// One frame of the level scene with its interface laid out for drawing (no GL: what
// the language changes is the interface's shaping and layout), in one language.
void BM_LevelFrame(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);  // the level's set-up lines are not the measure
    engine::Resources::setSharedRoot(RAILWRIGHT_ASSET_DIR);
    GlobalVariables::ResetToInitialValues();
    ClickEventManager::ClearPages();
    languageSetup::Reset();
    languageSetup::CurrentlangIndex = static_cast<int>(state.range(0));
    engine::MemoryPreferences prefs;
    prefs.setInt("levelsequence", 2);
    {
        engine::Runtime runtime{1};
        engine::PhysicsWorld physics{runtime};
        engine::UiSystem ui{runtime, {1280.0f, 720.0f}};
        runtime.setPreferences(&prefs);
        registerLoadingScene(runtime.sceneRegistry());
        registerLevelScene(runtime.sceneRegistry());
        runtime.loadScene("GreenIland_theme");
        for (int i = 0; i < 60 * 30 && GlobalVariables::mGameState != eGAME_STATE::GamePlay; ++i)
            runtime.tick(1.0f / 60.0f);
        if (GamePlayManager::Instance) GamePlayManager::Instance->f_DiffInSpeed = 0.6f;  // the power read-out changes
        engine::UiDrawList list;
        for (auto _ : state) {
            runtime.tick(1.0f / 60.0f);
            ui.buildDrawList(list);
            benchmark::DoNotOptimize(list.quadCount());
        }
        state.counters["quads"] = static_cast<double>(list.quadCount());
        state.counters["atlas_pages"] = static_cast<double>(engine::TextEngine::shared().atlas().pageCount());
        state.counters["glyphs"] = static_cast<double>(engine::TextEngine::shared().atlas().glyphCount());
    }
    ClickEventManager::ClearPages();
    GlobalVariables::ResetToInitialValues();
    languageSetup::Reset();
}
BENCHMARK(BM_LevelFrame)->Arg(languages::kEnglish)->Arg(languages::kArabic)->Unit(benchmark::kMicrosecond);

}  // namespace
