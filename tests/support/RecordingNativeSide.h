/*
 * Stands in for the native platform side in tests, turning calls into text lines kept in the order
 * they were made. The overrides pass their method name and arguments to one private helper that
 * builds the line, so a test can compare plain strings. The installed-app query also returns an
 * answer, looked up in a set the test fills; the other calls have no effect beyond their line.
 */
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/NativeFunctionalities.h"

// A native side that writes every call down as "method|arg|arg…" and answers the
// installed-app test from `installed`.
class RecordingNativeSide : public NativeFunctionalities {
public:
    // For example, hideIcon(9, 30) is kept as "hideIcon|9|30" and dismissLoading() as
    // "dismissLoading", with no bar.
    std::vector<std::string> calls;
    std::set<std::string> installed;

    // The calls whose method is `method`.
    std::vector<std::string> callsTo(const std::string& method) const {
        std::vector<std::string> out;
        // Matches the bare name or the name followed by a bar, so asking for "shareText" does not
        // also return "shareTextFB|..." lines.
        for (const auto& c : calls)
            if (c == method || c.rfind(method + "|", 0) == 0) out.push_back(c);
        return out;
    }

    void Initilize(const std::string& o) override { note("Initilize", {o}); }
    void createNotificationChannel(const std::string& n, const std::string& d, const std::string& i) override {
        note("createNotificationChannel", {n, d, i});
    }
    bool isAppInstalled(const std::string& p) override {
        // The query itself is recorded, so tests comparing the whole list must expect this line
        // too.
        note("isAppInstalled", {p});
        return installed.count(p) > 0;
    }
    void showMessage(const std::string& t) override { note("showMessage", {t}); }
    void showLoading(const std::string& t, const std::string& m) override { note("showLoading", {t, m}); }
    void dismissLoading() override { note("dismissLoading", {}); }
    void nativeShare(const std::string& p, const std::string& t) override { note("nativeShare", {p, t}); }
    void nativeIntentShare(const std::string& t) override { note("nativeIntentShare", {t}); }
    // Both overloads record under one name, so callsTo("showWebView") returns either kind. Two
    // empty arguments give "showWebView||", which still differs from the bare "showWebView" of the
    // overload without arguments.
    void showWebView(const std::string& u, const std::string& o) override { note("showWebView", {u, o}); }
    void showWebView() override { note("showWebView", {}); }
    void hideWebView() override { note("hideWebView", {}); }
    void showAlertDialog(const std::string& t, const std::string& m, const std::string& y, const std::string& n,
                         bool field) override {
        // The flag is written as a word, so the line ends in "|field" or "|nofield".
        note("showAlertDialog", {t, m, y, n, field ? "field" : "nofield"});
    }
    void hideIcon(int h, int u) override { note("hideIcon", {std::to_string(h), std::to_string(u)}); }
    void unHideIcon() override { note("unHideIcon", {}); }
    void SetNotification(int id, std::int64_t ms, const std::string& title, const std::string& message,
                         const std::string& large, const std::string& small, const std::string& package,
                         const std::string& channel) override {
        note("SetNotification", {std::to_string(id), std::to_string(ms), title, message, large, small, package, channel});
    }
    void CancelNotification(int id) override { note("CancelNotification", {std::to_string(id)}); }
    void shareText(const std::string& t, const std::string& x) override { note("shareText", {t, x}); }
    void shareTextFB(const std::string& t, const std::string& x) override { note("shareTextFB", {t, x}); }
    void shareTextWA(const std::string& t, const std::string& x) override { note("shareTextWA", {t, x}); }
    void shareTextTwitter(const std::string& t, const std::string& x) override { note("shareTextTwitter", {t, x}); }

private:
    void note(const std::string& method, const std::vector<std::string>& args) {
        std::string line = method;
        // An empty argument still adds its bar, which keeps positions fixed: "" and "x" give
        // "shareText||x". Bars inside an argument are not escaped, so compare whole lines instead
        // of splitting them.
        for (const auto& a : args) line += "|" + a;
        calls.push_back(line);
    }
};
