/*
 * Keeps events on disk until a sender has got rid of them. add() puts an event in memory and in
 * open.jsonl, seal() turns the open events into one numbered batch file, oldest() hands out the
 * front batch without removing it, and remove() forgets it by id. load() belongs before the first
 * add(), since it reads open.jsonl back and finds the next free batch number. The deque stays in
 * the order of the file numbers, oldest first, and dropPastBound() relies on that.
 */
#include "platform/desktop/CollectorOutbox.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>

#include "engine/storage/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

// Our own batches are far smaller; a larger file is not one of them.
constexpr std::uintmax_t kMaxBatchFileBytes = 4u << 20;

std::string newBatchId() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    return text;
}

// Zero-padding to 16 digits makes the order of names the order of numbers, which the sort in
// load() needs: 7 gives batch-0000000000000007.json, ahead of number 10.
std::string batchName(unsigned long long order) {
    char name[48];
    std::snprintf(name, sizeof name, "batch-%016llu.json", order);
    return name;
}

// Gives nothing for a missing, oversized or short-read file. An empty file gives an empty text,
// which load() then rejects as JSON.
std::optional<std::string> readSmallFile(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec || size > kMaxBatchFileBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (!in) return std::nullopt;
    return text;
}

}  // namespace

CollectorOutbox::CollectorOutbox(fs::path folder, Limits limits) : folder_(std::move(folder)), limits_(limits) {
    // The limits are raised to workable ones: no batch size becomes 1, and a bound of 20 with
    // batches of 50 becomes 50, so one full batch fits.
    if (limits_.batchEvents == 0) limits_.batchEvents = 1;
    if (limits_.maxEvents < limits_.batchEvents) limits_.maxEvents = limits_.batchEvents;
}

CollectorOutbox::~CollectorOutbox() {
    // Open events are not sealed here; their lines stay in open.jsonl for the next load().
    if (openStream_) std::fclose(openStream_);
}

bool CollectorOutbox::ready() {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (fs::is_directory(folder_, ec)) return true;
    // Warned about once, not for every event; a batch written successfully re-arms the warning.
    if (!complained_) spdlog::warn("collector: {} is not a folder; events for the collector are not kept", folder_.string());
    complained_ = true;
    return false;
}

void CollectorOutbox::load() {
    std::error_code ec;
    // Nothing kept yet: the folder is made with the first event.
    if (!fs::exists(fs::symlink_status(folder_, ec))) return;
    if (!ready()) return;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("batch-") && name.ends_with(".json")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string name = file.filename().string();
        // Skips the six characters of "batch-" and stops at the dot, so number 7 makes the next
        // order 8. This comes before the damage check, so a dropped file's number is not used
        // again.
        nextOrder_ = std::max(nextOrder_, std::strtoull(name.c_str() + 6, nullptr, 10) + 1);
        const auto text = readSmallFile(file);
        const auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (!json.is_object() || !json.contains("batch") || !json["batch"].is_string() || !json.contains("events") ||
            !json["events"].is_array()) {
            spdlog::warn("collector: {} is damaged; its events are dropped", file.string());
            fs::remove(file, ec);
            continue;
        }
        sealed_.push_back({json["batch"].get<std::string>(), file, json["events"].size()});
    }
    // Events of a run that ended before they were sealed.
    if (std::ifstream in{openFile()}) {
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            if (nlohmann::json::accept(line)) lines.push_back(line);
        in.close();
        // The old file must go before the lines are added again, because add() appends to the same
        // path and would double them.
        fs::remove(openFile(), ec);
        for (auto& line : lines) add(line);
        // add() seals full batches itself; this takes the remainder. With batches of 50, 120 lines
        // become 50, 50 and 20.
        seal();
    }
    dropPastBound();
}

