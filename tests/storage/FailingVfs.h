#pragma once

namespace storage_test {

// A SQLite VFS that behaves like the default one until told to fail: then every
// write reports a full disk and every sync an I/O error, the way a full or
// failing drive does. Registered (not as default) on first use.
class FailingVfs {
public:
    static const char* name();  // registers the VFS
    static void setFailing(bool failing);
};

}  // namespace storage_test
