#pragma once

#include <string>

namespace railwright::testing {

// An X display for tests that draw: the one in DISPLAY when set, otherwise a private
// Xvfb started once per process (and stopped at exit). available() is false only
// when there is no display and Xvfb cannot be started; reason() then says why.
class XvfbDisplay {
public:
    static XvfbDisplay& shared();
    bool available() const { return available_; }
    const std::string& reason() const { return reason_; }
    ~XvfbDisplay();

private:
    XvfbDisplay();
    bool available_ = false;
    std::string reason_;
    int pid_ = 0;
};

}  // namespace railwright::testing
