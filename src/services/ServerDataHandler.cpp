#include "services/ServerDataHandler.h"

#include <spdlog/spdlog.h>

#include "engine/core/Runtime.h"
#include "engine/storage/Resources.h"
#include "services/KorvaneLibHandler_Korvane.h"
#include "services/PluginManager.h"
#include "services/StudioSettings.h"

namespace {

const char* nameOf(bool common) { return common ? "CommonData" : "BaseData"; }

}  // namespace

void ServerDataHandler::awake() {
    if (!Instance) Instance = this;
}

void ServerDataHandler::onDestroy() {
    runtime().scheduler().cancelAll(this);
    if (Instance == this) Instance = nullptr;
}

void ServerDataHandler::LoadServerData() {
    if (started_) return;
    started_ = true;
    PluginManager* hub = PluginManager::Instance;
    online_ = hub && hub->isInternetAvailable;
    if (!online_) {
        loadPacked(Document::Common);
        loadPacked(Document::Base);
        finish();
        return;
    }
    const std::string baseUrl = hub->BaseDataURL;
    // The per-game document is asked for whatever became of the shared one.
    fetch(Document::Common, hub->CommonDataURL,
          [this, baseUrl] { fetch(Document::Base, baseUrl, [this] { finish(); }); });
}

void ServerDataHandler::fetch(Document which, const std::string& url, std::function<void()> then) {
    const bool common = which == Document::Common;
    if (!isWebAddress(url)) {
        spdlog::warn("studio: {} address \"{}\" is not http or https; the shipped copy is used", nameOf(common), url);
        loadPacked(which);
        then();
        return;
    }
    platform_.fetchText(url, [this, alive = std::weak_ptr<char>(alive_), which, url, then](WebAnswer answer) {
        if (alive.expired()) return;
        // An answer with an error status is still a document to read: only a body
        // that is no document sends the reader to the shipped copy.
        if (!answer.delivered) {
            spdlog::warn("studio: {} not downloaded from {} ({}); the shipped copy is used",
                         nameOf(which == Document::Common), url, answer.error);
            loadPacked(which);
        } else if (!take(which, answer.body, url)) {
            loadPacked(which);
        }
        then();
    });
}

bool ServerDataHandler::take(Document which, const std::string& text, const std::string& source) {
    std::string error;
    if (which == Document::Common) {
        if (auto d = serverdata::parseCommonData(text, error)) {
            CommonData = std::move(*d);
            return true;
        }
    } else if (auto d = serverdata::parseBaseData(text, error)) {
        BaseData = std::move(*d);
        return true;
    }
    spdlog::warn("studio: {} from {} is not a configuration document: {}", nameOf(which == Document::Common), source,
                 error);
    return false;
}

void ServerDataHandler::loadPacked(Document which) {
    const bool common = which == Document::Common;
    const std::string& name = common ? CommomDataFileName : BaseDataFileName;
    auto file = engine::Resources::shared().loadText(name);
    if (file.ok && take(which, file.text, name)) return;
    if (!file.ok) spdlog::error("studio: the shipped {} cannot be read: {}", nameOf(common), file.error);
    // Without any shared document its consumers skip what they would have shown; the
    // end of loading needs this game's document, so it starts from the defaults.
    if (!common) BaseData = ::BaseData{};
}

void ServerDataHandler::finish() {
    runtime().scheduler().invoke(this, "OnServerDataLoaded", 0.0f, [this] {
        PluginManager* hub = PluginManager::Instance;
        // Online, the native side loads the exit web page in the background; the hub's
        // ad counter starts from the configured delay.
        if (online_ && KorvaneLibHandler_Korvane::Instance) KorvaneLibHandler_Korvane::Instance->LoadWebView();
        if (hub && BaseData) hub->lastShown = BaseData->AdsDelay.AdToAdDelay;
        if (BaseData) serverdata::routeAdsThroughIronSource(*BaseData);
        isInitilized = true;
        if (hub) hub->OnServerDataLoaded();
    });
}
