/*
 * Sets up spdlog's default logger so that a message first passes ValidUtf8Sink, which repairs its
 * bytes, and then the coloured terminal sink, which formats and prints it.
 */
#include "app/Logging.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>

#include "engine/ui/text/Utf8.h"

namespace {

// Messages quote file names and data files, whose bytes need not be UTF-8; what
// reaches the terminal or a log reader always is.
class ValidUtf8Sink : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit ValidUtf8Sink(std::shared_ptr<spdlog::sinks::sink> inner) : inner_(std::move(inner)) {}

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        const std::string text = engine::validUtf8(std::string_view(msg.payload.data(), msg.payload.size()));
        // The copy keeps level, time and logger name. Its payload is a view into text, which
        // therefore has to live until the inner sink returns.
        spdlog::details::log_msg clean = msg;
        clean.payload = text;
        inner_->log(clean);
    }
    void flush_() override { inner_->flush(); }
    // Formatting happens in the inner sink, so pattern and formatter are handed on; kept here they
    // would have no effect on the output.
    void set_pattern_(const std::string& pattern) override { inner_->set_pattern(pattern); }
    void set_formatter_(std::unique_ptr<spdlog::formatter> formatter) override {
        inner_->set_formatter(std::move(formatter));
    }

private:
    std::shared_ptr<spdlog::sinks::sink> inner_;
};

}  // namespace

void setUpLogging(const std::string& level) {
    auto terminal = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    auto logger = std::make_shared<spdlog::logger>("railwright", std::make_shared<ValidUtf8Sink>(terminal));
    logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    spdlog::set_default_logger(logger);
    // Comes after the logger is registered, since set_level reaches the loggers spdlog knows at
    // that moment. A level name spdlog does not recognise turns logging off.
    spdlog::set_level(spdlog::level::from_str(level));
}
