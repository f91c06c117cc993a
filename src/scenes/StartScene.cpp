#include "scenes/StartScene.h"

#include "ads/AdManager.h"
#include "ads/AdsManager.h"
#include "ads/IdleAdAdapters.h"
#include "ads/IronSourceHandler.h"
#include "analytics/AnalyticsHandler_Korvane.h"
#include "analytics/AppsFlyerHandler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/ClickEventManager.h"
#include "facebook/FacebookHandler_Korvane.h"
#include "frontend/DontDestroy.h"
#include "localisation/LanguageHandler.h"
#include "localisation/TextKeys.h"
#include "platform/GameServices.h"
#include "scenes/HubLevelServices.h"
#include "promotion/GifAdLoadingHandler.h"
#include "promotion/KorvaneAdHandler_Korvane.h"
#include "scenes/ExitGamePageInterface.h"
#include "scenes/MenuWidgets.h"
#include "scenes/PromotionPanels.h"
#include "services/GameDataHandler.h"
#include "services/KorvaneLibHandler.h"
#include "services/KorvaneLibHandler_Korvane.h"
#include "services/LocalNotificationHandler_Korvane.h"
#include "services/MainThread.h"
#include "services/MenuAdvertHandOver.h"
#include "services/PluginManager.h"
#include "services/ServerDataHandler.h"
#include "services/StackManager.h"
#include "services/ToastPopupScript.h"
#include "social/GooglePlayGamesHandler.h"
#include "social/LoginHandler.h"
#include "social/PlayGameServicesHandler.h"

namespace {

// The start-up screens last a frame or two: a plain backdrop in the loading page's
// colours keeps the window from flashing.
void backdrop(engine::Scene& scene) {
    engine::GameObject& root = menuwidgets::canvas(scene.createObject("StartCanvas"), 0);
    engine::GameObject& back = root.createChild("Backdrop");
    back.addComponent<engine::RectTransform>().stretch();
    back.addComponent<engine::Image>().setColor({0.05f, 0.09f, 0.18f, 1.0f});
    back.setTag("BG");
}

// The toast panel, below the bottom edge until a message comes.
ToastPopupScript& toastPanel(engine::Scene& scene) {
    engine::GameObject& root = menuwidgets::canvas(scene.createObject("ToastCanvas"), 50);
    auto& toast = root.addComponent<ToastPopupScript>();
    engine::GameObject& panel =
        menuwidgets::roundedBox(root, "ToastPopUp", {0.5f, 0.0f}, {0.0f, ToastPopupScript::kHidden}, {720.0f, 84.0f},
                                {0.07f, 0.13f, 0.27f, 0.92f}, 42);
    panel.setTag("BG");
    toast._panel = &panel;
    toast.ToastContent = &menuwidgets::label(panel, "Message", "", 30);
    return toast;
}

// The daily reminders, by their keys in the service language table.
const std::vector<std::string> kReminderTexts = {
    servicetext::reminder_platform,
    servicetext::reminder_signals,
    servicetext::reminder_coins,
    servicetext::notification_message,
};

NullNativeFunctionalities noNativeSide;
NoAdNetwork noAds;
NullFacebookClient noSocialNetwork;
NullAttributionClient noAttribution;

// The social network's handler asks the hub on this object for the network state,
// its toasts and the configuration's share link.
FacebookHandler_Korvane::Hub facebookHub(PluginManager& hub) {
    FacebookHandler_Korvane::Hub door;
    door.isInternetAvailable = [&hub] { return hub.isInternetAvailable; };
    door.showToast = [&hub](const std::string& text) { hub.ShowToast(text); };
    door.facebookShareLink = []() -> std::optional<std::string> {
        if (!ServerDataHandler::Instance || !ServerDataHandler::Instance->BaseData) return std::nullopt;
        return ServerDataHandler::Instance->BaseData->Share.FacebookShare;
    };
    return door;
}
NullGameServices noGameService;

}  // namespace

void registerStartScene(engine::SceneRegistry& registry, StudioPlatform& platform, StudioStart start) {
    registry.add("PluginManager", [&platform, start](engine::SceneBuild& build) {
        engine::Scene& scene = build.scene();
        engine::GameObject& hub = scene.createObject("PluginManager");
        hub.addComponent<DontDestroy>();
        auto& services = hub.addComponent<PluginManager>(platform);
        services.useSettings(start.settings);
        auto& configuration = hub.addComponent<ServerDataHandler>(platform);
        configuration.CommomDataFileName = start.settings.packedCommonData;
        configuration.BaseDataFileName = start.settings.packedBaseData;
        auto& gameData = hub.addComponent<GameDataHandler>();
        if (!start.dataFolder.empty()) gameData.LocalGameDataPath = start.dataFolder / "GameData.dat";
        // After the game data: the cloud step reads the local file as it was at start.
        GameServices& gameServices = start.gameServices ? *start.gameServices : noGameService;
        hub.addComponent<GooglePlayGamesHandler>(gameServices);
        hub.addComponent<PlayGameServicesHandler>(gameServices);
        hub.addComponent<LoginHandler>();
        hub.addComponent<HubLevelServices>();
        // The native side's answers arrive as named messages to this object.
        hub.addComponent<KorvaneLibHandler_Korvane>(start.native ? *start.native : noNativeSide, platform);
        hub.addComponent<StackManager>();
        hub.addComponent<MainThread>();
        auto& reminders = hub.addComponent<LocalNotificationHandler_Korvane>();
        reminders.notificationTexts = kReminderTexts;
        reminders.textInLanguage = [](const std::string& key) { return LanguageHandler::Text(key); };
        hub.addComponent<IronSourceHandler>(start.ads ? *start.ads : noAds)
            .setPageCover([](bool covered) {
                ClickEventManager::SetCoveredByOutsidePage(covered);
                // An ad takes the back key itself while it is up: no exit dialog beneath it.
                KorvaneLibHandler_Korvane::interfaceBackKeyListeners += covered ? 1 : -1;
            });
        services.adMediation = &hub.addComponent<AdManager>();
        hub.addComponent<FacebookHandler_Korvane>(start.facebook ? *start.facebook : noSocialNetwork,
                                                  facebookHub(services));
        hub.addComponent<AnalyticsHandler_Korvane>();
        auto& attribution = hub.addComponent<AppsFlyerHandler>(start.attribution ? *start.attribution : noAttribution);
        attribution.packageId = start.settings.packageId;
        // The cross-promotion: its cache in the data folder, the start-up image step.
        connectExitGamePicture(services, hub.addComponent<KorvaneAdHandler_Korvane>(platform, start.dataFolder));
        hub.addComponent<GifAdLoadingHandler>();
        // The older ad front and its idle adapters; its bridge's dialogs answer here too.
        hub.addComponent<KorvaneLibHandler>(start.native ? *start.native : noNativeSide);
        hub.addComponent<AdsManager>(platform, start.settings);
        hub.addComponent<AdmobHandler>();
        hub.addComponent<EngineVideoAdHandler>();
        hub.addComponent<VungleAdsHandler>();
        services.toastPopUp = &toastPanel(scene);
        backdrop(scene);
    });
}

void registerBaseScene(engine::SceneRegistry& registry) {
    registry.add("BaseScene", [](engine::SceneBuild& build) {
        engine::Scene& scene = build.scene();
        backdrop(scene);
        buildFullScreenAdvert(scene);
    });
}