void CollectorOutbox::appendOpen(const std::string& line) {
    if (!openStream_ && ready()) openStream_ = std::fopen(openFile().c_str(), "ae");
    if (!openStream_) return;  // kept in memory only until it is sealed
    const std::string text = line + '\n';
    // Flushed per event, so a line does not wait in the stream's buffer if the game ends abruptly.
    // After a failure the stream is closed and the next event tries to open it again.
    if (std::fwrite(text.data(), 1, text.size(), openStream_) != text.size() || std::fflush(openStream_) != 0) {
        std::fclose(openStream_);
        openStream_ = nullptr;
    }
}

void CollectorOutbox::add(const std::string& eventJson) {
    open_.push_back(eventJson);
    appendOpen(eventJson);
    // At or above, not equal: after a failed seal the events stay open, and the next add() tries
    // again with one more.
    if (open_.size() >= limits_.batchEvents)
        seal();
    else
        dropPastBound();
}

bool CollectorOutbox::seal() {
    if (open_.empty() || !ready()) return false;
    Sealed batch{newBatchId(), folder_ / batchName(nextOrder_), open_.size()};
    std::string body = "{\"batch\":\"" + batch.id + "\",\"events\":[";
    // The events are joined as text without parsing, so one that is not valid JSON would make
    // load() drop the whole batch.
    for (std::size_t i = 0; i < open_.size(); ++i) body += (i ? "," : "") + open_[i];
    body += "]}";
    std::string error;
    if (!engine::writeFileAtomically(batch.file, body, error)) {
        if (!complained_) spdlog::warn("collector: cannot keep a batch: {}", error);
        complained_ = true;
        dropPastBound();
        return false;
    }
    // Moves on only after a successful write; a failed seal leaves the number free for the next
    // attempt.
    ++nextOrder_;
    complained_ = false;
    sealed_.push_back(std::move(batch));
    open_.clear();
    // Closed before the file is removed, so that the next event opens a new open.jsonl. The
    // removal comes after the batch is written, so the events are on disk throughout.
    if (openStream_) std::fclose(openStream_);
    openStream_ = nullptr;
    std::error_code ec;
    fs::remove(openFile(), ec);
    dropPastBound();
    return true;
}

std::size_t CollectorOutbox::queuedEvents() const {
    std::size_t n = open_.size();
    for (const auto& batch : sealed_) n += batch.events;
    return n;
}

void CollectorOutbox::dropPastBound() {
    std::size_t queued = queuedEvents();
    std::error_code ec;
    // Whole batches go: with a bound of 5000, 100 batches of 50 and one open event make 5001, and
    // dropping the front batch leaves 4951.
    while (queued > limits_.maxEvents && !sealed_.empty()) {
        queued -= sealed_.front().events;
        dropped_ += sealed_.front().events;
        fs::remove(sealed_.front().file, ec);
        sealed_.pop_front();
    }
    // Still past the bound with no batch to drop (the disk refuses them): the oldest open ones go.
    if (queued > limits_.maxEvents) {
        const std::size_t extra = queued - limits_.maxEvents;
        open_.erase(open_.begin(), open_.begin() + static_cast<std::ptrdiff_t>(extra));
        dropped_ += extra;
    }
}

// The batch stays queued until remove() is called with its id, so asking again gives the same one.
// Unreadable batches are counted as dropped and the next is tried.
std::optional<CollectorOutbox::Batch> CollectorOutbox::oldest() {
    std::error_code ec;
    while (!sealed_.empty()) {
        const Sealed& front = sealed_.front();
        if (auto text = readSmallFile(front.file)) return Batch{front.id, std::move(*text), front.events};
        spdlog::warn("collector: {} cannot be read; its events are dropped", front.file.string());
        dropped_ += front.events;
        fs::remove(front.file, ec);
        sealed_.pop_front();
    }
    return std::nullopt;
}

void CollectorOutbox::remove(const std::string& id) {
    auto it = std::find_if(sealed_.begin(), sealed_.end(), [&](const Sealed& s) { return s.id == id; });
    // dropPastBound() may have dropped the batch since oldest() handed it out, so an unknown id is
    // normal.
    if (it == sealed_.end()) return;
    std::error_code ec;
    fs::remove(it->file, ec);
    sealed_.erase(it);
}
