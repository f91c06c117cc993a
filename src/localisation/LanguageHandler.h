#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class Observer;

// Serves the service table (read by Localization::TextReader) in the service
// layer's own language, stored as "LanguageIndex", and pushes texts to every active
// Observer when that language changes or a scene has finished loading. It lives on
// the start scene's language object, kept for the run.
class LanguageHandler : public engine::Component {
public:
    static constexpr const char* kLanguageIndexKey = "LanguageIndex";

    static inline std::vector<Observer*> observers;
    static inline bool isSceneLoading = true;  // until the first scene has loaded
    static inline LanguageHandler* _instance = nullptr;
    // The handler of the run (null before the start scene made it).
    static LanguageHandler* Instance() { return _instance; }

    int currentLanguageIndex() const;
    void setCurrentLanguageIndex(int index);

    void SetLanguageIndex(int indx);
    // Selects the first language whose name is `language` upper-cased; refreshes the
    // observers either way.
    void SetLanguageIndex(const std::string& language);
    // At start-up: the stored choice, else the device's language (or the run's
    // language given on the command line, which is not stored).
    void SetLanguageIndex();
    std::string GetCurrentLanguageText(const std::string& key) const;
    // Every registered observer receives its key's text, in registration order.
    void UpdateLanguageText();

    // The service text of `key` for callers that may run without the handler: the
    // handler's language when there is one, else English. Empty when absent.
    static std::string Text(const std::string& key);

    LanguageHandler();
    ~LanguageHandler() override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Scene notifications (from the runtime).
    void sceneUnloading();
    void sceneLoaded();

private:
    class SceneListener;
    std::unique_ptr<SceneListener> listener_;
    bool listening_ = false;
    std::optional<int> runIndex_;  // the run's language, when it overrides the stored one
};
