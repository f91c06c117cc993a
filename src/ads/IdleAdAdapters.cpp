/*
 * Keeps the idle adapters findable and their flags consistent for callers. Instance caches the
 * component it finds, and onDestroy drops that pointer only if it still names the dying object.
 */
#include "ads/IdleAdAdapters.h"

#include <spdlog/spdlog.h>

#include "ads/AdsManager.h"
#include "ads/SceneLookup.h"

AdmobHandler* AdmobHandler::Instance(engine::Runtime& runtime) {
    if (!_instance) _instance = findInScenes<AdmobHandler>(runtime);
    return _instance;
}

void AdmobHandler::onDestroy() {
    if (_instance == this) _instance = nullptr;
}

// Does nothing when no front exists. AdsManager::RequestAd clears the same flag itself after
// calling here, so the result holds with or without an adapter.
void AdmobHandler::RequestInterstitial() {
    if (AdsManager* front = AdsManager::Instance(runtime())) front->canRequestAd = false;
}

void AdmobHandler::interstitialOnLoad(const std::string& data) {
    spdlog::debug("Ad loaded {}", data);
    isLoading = false;
    showOnLoad = false;
}

EngineVideoAdHandler* EngineVideoAdHandler::Instance(engine::Runtime& runtime) {
    if (!_instance) _instance = findInScenes<EngineVideoAdHandler>(runtime);
    return _instance;
}

void EngineVideoAdHandler::onDestroy() {
    if (_instance == this) _instance = nullptr;
}

void VungleAdsHandler::onDestroy() {
    if (_instance == this) _instance = nullptr;
}

void VungleAdsHandler::Init() {
    options = {{"incentivized", true}};
    optionsSkippable = {{"incentivized", false}};
}
