#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "platform/StudioPlatform.h"
#include "services/ServerData.h"

// Reads the studio's two configuration documents once per run: from the studio's
// server when the start-up probe found the internet, else (and whenever a download
// fails or its body is no document) from the copies shipped with the game. A shipped
// copy that cannot be read either leaves the shared document absent and this game's
// document at its defaults, so the hub always hears OnServerDataLoaded.
class ServerDataHandler : public engine::Component {
public:
    explicit ServerDataHandler(StudioPlatform& platform) : platform_(platform) {}

    static inline ServerDataHandler* Instance = nullptr;

    std::optional<::CommonData> CommonData;
    std::optional<::BaseData> BaseData;
    bool isInitilized = false;
    // Resource names of the shipped copies.
    std::string CommomDataFileName = "studio/CommonData";
    std::string BaseDataFileName = "studio/BaseData";

    void awake() override;
    void onDestroy() override;

    // Starts the reading; ends with PluginManager::OnServerDataLoaded() a frame after
    // both documents are in place. Runs once.
    void LoadServerData();

private:
    enum class Document { Common, Base };
    void fetch(Document which, const std::string& url, std::function<void()> then);
    bool take(Document which, const std::string& text, const std::string& source);
    void loadPacked(Document which);
    void finish();

    StudioPlatform& platform_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
    bool started_ = false;
    bool online_ = false;
};
