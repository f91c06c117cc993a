#pragma once

#include "platform/StudioPlatform.h"

// Writes every call to the outside and every answer to the debug log, then passes it
// on to the platform it wraps. Messages and addresses are logged; nothing else the
// player typed or owns goes through here.
class LoggingStudioPlatform : public StudioPlatform {
public:
    explicit LoggingStudioPlatform(StudioPlatform& inner) : inner_(inner) {}

    void probeConnection(std::function<void(bool)> done) override;
    bool networkReachable() const override;
    void fetchText(const std::string& url, std::function<void(WebAnswer)> done) override;
    void downloadFile(const std::string& url, const std::string& file, FileKind kind,
                      std::function<void(WebAnswer)> done) override;
    void showNativeToast(const std::string& message) override;
    void openLink(const std::string& url) override;
    void share(ShareTarget target) override;
    void showDialog(const std::string& message, const std::string& yes, const std::string& no,
                    std::function<void(bool)> answer) override;

private:
    StudioPlatform& inner_;
};
