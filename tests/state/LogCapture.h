#pragma once

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <sstream>
#include <string>

// Routes the default logger into a string for the life of the object.
class LogCapture {
public:
    LogCapture() : previous_(spdlog::default_logger()) {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(stream_);
        sink->set_pattern("%l %v");
        auto logger = std::make_shared<spdlog::logger>("capture", sink);
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string text() const { return stream_.str(); }
    // Lines that start with the level name given ("warning", "error", "info").
    int countLines(const std::string& level) const {
        std::istringstream in(stream_.str());
        int n = 0;
        for (std::string line; std::getline(in, line);)
            if (line.rfind(level + " ", 0) == 0) ++n;
        return n;
    }
    void clear() { stream_.str({}); }

private:
    std::shared_ptr<spdlog::logger> previous_;
    std::ostringstream stream_;
};
