/*
 * Runs the file work for saved games one job at a time on a worker thread. Callers queue closures
 * under a mutex, the worker takes them in order, and reads and writes hand their outcome to
 * `post_` instead of calling `done` directly. Because there is a single queue, a read submitted
 * after a write to the same file runs once that write has ended.
 */
#include "platform/desktop/SavedGameFolder.h"

#include <spdlog/spdlog.h>

#include "engine/core/BoundedFile.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SetAside.h"
#include "engine/storage/StoreError.h"

namespace fs = std::filesystem;

// `thread_` is declared last, so the mutex, the queue and the flag exist before loop() first uses
// them.
SavedGameFolder::SavedGameFolder(std::function<void(std::function<void()>)> post)
    : post_(std::move(post)), thread_([this] { loop(); }) {}

// Blocks until the queued jobs have run, so a slow folder delays destruction too.
SavedGameFolder::~SavedGameFolder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

fs::path SavedGameFolder::fileOf(const fs::path& folder, const std::string& name) { return folder / (name + ".json"); }

void SavedGameFolder::submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void SavedGameFolder::loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            // The condition is tested under the lock, so a job queued before the wait began is
            // noticed and a spurious wakeup does no harm.
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Work already asked for is finished first: a write must not be lost at quit.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs outside the lock, so submit() need not wait for slow file work.
        job();
    }
}

void SavedGameFolder::read(fs::path file, std::function<void(Read)> done) {
    submit([this, file = std::move(file), done = std::move(done)] {
        Read result;
        std::error_code ec;
        // symlink_status looks at the entry itself: a link whose target is gone counts as present
        // and goes on to the bounded read.
        if (!fs::exists(fs::symlink_status(file, ec))) {
            result.ok = !ec;
            if (ec) result.error = file.string() + ": " + ec.message();
        } else {
            engine::BoundedFileRead r = engine::readBoundedFile(file, kMaxBytes, "the cloud copy");
            result.ok = r.ok;
            result.bytes = std::move(r.bytes);
            result.error = std::move(r.error);
        }
        // The posted closure owns `done` and the result and holds no `this`, so it may run after
        // this object is gone.
        post_([done, result = std::move(result)]() mutable { done(std::move(result)); });
    });
}

void SavedGameFolder::write(fs::path file, std::string bytes, std::function<void(bool, const std::string&)> done) {
    submit([this, file = std::move(file), bytes = std::move(bytes), done = std::move(done)] {
        std::string error;
        std::error_code ec;
        // An error here is not reported by itself; `done` gets the outcome of the atomic write.
        fs::create_directories(file.parent_path(), ec);
        const bool ok = engine::writeFileAtomically(file, bytes, error);
        post_([done, ok, error] { done(ok, error); });
    });
}

// Gives no answer, and a StoreError is only logged. Since it is queued, it runs before any write
// submitted after it.
void SavedGameFolder::setAside(fs::path file, std::string reason) {
    submit([file = std::move(file), reason = std::move(reason)] {
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(file, ec))) return;
        try {
            engine::moveAside(file, reason);
        } catch (const engine::StoreError& e) {
            spdlog::warn("cloud copy: {}", e.what());
        }
    });
}
